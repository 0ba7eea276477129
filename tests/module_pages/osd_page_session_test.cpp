// The On-Screen Display page: filled from the settings, its enabling rules (one rule whether
// the page opens or a box changes), the field boxes that keep a readout, and what OK stores.
#include "pages_session.h"

namespace {

using namespace gw::test;
using namespace gw::test::pages;

// Checks the On-Screen Display page through scripted sessions, from the seeded settings to the
// controls and back to the store. Two rules overlap on this page: box 44 disables everything below
// it, and the continuous mode disables the group about keeping measurements, so the tests reach
// each state both by opening and by clicking. A further rule puts a field box back when clearing
// it would leave no readout line. Values are read at quit, after OK, and enabled states come from
// the opening record or from dumps.
const std::string kShowDisplay = ShowPage(2);

// "Keep last" .. "Show measurements when Gaugewren deselected".
constexpr int kFirstKeepControl = 49;
// Both ends belong to the range. It takes in the number to keep (50), the choice between
// indefinitely and some seconds (53 and 54), the delay (55) and the box for the deselected tool
// (56).
constexpr int kLastKeepControl = 56;

// annot_mode is a set of bits: 32 shows measurements, 16 is continuously, 8 is after measure, and
// 4 is keeping indefinitely. So 60 sets them all and selects radio 48, which stands for both
// modes, along with 53. 40 is 32 + 8 and selects 47 and 54. With 32 alone no mode radio is
// selected.
TEST(OnScreenDisplayPage, OpensWithTheStoredSettings) {
    const struct {
        const char* what;
        std::initializer_list<Seed> seeds;
        // annot_fields gives 16 to box 58, 8 to 59 and 1 to 62, with 4 and 2 shared by 60 and 61,
        // so 31 sets all five. annot_pos counts up from radio 70.
        std::initializer_list<Shown> shown;
    } cases[] = {
        {"the defaults",
         {{"annot_mode", "int", "60"}},
         {{44, true},      {46, false},      {47, false},  {48, true},      {50, 25, kOn},
          {53, true, kOn}, {54, false, kOn}, {55, 2, kOn}, {56, true, kOn}, {58, true},
          {59, true},      {60, false},      {61, false},  {62, false},     {64, true},
          {65, true},      {66, true},       {67, true},   {68, false},     {70, false},
          {71, false},     {72, true}}},
        {"after measure, kept for some seconds",
         {{"annot_mode", "int", "40"},
          {"annot_delay", "int", "7"},
          {"retained_measures", "int", "3"}},
         {{46, false}, {47, true}, {48, false}, {50, 3}, {53, false}, {54, true}, {55, 7}}},
        {"no mode bits", {{"annot_mode", "int", "32"}}, {{46, false}, {47, false}, {48, false}}},
        {"every field, small black text, centred",
         {{"annot_fields", "int", "31"},
          {"annot_big", "bool", "0"},
          {"annot_bold", "bool", "0"},
          {"annot_boxed", "bool", "0"},
          {"annot_red", "bool", "0"},
          {"annot_pos", "int", "1"}},
         {{58, true},
          {59, true},
          {60, true},
          {61, true},
          {62, true},
          {64, false},
          {65, false},
          {66, false},
          {67, false},
          {68, true},
          {70, false},
          {71, true},
          {72, false}}},
    };
    for (const auto& c : cases) {
        const SessionRun run = RunPreferences(c.seeds, "dialog press 2\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        // The opening record covers the items of pages not in front as well, so no page is chosen
        // first.
        ExpectShown(Opened(run), c.shown, c.what);
    }
}

// Opening with "Continuously" chosen disables what picking it disables: nothing about
// keeping finished measures is left to edit.
TEST(OnScreenDisplayPage, OneRuleAtTheOpeningAndOnEveryChange) {
    // 48 is 32 + 16, so the dialog opens with continuously chosen. Picking 47 must enable the
    // group and picking 46 must disable it again, which shows that opening and clicking agree.
    const SessionRun opened =
        RunPreferences({{"annot_mode", "int", "48"}}, kShowDisplay + "dialog dump\n"
                                                                     "dialog radio 47\n"
                                                                     "dialog dump\n"
                                                                     "dialog radio 46\n"
                                                                     "dialog dump\n"
                                                                     "dialog press 2\n");
    ASSERT_EQ(opened.exitCode, 0) << opened.describe();
    // With the opening dropped, dumps[1] follows the pick of 47 and dumps[2] the pick of 46.
    const QList<QJsonObject> dumps = opened.events("dialog").mid(1);
    ASSERT_EQ(dumps.size(), 3) << opened.describe();
    ExpectEnabled(Opened(opened), kFirstKeepControl, kLastKeepControl, false,
                  "opened continuously");
    ExpectEnabled(dumps[1], kFirstKeepControl, kLastKeepControl, true, "after measure picked");
    ExpectEnabled(dumps[2], kFirstKeepControl, kLastKeepControl, false, "continuously picked");
    // These two ranges lie on either side of the keep group, so a rule that disabled too much
    // would show here.
    ExpectEnabled(dumps[2], 44, 48, true, "the mode buttons stay");
    ExpectEnabled(dumps[2], 57, 73, true, "fields, style and position stay");
}

TEST(OnScreenDisplayPage, WithoutShowingMeasurementsTheRestOfThePageIsDisabled) {
    // 28 is 16 + 8 + 4, a full choice of modes without the 32 that shows measurements.
    const SessionRun closed = RunPreferences({{"annot_mode", "int", "28"}}, "dialog press 2\n");
    ExpectEnabled(Opened(closed), 45, 73, false, "opened without showing");
    // The frames are numbered apart from the controls, so they need a range of their own.
    ExpectEnabled(Opened(closed), 103, 107, false, "its frames");
    // Box 44 must stay enabled while clear, or nobody could turn the page back on.
    ExpectShown(Opened(closed), {{44, false, kOn}}, "the box itself");

    // Continuously is picked before 44 is cleared and set again. Setting 44 must then bring back
    // the page except the keep group, so the second rule has to be applied again and not simply
    // overwritten by enabling everything.
    const SessionRun run =
        RunPreferences({{"annot_mode", "int", "60"}}, kShowDisplay + "dialog radio 46\n"
                                                                     "dialog check 44 off\n"
                                                                     "dialog dump\n"
                                                                     "dialog check 44 on\n"
                                                                     "dialog dump\n"
                                                                     "dialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> dumps = run.events("dialog").mid(1);
    ASSERT_EQ(dumps.size(), 2) << run.describe();
    ExpectEnabled(dumps[0], 45, 73, false, "box cleared");
    ExpectEnabled(dumps[0], 103, 107, false, "box cleared, frames");
    ExpectEnabled(dumps[1], 45, 48, true, "box set, the modes");
    // This is the overlap of the two rules: 44 is set, but 46 is still chosen.
    ExpectEnabled(dumps[1], kFirstKeepControl, kLastKeepControl, false,
                  "box set with continuously chosen");
    ExpectEnabled(dumps[1], 57, 73, true, "box set, the rest");
    ExpectEnabled(dumps[1], 103, 107, true, "box set, frames");
}

// At least one of Distance, Angle and the two offsets stays set; "Distance along path" alone
// makes no readout line.
TEST(OnScreenDisplayPage, AReadoutKeepsOneLineOfItsOwn) {
    // Each case clears one box and lets OK store the result. 9 is 8 + 1, so clearing 59 would
    // leave only the path box and the 8 comes back. 24 is 16 + 8, so clearing 58 may leave 8. 20
    // is 16 + 4, and the 4 of an offset is enough by itself.
    const struct {
        const char* what;
        // The seed is text because it goes into the script line as it stands.
        const char* fields;
        const char* actions;
        double stored;
    } cases[] = {
        {"the last box is set again", "16", "dialog check 58 off\n", 16},
        {"along path is not enough", "9", "dialog check 59 off\n", 9},
        {"another box may go", "24", "dialog check 58 off\n", 8},
        {"along path itself may go", "17", "dialog check 62 off\n", 16},
        {"an offset may be the one left", "20", "dialog check 58 off\n", 4},
    };
    for (const auto& c : cases) {
        const SessionRun run = RunPreferences({{"annot_fields", "int", c.fields}},
                                              kShowDisplay + c.actions + "dialog press 1\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        EXPECT_EQ(Stored(run, "annot_fields"), c.stored) << c.what;
    }
}

// Two rules go beyond copying controls to settings. The delay field counts only when 54 is chosen,
// so with 53 chosen a typed 9 leaves the stored 5 alone. And when no mode radio is selected, OK
// must not pick one, so 32 stays 32.
TEST(OnScreenDisplayPage, OkStoresTheControlsAsTheyStand) {
    const struct {
        const char* what;
        std::initializer_list<Seed> seeds;
        // From 60, radio 54 takes away the 4 and gives 56. Radio 46 takes away the 8 and clearing
        // 44 the 32, which gives 20. Radio 47 takes away the 16 and gives 44.
        std::string actions;
        // The range cases seed 40, which has 54 chosen, so that the delay is stored at all. The
        // number to keep is held to 1 to 50 and the delay to 1 to 99.
        std::initializer_list<std::pair<const char*, double>> stored;
    } cases[] = {
        {"untouched",
         {{"annot_mode", "int", "60"}, {"annot_delay", "int", "5"}},
         "",
         {{"annot_mode", 60},
          {"annot_delay", 5},
          {"retained_measures", 25},
          {"annot_fields", 24},
          {"annot_pos", 2}}},
        {"no mode bits stay clear", {{"annot_mode", "int", "32"}}, "", {{"annot_mode", 32}}},
        {"indefinitely keeps the old delay whatever the field shows",
         {{"annot_mode", "int", "60"}, {"annot_delay", "int", "5"}},
         "dialog value 55 9\n",
         {{"annot_mode", 60}, {"annot_delay", 5}}},
        {"for some seconds",
         {{"annot_mode", "int", "60"}, {"annot_delay", "int", "5"}},
         "dialog radio 54\ndialog value 55 9\n",
         {{"annot_mode", 56}, {"annot_delay", 9}}},
        {"continuously, not shown",
         {{"annot_mode", "int", "60"}},
         "dialog radio 46\ndialog check 44 off\n",
         {{"annot_mode", 20}}},
        {"after measure", {{"annot_mode", "int", "60"}}, "dialog radio 47\n", {{"annot_mode", 44}}},
        {"the numeric fields stay in range",
         {{"annot_mode", "int", "40"}},
         "dialog value 50 60\ndialog value 55 0\n",
         {{"retained_measures", 50}, {"annot_delay", 1}}},
        {"the numeric fields at their other ends",
         {{"annot_mode", "int", "40"}},
         "dialog value 50 0\ndialog value 55 150\n",
         {{"retained_measures", 1}, {"annot_delay", 99}}},
        {"style and position",
         {},
         "dialog check 56 off\ndialog check 60 on\ndialog check 61 on\ndialog check 62 on\n"
         "dialog check 64 off\ndialog check 65 off\ndialog check 66 off\ndialog radio 68\n"
         "dialog radio 70\n",
         {{"show_when_deselected", 0},
          {"annot_fields", 31},
          {"annot_big", 0},
          {"annot_bold", 0},
          {"annot_boxed", 0},
          {"annot_red", 0},
          {"annot_pos", 0}}},
        {"centred", {}, "dialog radio 71\n", {{"annot_pos", 1}}},
    };
    for (const auto& c : cases) {
        const SessionRun run =
            RunPreferences(c.seeds, kShowDisplay + c.actions + "dialog press 1\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        // A key that was never written reads as NaN and so fails the comparison.
        for (const auto& [key, value] : c.stored)
            EXPECT_EQ(Stored(run, key), value) << c.what << ": " << key;
    }
}

} // namespace
