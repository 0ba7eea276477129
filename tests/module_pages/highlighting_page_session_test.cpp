// The Highlighting page: filled from the settings, its enabling rules, and what OK stores.
#include "pages_session.h"

namespace {

using namespace gw::test;
using namespace gw::test::pages;

// Checks the Highlighting page through scripted sessions: seeded settings must appear in its
// controls, two boxes must enable or disable the items that depend on them, and OK must store the
// controls whether enabled or not. Box 33 governs 34, and box 41 governs 42 and 43. The opening
// test reads the first dialog record, the rule test reads dumps taken between actions, and the
// storing test reads the values written at quit.
const std::string kShowHighlighting = ShowPage(1);

// Boxes 32, 33 and 34 are bits of ring_mode, with 33 holding the 4. A seed of 3 therefore sets 32
// and 34 but leaves 33 clear, so 34 opens checked and disabled. The ring style radios count up
// from 36, so icon_num 2 selects 38.
TEST(HighlightingPage, OpensWithTheStoredSettings) {
    const struct {
        const char* what;
        std::initializer_list<Seed> seeds;
        std::initializer_list<Shown> shown;
    } cases[] = {
        {"the defaults",
         {{"ring_mode", "int", "7"}},
         {{32, true},
          {33, true},
          {34, true, kOn},
          {36, true},
          {37, false},
          {38, false},
          {39, false},
          {41, true},
          {42, true, kOn},
          {43, {}, kOn}}},
        // "On path segments too" is set but has no effect without snapping without guides.
        {"with smart guides and on segments",
         {{"ring_mode", "int", "3"}},
         {{32, true}, {33, false}, {34, true, kOff}}},
        {"nothing highlighted",
         {{"ring_mode", "int", "0"}},
         {{32, false}, {33, false}, {34, false, kOff}}},
        {"the third ring style", {{"icon_num", "int", "2"}}, {{36, false}, {38, true}}},
        {"arrows off, kept arrows on",
         {{"show_arrows", "bool", "0"}, {"keep_arrows", "bool", "1"}},
         {{41, false}, {42, true, kOff}, {43, {}, kOff}}},
    };
    for (const auto& c : cases) {
        const SessionRun run = RunPreferences(c.seeds, "dialog press 2\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        ExpectShown(Opened(run), c.shown, c.what);
    }
}

TEST(HighlightingPage, EachRuleFollowsItsBoxNewState) {
    // The seed 4 opens with 33 set. Each box is changed both ways, because a rule that read the
    // state from before the click would give the reverse answer in both dumps.
    const SessionRun run =
        RunPreferences({{"ring_mode", "int", "4"}}, kShowHighlighting + "dialog check 33 off\n"
                                                                        "dialog check 41 off\n"
                                                                        "dialog dump\n"
                                                                        "dialog check 33 on\n"
                                                                        "dialog check 41 on\n"
                                                                        "dialog dump\n"
                                                                        "dialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // The opening record is dropped, so the dumps can be indexed in script order.
    const QList<QJsonObject> dumps = run.events("dialog").mid(1);
    ASSERT_EQ(dumps.size(), 2) << run.describe();
    ExpectShown(dumps[0], {{34, {}, kOff}, {42, {}, kOff}, {43, {}, kOff}}, "boxes cleared");
    ExpectShown(dumps[1], {{34, {}, kOn}, {42, {}, kOn}, {43, {}, kOn}}, "boxes set again");
}

// Disabling a box must not lose its setting. ring_mode 3 comes back as 3 although 34 is disabled,
// and keep_arrows stays 1 after 41 is cleared. Starting from 7, clearing 32 and 34 leaves only the
// 4 of box 33.
TEST(HighlightingPage, OkStoresTheControlsAsTheyStand) {
    const struct {
        const char* what;
        std::initializer_list<Seed> seeds;
        std::string actions;
        std::initializer_list<std::pair<const char*, double>> stored;
    } cases[] = {
        {"untouched, a disabled box still counts",
         {{"ring_mode", "int", "3"}, {"icon_num", "int", "1"}},
         "",
         {{"ring_mode", 3}, {"icon_num", 1}, {"show_arrows", 1}, {"keep_arrows", 1}}},
        {"every control changed",
         {{"ring_mode", "int", "7"}},
         "dialog check 32 off\ndialog check 34 off\ndialog radio 38\n",
         {{"ring_mode", 4}, {"icon_num", 2}}},
        {"keep-arrows counts while disabled",
         {{"keep_arrows", "bool", "1"}},
         "dialog check 41 off\n",
         {{"show_arrows", 0}, {"keep_arrows", 1}}},
        {"keep-arrows cleared", {}, "dialog check 42 off\n", {{"keep_arrows", 0}}},
    };
    for (const auto& c : cases) {
        // Press 1 is OK. The values are read from what is written at the quit that RunPreferences
        // adds to the script.
        const SessionRun run =
            RunPreferences(c.seeds, kShowHighlighting + c.actions + "dialog press 1\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        for (const auto& [key, value] : c.stored)
            EXPECT_EQ(Stored(run, key), value) << c.what << ": " << key;
    }
}

} // namespace
