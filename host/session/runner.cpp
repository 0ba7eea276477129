/*
 * Plays a parsed script line by line from timers and turns the outcome into an exit code.
 * runScript opens the script and the log, then gives the lines to a Runner. Its step() queues the
 * next step before it runs a command, so a modal loop opened by that command carries the script on
 * from within. Comparing the commands still running with the modal windows on screen tells whether
 * another line may start. An error only sets flags; the following steps then close the open
 * dialogs from the inside out, and finish() quits the host and the loop.
 */
#include "host/session/runner.h"

#include "host/rendering/text_outline.h"
#include "host/runtime/log.h"
#include "host/session/script.h"
#include "host/session/session.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace gw::session {

namespace {

// Modal windows up and waiting for the user. A closed one is hidden at once, before its
// loop has returned to the command that opened it.
int waitingModals() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isModal()) ++count;
    return count;
}

// Rejecting a QDialog ends its exec() as a cancel would; other modal widgets are just closed. With
// no modal window active, nothing happens.
void closeInnermostModal() {
    QWidget* widget = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else if (widget)
        widget->close();
}

constexpr int kPollMs = 10;

class Runner {
  public:
    Runner(std::vector<ScriptLine> lines, const std::filesystem::path& script, Session& session,
           CommandTable& table)
        : lines_(std::move(lines)), script_(QString::fromStdString(script.string())),
          session_(session), table_(table) {}

    int run() {
        QEventLoop loop;
        loop_ = &loop;
        scheduleStep();
        loop.exec();
        return exitCode_;
    }

    // Touches neither the loop nor the dialogs: step() sees stopping_ on its next call, and
    // runScript can report a parse problem without ever calling run().
    void reportError(int line, const std::string& text) {
        QTextStream(stderr) << script_ << ":" << line << ": " << QString::fromStdString(text)
                            << "\n";
        ObservationLog::record({{"ev", "error"},
                                {"file", script_},
                                {"line", line},
                                {"text", QString::fromStdString(text)}});
        exitCode_ = 1;
        stopping_ = true;
    }

  private:
    void scheduleStep(int delayMs = 0) {
        if (stepPending_) return;
        stepPending_ = true;
        QTimer::singleShot(delayMs, &context_, [this] {
            // Cleared before step() runs, so that step() can queue its successor, even from a
            // nested loop.
            stepPending_ = false;
            step();
        });
    }

    void step() {
        if (finished_) return;
        // A command is busy, or its dialog has just closed and it is on its way back: look again
        // shortly (a dialog about to open is waited for).
        if (running_ > waitingModals()) return scheduleStep(kPollMs);
        // At least as many dialogs wait as commands run. With two nested dialogs running_ is 2:
        // this pass closes the inner one, its command returns and queues the next pass, which
        // closes the outer one; the pass after that finds 0 and finishes.
        if (stopping_ || next_ == lines_.size()) {
            if (running_ == 0) return finish();
            if (!stopping_)
                reportError(lines_.back().number, "the script ended while a dialog is still open");
            closeInnermostModal();
            return;
        }
        // Advanced before the command runs, since steps nested inside the command read next_ too.
        const ScriptLine& line = lines_[next_++];
        ++running_;
        scheduleStep(); // runs the following lines inside a modal loop the command may open
        runLine(line);
        --running_;
        scheduleStep();
    }

    void runLine(const ScriptLine& line) {
        session_.setLine(line.number);
        const auto match = table_.find(line.words);
        if (!match) return reportError(line.number, "unknown command \"" + line.words[0] + "\"");
        try {
            (*match->handler)(session_, match->args);
        } catch (const ScriptError& error) {
            const std::string text = error.what();
            reportError(line.number,
                        text.starts_with("usage: ") ? text : match->name + ": " + text);
        } catch (const std::exception& error) {
            reportError(line.number, match->name + ": " + error.what());
        }
        // Hooks run even after a command that failed, though not after an unknown one, and one
        // hook's exception does not keep the others from running.
        for (const auto& hook : table_.afterCommandHooks()) {
            try {
                hook(session_);
            } catch (const std::exception& error) {
                reportError(line.number, error.what());
            }
        }
        // host() throws before `start` and after `quit`, and no handler surrounds this call.
        if (session_.started() && !session_.hasQuit()) session_.host().takeInvalidations();
    }

    // The end of the script is where a person closes the host.
    void finish() {
        finished_ = true;
        if (session_.started() && !session_.hasQuit()) {
            try {
                session_.quitHost();
            } catch (const std::exception& error) {
                reportError(lines_.empty() ? 0 : lines_.back().number, error.what());
            }
        }
        loop_->quit();
    }

    QObject context_; // pending steps go with the runner
    const std::vector<ScriptLine> lines_;
    const QString script_;
    Session& session_;
    CommandTable& table_;
    QEventLoop* loop_ = nullptr;
    std::size_t next_ = 0;
    int running_ = 0; // commands that have started and not yet returned
    bool stepPending_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    int exitCode_ = 0;
};

// Document and tool commands may have empty registrations linked in; their lines then fail as
// unknown commands.
CommandTable allCommands() {
    CommandTable table;
    registerRuntimeCommands(table);
    registerPaintingCommands(table);
    registerDialogCommands(table);
    registerDocumentCommands(table);
    registerToolCommands(table);
    return table;
}

} // namespace

int runScript(const RunOptions& options) {
    rendering::measureTextByItsGlyphs();
    const QString scriptName = QString::fromStdString(options.script.string());
    QFile scriptFile(scriptName);
    if (!scriptFile.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "gaugewren-host: cannot read the script " << scriptName << ": "
                            << scriptFile.errorString() << "\n";
        return 2;
    }
    const QByteArray text = scriptFile.readAll();

    std::FILE* out = stdout;
    if (!options.logFile.empty()) {
        out = std::fopen(options.logFile.c_str(), "w");
        if (!out) {
            QTextStream(stderr) << "gaugewren-host: cannot write the log "
                                << QString::fromStdString(options.logFile.string()) << "\n";
            return 2;
        }
    }
    ObservationLog::setSink([out](const QJsonObject& record) {
        const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(line.data(), 1, static_cast<std::size_t>(line.size()), out);
        std::fflush(out); // a crash keeps everything logged up to it
    });

    int result = 0;
    {
        Session session(options.hostDefaults, options.defaultModule);
        CommandTable table = allCommands();
        auto parsed = parseScript(std::string_view(text.constData(), std::size_t(text.size())));
        if (auto* problem = std::get_if<ScriptProblem>(&parsed)) {
            // Made only to report: run() is not called, so even the good lines before the problem
            // are not played.
            Runner runner({}, options.script, session, table);
            runner.reportError(problem->line, problem->text);
            result = 1;
        } else {
            Runner runner(std::move(std::get<std::vector<ScriptLine>>(parsed)), options.script,
                          session, table);
            result = runner.run();
        }
    }
    // The session has ended by now, so anything logged while it was destroyed still reached the
    // sink. The sink writes to `out` and must go before the file is closed.
    ObservationLog::setSink({});
    if (out != stdout) std::fclose(out);
    return result;
}

} // namespace gw::session
