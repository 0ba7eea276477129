/*
 * Sets up, runs and takes down the one host of the process. The constructor registers the suites
 * and reads the preferences, start() loads the modules and sends them Startup, and quit() sends
 * Shutdown, logs blocks still held, saves the preferences and closes the libraries. Messages to
 * modules go through send(), and while one is running quit() and reload() refuse, since both close
 * module code. The destructor quits a started host that has not quit yet. Shared state lives in
 * State, and problems are reported on stderr and in the observation log.
 */
#include "host/runtime/host.h"

#include "host/runtime/host_state.h"
#include "host/runtime/ledger.h"
#include "host/runtime/log.h"
#include "host/runtime/module_loader.h"
#include "host/runtime/suite_guard.h"

#include <QTextStream>

#include <stdexcept>

namespace gw {

// "ev" is inserted last, so it replaces a field of that name. The text goes to stderr only; what
// the log needs must be in the fields.
void reportProblem(const char* ev, const QJsonObject& fields, const QString& text) {
    QTextStream(stderr) << "gaugewren-host: " << text << "\n";
    QJsonObject record = fields;
    record.insert("ev", ev);
    ObservationLog::record(record);
}

Host::Host(HostOptions options) : state_(std::make_unique<State>()) {
    // Thrown before running_ is set, so a refused second host leaves the first one in place.
    if (running_) throw std::logic_error("only one host may run at a time");
    running_ = this;
    state_->options = std::move(options);
    ledger().takeOpen(); // what an earlier host left is not this one's

    registerCoreSuites(state_->suites);
    registerDialogSuites(state_->suites);
    registerDocumentSuites(state_->suites);
    state_->suites.addEmptyTablesForUnusedSuites();
    for (const std::string& name : state_->options.faults.suites)
        state_->suites.failAcquisitionOf(name);

    const std::filesystem::path& file = state_->options.preferencesFile;
    if (!file.empty()) {
        PreferenceFileReport report;
        state_->preferences = readPreferenceFile(file, report);
        // Of the three outcomes, only a file put aside under another name still lets quit() write
        // a new one. In the other two the damaged file is the sole copy, so saving is switched
        // off.
        if (report.damaged) {
            QString text = QString::fromStdString(report.problem);
            if (report.leftAlone) {
                state_->savePreferences = false;
                text += "; it is left as it is and will not be written";
            } else if (report.keptAs.empty()) {
                // Writing at quit would destroy what may still be rescued by hand.
                state_->savePreferences = false;
                text += "; it could not be put aside, so it will not be written either";
            } else {
                text += "; kept as " + QString::fromStdString(report.keptAs.string()) +
                        ", starting with empty preferences";
            }
            reportProblem("preferences-damaged",
                          {{"file", QString::fromStdString(file.string())},
                           {"reason", QString::fromStdString(report.problem)},
                           {"keptAs", QString::fromStdString(report.keptAs.string())}},
                          text);
        }
    }
    // Comes last, so the manager is handed a host whose suites and preferences are ready. It may
    // be null, which hasDialogs() tells.
    state_->dialogs = makeDialogManager(*this);
}

Host::~Host() {
    // A destructor must not throw: a host torn down while a message runs (quit refuses then)
    // skips the Shutdown it cannot send.
    if (state_->started && !state_->quit) {
        try {
            quit();
        } catch (const std::exception& error) {
            reportException("quitting the host", error.what());
        }
    }
    // The dialogs go while the module code is still mapped, and running_ is cleared last, so code
    // run during the teardown can still reach this host. The loop also runs after quit() has
    // closed the libraries, so closeLibrary must accept a module that is already closed.
    state_->dialogs.reset();
    for (auto& module : state_->modules)
        closeLibrary(*module);
    running_ = nullptr;
}

// Unmapping a module's code while one of its calls is still on the stack would return into
// nothing.
void Host::refuseWhileAMessageRuns(const char* what) const {
    if (state_->depth > 0)
        throw std::logic_error(std::string("the host cannot ") + what +
                               " while a module's message is running (a dialog is open)");
}

void Host::noHostRunning() {
    throw std::logic_error("no host is running");
}

void Host::start() {
    if (state_->started) return;
    // Set before anything is loaded, so a second call does nothing, and the destructor still sends
    // Shutdown if loading throws halfway.
    state_->started = true;
    std::optional<ModuleLoadFailure> folderProblem;
    const auto files = moduleFiles(state_->options, folderProblem);
    auto report = [](const ModuleLoadFailure& failure) {
        const QString file = QString::fromStdString(failure.file.string());
        const QString reason = QString::fromStdString(failure.reason);
        reportProblem("module-error", {{"file", file}, {"reason", reason}},
                      file + ": " + reason + "; skipped");
    };
    // A problem with the folder does not stop the start: the files that were found are still
    // loaded, and each that fails is reported and skipped.
    if (folderProblem) report(*folderProblem);
    for (const auto& file : files) {
        auto loaded = loadModule(file);
        if (auto* failure = std::get_if<ModuleLoadFailure>(&loaded))
            report(*failure);
        else
            state_->modules.push_back(std::move(std::get<std::unique_ptr<LoadedModule>>(loaded)));
    }
    // Startup goes out only after all files are loaded. Modules added with addModule before
    // start() are in the same list and get it too; one added later does not.
    for (auto& module : state_->modules) {
        SPMessageData message{};
        send(*module, kSPInterfaceCaller, kSPStartupSelector, &message);
    }
}

void Host::quit() {
    if (!state_->started || state_->quit) return;
    // Checked before any message is sent, so a refused quit leaves the host running as it was.
    refuseWhileAMessageRuns("quit");
    for (auto& module : state_->modules) {
        if (!module->entry) continue;
        SPMessageData message{};
        send(*module, kSPInterfaceCaller, kSPShutdownSelector, &message);
    }
    // Read after the Shutdown messages, which are the modules' last chance to free their blocks.
    for (const auto& [address, block] : state_->objects.blocks)
        ObservationLog::record({{"ev", "leak"},
                                {"kind", "block"},
                                {"name", QString::fromStdString(block.debugName)},
                                {"size", static_cast<qint64>(block.size)}});
    const std::filesystem::path& file = state_->options.preferencesFile;
    // Saving also waits for Shutdown, so preferences written by a module during it reach the file.
    // A failed save is reported and does not stop the quit.
    if (!file.empty() && state_->savePreferences) {
        if (auto problem = state_->preferences.save(file))
            reportProblem("preferences-error",
                          {{"file", QString::fromStdString(file.string())},
                           {"reason", QString::fromStdString(*problem)}},
                          QString::fromStdString(file.string() + ": cannot write: " + *problem));
    }
    for (auto& module : state_->modules)
        closeLibrary(*module);
    // Set last: if an earlier step throws, the host does not count as quit and the destructor
    // tries again.
    state_->quit = true;
}

bool Host::started() const {
    return state_->started;
}
bool Host::hasQuit() const {
    return state_->quit;
}

// The modules are held by pointer, so the returned reference stays valid when the list grows.
LoadedModule& Host::addModule(std::string name, PluginMainProc entry) {
    auto module = std::make_unique<LoadedModule>();
    module->name = std::move(name);
    module->entry = entry;
    state_->modules.push_back(std::move(module));
    return *state_->modules.back();
}

void Host::about() {
    for (auto& module : state_->modules) {
        if (!module->entry) continue;
        SPMessageData message{};
        send(*module, kSPInterfaceCaller, kSPAboutSelector, &message);
    }
}

void Host::reload() {
    refuseWhileAMessageRuns("reload its modules");
    for (auto& module : state_->modules) {
        if (!module->entry) continue;
        SPMessageData unload{};
        // Unload must be sent while the old code is still mapped, and Reload only once the library
        // is open again. A module that cannot be reopened is reported and gets no Reload, and the
        // others go on.
        send(*module, kSPAccessCaller, kSPUnloadSelector, &unload);
        closeLibrary(*module);
        if (auto problem = reopenLibrary(*module)) {
            const QString file = QString::fromStdString(module->file.string());
            const QString reason = QString::fromStdString(*problem);
            reportProblem("module-error", {{"file", file}, {"reason", reason}},
                          file + ": " + reason + "; it stays unloaded");
            continue;
        }
        SPMessageData reload{};
        send(*module, kSPAccessCaller, kSPReloadSelector, &reload);
    }
}

SuiteRegistry& Host::suites() {
    return state_->suites;
}
PreferenceStore& Host::preferences() {
    return state_->preferences;
}
HostSettings& Host::settings() {
    return state_->settings;
}
// The constructor reads the suite faults once, while the text engine faults are looked up on each
// call, so those can be changed while the host runs.
FaultInjection& Host::faults() {
    return state_->options.faults;
}
HostObjects& Host::objects() {
    return state_->objects;
}

// Throws instead of returning null, so callers that can do without dialogs ask hasDialogs() first.
DialogManager& Host::dialogs() {
    if (!state_->dialogs) throw std::logic_error("this host is built without a dialog manager");
    return *state_->dialogs;
}

bool Host::hasDialogs() const {
    return state_->dialogs != nullptr;
}

const std::vector<std::unique_ptr<LoadedModule>>& Host::modules() const {
    return state_->modules;
}

// Returns null when no module has this reference, so callers must check the result.
LoadedModule* Host::moduleFor(PluginRef ref) const {
    for (const auto& module : state_->modules)
        if (module->ref() == ref) return module.get();
    return nullptr;
}

int32_t Host::modifiers() const {
    return state_->modifiers;
}
void Host::setModifiers(int32_t bits) {
    state_->modifiers = bits;
}

void Host::setWindowShown(bool shown) {
    state_->windowShown = shown;
}
bool Host::windowShown() const {
    return state_->windowShown;
}

} // namespace gw
