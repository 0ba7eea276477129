// What Startup installs with the host, and what each failing step leaves behind.
#include "tests/support/session_log.h"

#include <gtest/gtest.h>

namespace {

using gw::test::RunSession;
using gw::test::SessionRun;

constexpr const char* kHostNotifiers[] = {
    "AI Document Closed Notifier",
    "AI Document Opened Notifier",
    "AI Document Changed Notifier",
    "AI Document View Changed Notifier",
    "AI Command Notifier: After Show/Hide Rulers",
    "AI Document Ruler Unit Changed Notifier",
    "AI Preference Changed Notifier",
    "AI Current Coordinate System Changed Notifier",
};

// One timer period and each host notifier once, on an open document (some notifications
// act on its view), then the document drawn for the annotator.
std::string PokeEverything() {
    std::string lines = "new 200 200\ntick\n";
    for (const char* notifier : kHostNotifiers)
        lines += std::string("notify \"") + notifier + "\"\n";
    return lines + "draw\n";
}

int MessagesFrom(const SessionRun& run, const QString& caller) {
    int count = 0;
    for (const QJsonObject& record : run.events("message"))
        if (record.value("caller").toString() == caller) ++count;
    return count;
}

TEST(ModuleStartup, InstallsTimerAnnotatorAndEveryNotifier) {
    const SessionRun run = RunSession("start\n" + PokeEverything() + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toInt(), 0);
    EXPECT_EQ(MessagesFrom(run, "AI Timer"), 1);
    EXPECT_GE(MessagesFrom(run, "AI Notifier"), 8);
    EXPECT_GE(MessagesFrom(run, "AI Annotation"), 1) << run.describe();
}

TEST(ModuleStartup, UnusableToolIconShowsTheUnknownErrorAndInstallsNothing) {
    const SessionRun run =
        RunSession("start --fail icon:16051\ndialog press 1\n" + PokeEverything() + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toDouble(),
              double(0x2169636F)); // '!ico'

    const QJsonObject dialog = run.first("dialog", "name", "Error Dialog");
    ASSERT_FALSE(dialog.isEmpty()) << run.describe();
    EXPECT_EQ(dialog.value("resource").toInt(), 16051);
    EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 2), "text"),
              "The filter cannot complete because of an unknown error.");
    EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 3), "text"), "oci!");

    EXPECT_EQ(MessagesFrom(run, "AI Timer"), 0);
    EXPECT_EQ(MessagesFrom(run, "AI Notifier"), 0);
    EXPECT_EQ(MessagesFrom(run, "AI Annotation"), 0);
}

TEST(ModuleStartup, FailingToolAddLeavesNoAnnotatorTimerOrNotifierAndTheDefaults) {
    const SessionRun run = RunSession("pref Gaugewren precision int 4\n"
                                      "start --fail tool-add\ndialog press 1\n" +
                                      PokeEverything() + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toDouble(),
              double(0x4641494C)); // the host's injected 'FAIL'
    const QJsonObject dialog = run.first("dialog", "name", "Error Dialog");
    ASSERT_FALSE(dialog.isEmpty()) << run.describe();
    EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 3), "text"), "LIAF");

    EXPECT_EQ(MessagesFrom(run, "AI Timer"), 0);
    EXPECT_EQ(MessagesFrom(run, "AI Notifier"), 0);
    EXPECT_EQ(MessagesFrom(run, "AI Annotation"), 0);
    // Nothing stored was read; the defaults are what Shutdown writes.
    for (const QJsonObject& read : run.events("pref-read"))
        EXPECT_NE(gw::test::Text(read, "prefix"), "Gaugewren") << gw::test::Text(read, "key");
    EXPECT_EQ(gw::test::LastPrefWrites(run, "Gaugewren")["precision"].toInt(), 3);
}

TEST(ModuleStartup, FailingDocChangedNotifierStopsNoOther) {
    // No document, so the host sends no notification of its own; the ruler unit notifier,
    // which wants a document's view, is left out.
    std::string script = "start --fail \"notifier-add:AI Document Changed Notifier\"\ntick\n";
    for (const char* notifier : kHostNotifiers)
        if (std::string(notifier) != "AI Document Ruler Unit Changed Notifier")
            script += std::string("notify \"") + notifier + "\"\n";
    const SessionRun run = RunSession(script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toInt(), 0);
    EXPECT_TRUE(run.first("dialog", "name", "Error Dialog").isEmpty());
    // Of the seven notifications sent, only the one for the failed notifier goes unheard.
    EXPECT_EQ(MessagesFrom(run, "AI Notifier"), 6) << run.describe();
    EXPECT_EQ(MessagesFrom(run, "AI Timer"), 1);
}

} // namespace
