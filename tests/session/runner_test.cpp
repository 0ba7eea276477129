#include "host/session/runner.h"
#include "tests/runtime/runtime_fixture.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <sstream>

namespace gw::test {
namespace {

class Runner : public ScratchTest {
  protected:
    void SetUp() override {
        // The base makes the scratch folder that run() writes to, so it must not be skipped.
        ScratchTest::SetUp();
        ensureApplication();
    }

    // Runs the script; its log, one record a line, lands in records_.
    int run(const std::string& script) {
        write(path("test.session"), script);
        session::RunOptions options;
        options.script = path("test.session");
        options.logFile = path("log.jsonl");
        const int result = session::runScript(options);
        // Drops the previous run's records, so a test may call run() more than once.
        records_.clear();
        std::istringstream lines(read(path("log.jsonl")));
        // A line that is not a JSON object becomes an empty record, which matches no event name
        // asked for here.
        for (std::string line; std::getline(lines, line);)
            records_.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
        return result;
    }

    std::vector<QJsonObject> of(const QString& ev) const {
        std::vector<QJsonObject> matching;
        for (const auto& record : records_)
            if (record.value("ev") == ev) matching.push_back(record);
        return matching;
    }

    // The message records as "SELECTOR" or "SELECTOR depth N".
    std::vector<std::string> messages() const {
        // The depth is shown only when the record has one: a tick inside an open dialog reads "AI
        // Go depth 1", one outside it just "AI Go".
        std::vector<std::string> lines;
        for (const auto& record : of("message"))
            lines.push_back(record.value("selector").toString().toStdString() +
                            (record.contains("depth")
                                 ? " depth " + std::to_string(record.value("depth").toInt())
                                 : ""));
        return lines;
    }

    const std::string start = "start --module " + std::string(GW_TEST_MODULE) + "\n";
    std::vector<QJsonObject> records_;
};

// One faulty script with the line number, counted from 1, and the exact text the error must carry.
struct WrongLine {
    const char* what;
    std::string script;
    int line;
    const char* text;
};

// Printed in test names, so that they read as the case, not as its bytes.
void PrintTo(const WrongLine& test, std::ostream* out) {
    *out << test.what;
}

// Joins the scratch folder and run() with the table's parameters.
class WrongScriptLine : public Runner, public ::testing::WithParamInterface<WrongLine> {};

TEST_P(WrongScriptLine, StopsTheRunWithTheLineAndWhatIsWrong) {
    EXPECT_EQ(run(GetParam().script), 1);
    const auto errors = of("error");
    // Exactly one error: the run stops at the first wrong line and reports nothing further.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].value("line").toInt(), GetParam().line);
    EXPECT_EQ(errors[0].value("text").toString().toStdString(), GetParam().text);
    EXPECT_EQ(errors[0].value("file").toString().toStdString(), path("test.session").string());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WrongScriptLine,
    ::testing::Values(
        WrongLine{"unknown", "start\nfrobnicate\n", 2, "unknown command \"frobnicate\""},
        WrongLine{"notStarted", "# a comment\ntick\n", 2,
                  "tick: the host is not started yet: run start first"},
        WrongLine{"notANumber", "start\ntick x\n", 2, "tick: N must be a whole number, not \"x\""},
        WrongLine{"usage", "start\nnotify\n", 2, "usage: notify NAME"},
        WrongLine{"type", "pref Gaugewren precision float 3\n", 1,
                  "pref: TYPE must be bool, int, real or text, not \"float\""},
        WrongLine{"fault", "start --fail everything\n", 1,
                  "start: --fail everything: expected suite:NAME, icon:RESOURCE, tool-add, "
                  "pref-write:KEY[=CODE], notifier-add:HOST-NOTIFIER, art-create[:TYPE] or "
                  "text-engine:OPERATION"},
        WrongLine{"textEngineCall", "start --fail text-engine:Render\n", 1,
                  "start: --fail text-engine:Render: no text engine operation of that name"},
        WrongLine{"quitInADialog", "start --module " GW_TEST_MODULE "\nabout\nquit\n", 3,
                  "quit: the host cannot quit while a module's message is running (a dialog is "
                  "open)"},
        WrongLine{"quote", "start\nnotify \"AI Document Changed Notifier\n", 2,
                  "a double quote is not closed"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(Runner, NothingRunsAfterAWrongLineButTheHostStillShutsDown) {
    EXPECT_EQ(run(start + "tick\nfrobnicate\ntick 5\n"), 1);
    // The single "AI Go" comes from the tick before the wrong line; tick 5 would have added more.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Startup", "AI Go", "Shutdown"}));
}

TEST_F(Runner, LinesAfterADialogOpensRunInsideItsLoop) {
    EXPECT_EQ(run(start + "about\ntick 2\ndialog press 2\ntick\nquit\n"), 0);
    // "About" comes after the two nested ticks because its record is written once the message
    // returns, and it returns only when item 2 closes the dialog. The last tick then runs outside,
    // without a depth.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Startup", "AI Go depth 1", "AI Go depth 1",
                                                    "About", "AI Go", "Shutdown"}));
    ASSERT_EQ(of("alert").size(), 1u);
    EXPECT_EQ(of("alert")[0].value("text").toString(), "closed by item 2");
}

TEST_F(Runner, AScriptThatEndsWithADialogOpenIsWrong) {
    EXPECT_EQ(run(start + "about\ntick\n"), 1);
    ASSERT_EQ(of("error").size(), 1u);
    EXPECT_EQ(of("error")[0].value("text").toString(),
              "the script ended while a dialog is still open");
    // The open dialog still ends and "About" returns before "Shutdown", even though the script
    // never pressed an item.
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Startup", "AI Go depth 1", "About", "Shutdown"}));
}

TEST_F(Runner, PreferencesSeededBeforeStartAreWrittenAtQuit) {
    const auto file = path("preferences.json");
    // The preferences are set before start names the file, and the dump comes after quit, so the
    // store must outlast the host's shutdown.
    EXPECT_EQ(run("pref Test count int 5\nhost-pref isRulerIn4thQuad bool off\nstart --prefs " +
                  file.string() + "\nquit\ndump prefs\n"),
              0);
    // host-pref values are kept under the empty prefix, and "off" is stored as false.
    const QJsonObject expected{
        {"", QJsonObject{{"isRulerIn4thQuad", QJsonObject{{"type", "bool"}, {"value", false}}}}},
        {"Test", QJsonObject{{"count", QJsonObject{{"type", "int"}, {"value", 5}}}}}};
    ASSERT_EQ(of("prefs").size(), 1u);
    EXPECT_EQ(of("prefs")[0].value("store").toObject(), expected);
    // Looks in the file itself, as the dump shows only the store in memory.
    EXPECT_NE(read(file).find("\"count\""), std::string::npos);
}

} // namespace
} // namespace gw::test
