// The error dialog's message and code texts for the codes a handler can return.
#include "tests/support/draw_records.h"
#include "tests/support/session_log.h"

#include <gtest/gtest.h>

namespace {

using gw::test::RunSession;
using gw::test::SessionRun;

// Scripted sessions make Startup fail with a chosen code, then the logged records are checked for
// two things: the result handed back to the host and the dialog, if one was opened. Ordinary codes
// must give both, while the stop code and the missing-suite code must give the result alone. The
// last test opens the About box in the same way and checks its items and what was drawn in it.
constexpr const char kNoMemory[] =
    "The filter cannot complete because there isn't enough memory (RAM) available.";

// The first run's last write decides Startup's result, so failing it returns the code.
std::string FailStartupWith(const std::string& code) {
    // The text after the equals sign is the code the failed write returns, either a decimal number
    // or four characters. The line ends with a newline so that callers can append further commands
    // directly.
    return "start --fail pref-write:scale_units=" + code + "\n";
}

TEST(ModuleErrorDialog, ShowsTheMessageAndCodeOfTheFailure) {
    const struct {
        const char* code;
        double result;
        const char* message;
        const char* codeText;
    } cases[] = {
        {"-108", -108, kNoMemory, "-108"},
        {"271", 271, kNoMemory, "271"},
        {"!ico", 0x2169636F, "The filter cannot complete because of an unknown error.", "oci!"},
        {"ABCD", 0x41424344, "The filter cannot complete because of an unknown error.", "DCBA"},
    };
    for (const auto& c : cases) {
        const SessionRun run = RunSession(FailStartupWith(c.code) + "dialog press 1\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << c.code << "\n" << run.describe();
        EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toDouble(), c.result)
            << c.code;
        const QJsonObject dialog = run.first("dialog", "name", "Error Dialog");
        ASSERT_FALSE(dialog.isEmpty()) << c.code << "\n" << run.describe();
        EXPECT_EQ(dialog.value("resource").toInt(), 16051);
        EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 2), "text"), c.message) << c.code;
        EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 3), "text"), c.codeText) << c.code;
    }
}

TEST(ModuleErrorDialog, StopIsReturnedButNeverShown) {
    const SessionRun run = RunSession(FailStartupWith("STOP") + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toDouble(),
              double(0x53544F50));
    // The filter is on the event kind and not on a name, so a dialog of any name would fail this.
    EXPECT_TRUE(run.events("dialog").isEmpty()) << run.describe();
}

TEST(ModuleErrorDialog, SuiteNotFoundIsReturnedButNeverShown) {
    const SessionRun run = RunSession("start --fail \"suite:AI Tool Suite\"\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // The value is the four characters 'S!Fd' packed with the first in the top byte.
    EXPECT_EQ(run.first("message", "selector", "Startup").value("result").toDouble(),
              double(0x53214664));
    EXPECT_TRUE(run.events("dialog").isEmpty()) << run.describe();
    EXPECT_TRUE(run.events("alert").isEmpty()) << run.describe();
}

TEST(AboutBox, ShowsNameVersionAndLogo) {
    const SessionRun run = RunSession(R"(start
about
dialog dump
dialog press 1
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject dialog = run.first("dialog", "name", "GaugewrenAboutDialog");
    ASSERT_FALSE(dialog.isEmpty()) << run.describe();
    EXPECT_EQ(dialog.value("resource").toInt(), 16050);
    EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 1), "text"), "OK");
    EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 1), "kind"), "default-button");
    EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 2), "text"), "A better measuring tool.");

    const QJsonObject draw = run.first("draw", "dialog", "GaugewrenAboutDialog");
    ASSERT_FALSE(draw.isEmpty()) << run.describe();
    const QList<QJsonObject> name = gw::test::Texts(draw, "Gaugewren 2.01");
    // Without this check an empty list would skip the loop below, and the test would pass with no
    // name drawn.
    ASSERT_FALSE(name.isEmpty()) << run.describe();
    for (const QJsonObject& text : name) {
        EXPECT_EQ(text.value("font").toInt(), 5);
        EXPECT_EQ(text.value("h").toInt(), 23);
        EXPECT_EQ(text.value("v").toInt(), 35);
    }
    EXPECT_EQ(gw::test::IconsAt(draw, 16055, 17, 230), 1) << run.describe();
    EXPECT_EQ(run.first("message", "selector", "About").value("result").toInt(), 0);
}

} // namespace
