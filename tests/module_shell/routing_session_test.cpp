// PluginMain as the host sees it: which messages answer what, and the suites around them.
#include "tests/support/session_log.h"

#include <gtest/gtest.h>

namespace {

using gw::test::MessageCall;
using gw::test::RunSession;
using gw::test::SessionRun;

constexpr long long kSuiteNotFound = 0x53214664; // 'S!Fd'

// Every suite of the table is acquired by an outermost call and given back by it.
void ExpectWholeWalks(const SessionRun& run) {
    for (const QJsonObject& record : run.events("message")) {
        if (record.value("caller").toString() == "SP Access" || record.contains("depth")) continue;
        EXPECT_GE(record.value("acquired").toInt(), 127) << gw::test::Text(record, "selector");
        EXPECT_EQ(record.value("acquired"), record.value("released"))
            << gw::test::Text(record, "selector");
    }
    EXPECT_TRUE(run.events("leak").isEmpty()) << run.describe();
}

TEST(ModuleRouting, KnownAndUnknownMessagesAnswerZeroInsideTheSuites) {
    const SessionRun run = RunSession(R"(start
about
dialog press 1
tick
notify "AI Document Closed Notifier"
send "SP Interface" "Bogus"
send "AI Tool" "AI Decrease Diameter"
send "AI Annotation" "Bogus"
send "AI Timer" "Bogus"
send "AI Notifier" "Bogus"
send "Somebody Else" "AI Go"
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const std::vector<MessageCall> expected = {
        {"SP Interface", "Startup", 0, 0},  {"SP Interface", "About", 0, 0},
        {"AI Timer", "AI Go", 0, 0},        {"AI Notifier", "AI Notify", 0, 0},
        {"SP Interface", "Bogus", 0, 0},    {"AI Tool", "AI Decrease Diameter", 0, 0},
        {"AI Annotation", "Bogus", 0, 0},   {"AI Timer", "Bogus", 0, 0},
        {"AI Notifier", "Bogus", 0, 0},     {"Somebody Else", "AI Go", 0, 0},
        {"SP Interface", "Shutdown", 0, 0},
    };
    EXPECT_EQ(gw::test::Messages(run), expected) << run.describe();
    ExpectWholeWalks(run);
}

TEST(ModuleRouting, SPAccessTouchesNoSuiteAndReloadKeepsTheGlobals) {
    const SessionRun run = RunSession(R"(pref Gaugewren precision int 4
start
send "SP Access" "Bogus"
reload
tick
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    int accessCalls = 0;
    for (const QJsonObject& record : run.events("message")) {
        if (record.value("caller").toString() != "SP Access") continue;
        ++accessCalls;
        EXPECT_EQ(record.value("result").toInt(), 0);
        EXPECT_EQ(record.value("acquired").toInt(), 0) << gw::test::Text(record, "selector");
        EXPECT_EQ(record.value("released").toInt(), 0) << gw::test::Text(record, "selector");
    }
    EXPECT_EQ(accessCalls, 3); // Bogus, Unload, Reload
    // The settings read before the reload are the ones written at Shutdown after it.
    EXPECT_EQ(gw::test::LastPrefWrites(run, "Gaugewren")["precision"].toInt(), 4) << run.describe();
    ExpectWholeWalks(run);
}

TEST(ModuleRouting, TimerTickInsideTheAboutBoxNeitherAcquiresNorReleases) {
    const SessionRun run = RunSession(R"(start
about
tick
dialog press 1
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject tick = run.first("message", "caller", "AI Timer");
    ASSERT_FALSE(tick.isEmpty()) << run.describe();
    EXPECT_EQ(tick.value("depth").toInt(), 1);
    EXPECT_EQ(tick.value("acquired").toInt(), 0);
    EXPECT_EQ(tick.value("released").toInt(), 0);
    EXPECT_EQ(tick.value("result").toInt(), 0);
    // The About box around it still walks the table once each way.
    const QJsonObject about = run.first("message", "selector", "About");
    EXPECT_FALSE(about.contains("depth"));
    EXPECT_GE(about.value("acquired").toInt(), 127);
    ExpectWholeWalks(run);
}

TEST(ModuleRouting, ReloadWithAnEmptySlotLeavesThePluginWithoutGlobals) {
    // Without the blocks suite Startup keeps no globals, so Unload hands the host a null slot.
    const SessionRun run = RunSession(R"(start --fail "suite:SP Blocks Suite"
reload
tick
notify "AI Document Closed Notifier"
about
dialog press 1
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toDouble(),
              double(kSuiteNotFound));
    EXPECT_EQ(run.first("message", "selector", "Reload").value("result").toInt(), 0);
    EXPECT_EQ(run.first("message", "selector", "About").value("result").toInt(), 0);
    EXPECT_TRUE(run.events("pref-write").isEmpty()) << run.describe();
    EXPECT_TRUE(run.first("dialog", "name", "Error Dialog").isEmpty()) << run.describe();
    // The suite that failed was never acquired, so the walk back skips it and frees the rest.
    EXPECT_TRUE(run.events("leak").isEmpty()) << run.describe();
}

TEST(ModuleRouting, AFailureAfterTheADMBasicSuiteIsAlertedAndStopsTheWalk) {
    const SessionRun run = RunSession(R"(start --fail "suite:ADM Drawer Suite"
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    ASSERT_FALSE(run.events("alert").isEmpty()) << run.describe();
    EXPECT_EQ(gw::test::Text(run.events("alert").front(), "text"),
              "Error: 1394689636, suite: ADM Drawer Suite, version: 7!");
    const QJsonObject startup = run.first("message", "selector", "Startup");
    EXPECT_EQ(startup.value("result").toDouble(), double(kSuiteNotFound));
    // No handler ran: nothing was installed or written, and the suite error is never shown.
    EXPECT_TRUE(run.events("pref-write").isEmpty()) << run.describe();
    EXPECT_TRUE(run.first("dialog", "name", "Error Dialog").isEmpty());
    EXPECT_EQ(startup.value("acquired"), startup.value("released"));
}

TEST(ModuleRouting, AFailureBeforeTheADMBasicSuitePassesSilently) {
    const SessionRun run = RunSession(R"(start --fail "suite:AI Art Suite"
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.events("alert").isEmpty()) << run.describe();
    const QJsonObject startup = run.first("message", "selector", "Startup");
    EXPECT_EQ(startup.value("result").toInt(), 0);
    EXPECT_GE(startup.value("acquired").toInt(), 126);
    EXPECT_EQ(startup.value("acquired"), startup.value("released"));
    EXPECT_FALSE(run.events("pref-write").isEmpty()); // Startup ran without that suite
    EXPECT_TRUE(run.events("leak").isEmpty()) << run.describe();
}

// Messages out of order, as a careless host might send them: each is refused or completed
// without losing the globals block, installing anything twice or keeping suites acquired.
TEST(ModuleRouting, LifecycleMessagesOutOfOrderLeakNothing) {
    const struct {
        const char* what;
        const char* lines;
    } cases[] = {
        {"a second Startup", "send \"SP Interface\" Startup\n"},
        {"Reload without Unload", "send \"SP Access\" Reload\ntick\n"},
        {"Reload while the About box is open",
         "about\nsend \"SP Access\" Reload\ndialog press 1\n"},
        {"Shutdown twice", "send \"SP Interface\" Shutdown\n"},
        // The dialog's own code would then run on freed globals.
        {"Shutdown while the preferences dialog is open",
         "tool \"Gaugewren Tool\"\nedit-options\nsend \"SP Interface\" Shutdown\n"
         "dialog press 1\n"},
    };
    for (const auto& c : cases) {
        const SessionRun run = RunSession(std::string("start\nnew 200 200\n") + c.lines + "quit\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        ExpectWholeWalks(run);
        EXPECT_TRUE(run.events("leak").isEmpty()) << c.what << "\n" << run.describe();
    }
}

} // namespace
