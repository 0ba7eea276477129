// The Glidescan page: filled from the settings, the one rule that enables its controls, and
// what OK stores.
#include "pages_session.h"

namespace {

using namespace gw::test;
using namespace gw::test::pages;

// Runs scripted sessions of the preferences dialog and checks the Glidescan page from three sides:
// what its controls show when seeded settings open it, which of them are enabled as boxes change,
// and what is stored at quit after OK. The table tests build one session per case, require exit
// code 0, then compare dialog records or stored values with the case. Sessions that work the
// controls begin with this line so that their page is in front. The opening checks need no such
// step, because they read the record made before any action.
const std::string kShowGlidescan = ShowPage(3);

// Item 82 shows one less than the stored radii_lines: a stored 3 opens as 2, and the default opens
// as 19. Items 82 and 83 are enabled only in the case that seeds the normals on.
TEST(GlidescanPage, OpensWithTheStoredSettings) {
    // The point boxes 85 to 92 are separate bits of hover_pt_mode. 210 is 128 + 64 + 16 + 2, which
    // sets 86, 88, 90 and 91 and leaves the other four clear. In the same way hover_handle_mode 5
    // is 4 + 1, so of 94 to 96 only 95 is clear.
    const struct {
        const char* what;
        std::initializer_list<Seed> seeds;
        // An item left out of the list is not checked, so the later cases name just the items
        // their seeds bear on.
        std::initializer_list<Shown> shown;
    } cases[] = {
        {"the defaults",
         {{"show_hover", "bool", "1"}},
         {{74, true},
          {76, true},
          {77, true},
          {78, true},
          {79, false},
          {80, false},
          {81, false, kOn},
          {82, 19, kOff},
          {83, {}, kOff},
          // hover_pt_mode 0x28: point type and point coordinates
          {85, true},
          {86, false},
          {87, true},
          {88, false},
          {89, false},
          {90, false},
          {91, false},
          {92, false},
          {94, true},
          {95, true},
          {96, true}}},
        {"normals on",
         {{"hover_seg_normals", "bool", "1"}, {"radii_lines", "int", "3"}},
         {{81, true, kOn}, {82, 2, kOn}, {83, {}, kOn}}},
        {"every bit its own box",
         {{"hover_pt_mode", "int", "210"},
          {"hover_handle_mode", "int", "5"},
          {"hover_path_info", "bool", "0"},
          {"hover_seg_radius", "bool", "1"}},
         // 0xD2: handle information, path angle, point number, tangent angles
         {{76, false},
          {79, true},
          {85, false},
          {86, true},
          {87, false},
          {88, true},
          {89, false},
          {90, true},
          {91, true},
          {92, false},
          {94, true},
          {95, false},
          {96, true}}},
    };
    for (const auto& c : cases) {
        const SessionRun run = RunPreferences(c.seeds, "dialog press 2\n");
        // A failure here leaves the whole test, whereas a failed assertion inside ExpectShown
        // leaves only that helper and the loop goes on.
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        ExpectShown(Opened(run), c.shown, c.what);
    }
}

// The divisions are used only when Glidescan is on and curve normals are shown, whichever
// box changed last and however the page opened.
TEST(GlidescanPage, TheDivisionsNeedBothBoxes) {
    // Normals are seeded on while Glidescan is off, so a rule that looked at box 81 alone would
    // open 82 and 83 enabled and fail the range check.
    const SessionRun off = RunPreferences(
        {{"show_hover", "bool", "0"}, {"hover_seg_normals", "bool", "1"}}, "dialog press 2\n");
    ExpectEnabled(Opened(off), 75, 96, false, "opened with Glidescan off");
    ExpectEnabled(Opened(off), 108, 110, false, "opened with Glidescan off, frames");

    // Box 74 goes off and on before the first dump, so turning Glidescan back on must enable the
    // page without enabling the divisions, whose own box is still clear.
    const SessionRun run =
        RunPreferences({{"show_hover", "bool", "1"}}, kShowGlidescan + "dialog check 74 off\n"
                                                                       "dialog check 74 on\n"
                                                                       "dialog dump\n"
                                                                       "dialog check 81 on\n"
                                                                       "dialog dump\n"
                                                                       "dialog check 74 off\n"
                                                                       "dialog dump\n"
                                                                       "dialog check 74 on\n"
                                                                       "dialog check 81 off\n"
                                                                       "dialog dump\n"
                                                                       "dialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // The first dialog record is the opening, so dropping it leaves the four dumps in script
    // order. The size is asserted before they are indexed.
    const QList<QJsonObject> dumps = run.events("dialog").mid(1);
    ASSERT_EQ(dumps.size(), 4) << run.describe();
    ExpectShown(dumps[0], {{81, {}, kOn}, {82, {}, kOff}, {83, {}, kOff}},
                "Glidescan off and on, normals clear");
    // The range starts at 84 because 82 and 83 must stay disabled here.
    ExpectEnabled(dumps[0], 84, 96, true, "Glidescan on again");
    ExpectShown(dumps[1], {{82, {}, kOn}, {83, {}, kOn}}, "normals set");
    // Box 81 is still set, yet 82 and 83 lie inside this range: a cleared 74 overrides it.
    ExpectEnabled(dumps[2], 75, 96, false, "Glidescan off, normals set");
    ExpectEnabled(dumps[2], 108, 110, false, "Glidescan off, frames");
    ExpectShown(dumps[3], {{82, {}, kOff}, {83, {}, kOff}, {80, {}, kOn}}, "normals cleared");
}

// OK adds back the one that opening takes off radii_lines, and the field's limits apply first.
// Typing 1000 is held at 999 and stores 1000, while typing 1 is raised to 2 and stores 3.
TEST(GlidescanPage, OkStoresTheControlsAsTheyStand) {
    const struct {
        const char* what;
        std::initializer_list<Seed> seeds;
        // The case that changes every box clears 74 last, so the others change while still enabled
        // and must be stored although disabled at OK. From the default 0x28, clearing 85 takes
        // away 0x20 while 88 and 92 add 0x80 and 0x01, which gives 0x89.
        std::string actions;
        std::initializer_list<std::pair<const char*, double>> stored;
    } cases[] = {
        {"untouched",
         {{"radii_lines", "int", "20"}, {"hover_pt_mode", "int", "210"}},
         "",
         {{"radii_lines", 20},
          {"hover_pt_mode", 210},
          {"hover_handle_mode", 7},
          {"show_hover", 1},
          {"hover_seg_normals", 0}}},
        {"the fewest divisions",
         {{"hover_seg_normals", "bool", "1"}},
         "dialog value 82 2\n",
         {{"radii_lines", 3}}},
        // The field's range keeps radii_lines where reading the store would force it.
        {"the most divisions",
         {{"hover_seg_normals", "bool", "1"}},
         "dialog value 82 1000\n",
         {{"radii_lines", 1000}}},
        {"below the fewest",
         {{"hover_seg_normals", "bool", "1"}},
         "dialog value 82 1\n",
         {{"radii_lines", 3}}},
        {"the largest stored number of normals",
         {{"radii_lines", "int", "1000"}},
         "",
         {{"radii_lines", 1000}}},
        {"every box changed",
         {},
         "dialog check 76 off\ndialog check 77 off\ndialog check 78 off\n"
         "dialog check 79 on\ndialog check 80 on\ndialog check 81 on\n"
         "dialog check 85 off\ndialog check 88 on\ndialog check 92 on\n"
         "dialog check 95 off\ndialog check 74 off\n",
         {{"show_hover", 0},
          {"hover_path_info", 0},
          {"hover_seg_length", 0},
          {"hover_path_length", 0},
          {"hover_seg_radius", 1},
          {"hover_seg_tangent", 1},
          {"hover_seg_normals", 1},
          {"hover_pt_mode", 0x89},
          {"hover_handle_mode", 5}}},
    };
    for (const auto& c : cases) {
        const SessionRun run =
            RunPreferences(c.seeds, kShowGlidescan + c.actions + "dialog press 1\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        // Stored gives NaN for a key that was not written, and NaN equals nothing, so a missing
        // key fails here too.
        for (const auto& [key, value] : c.stored)
            EXPECT_EQ(Stored(run, key), value) << c.what << ": " << key;
    }
}

} // namespace
