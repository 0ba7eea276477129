// The General page: filled from the settings, its enabling rules, and what OK stores.
#include "pages_session.h"

namespace {

using namespace gw::test;
using namespace gw::test::pages;

TEST(GeneralPage, OpensWithTheStoredSettings) {
    // Two settings are stored in a form that differs from what the controls show. The precision
    // popup counts from 0, so a stored 2, 3 or 4 is item 0, 1 or 2. set_angle and set_distance
    // each pack a box and a choice into one number: 0 is off with "Always", 1 on with "Always", 2
    // on with "Use Alt key rotation" and 4 off with that same choice. Rows with {} give no value,
    // just the enabled state.
    const struct {
        const char* what;
        std::initializer_list<Seed> seeds;
        std::initializer_list<Shown> shown;
    } cases[] = {
        {"the defaults",
         {{"precision", "int", "3"}},
         {{8, true},
          {9, false},
          {12, 1},
          {14, true},
          {15, false},
          {16, true},
          // set_angle and set_distance 4: off with "Use Alt key rotation" chosen
          {17, false, kOn},
          {18, false, kOff},
          {19, true, kOff},
          {20, false, kOn},
          {21, false, kOff},
          {22, true, kOff},
          {23, false},
          {24, false},
          {26, false, kOn},
          {27, {}, kOff},
          {28, 5000, kOff},
          {29, {}, kOff},
          {30, 7, kOff}}},
        {"every choice away from its default",
         {{"click_drag", "bool", "1"},
          {"precision", "int", "4"},
          {"red_line", "bool", "0"},
          {"measure_dir_indicator", "bool", "0"},
          {"set_angle", "int", "1"},
          {"set_distance", "int", "2"},
          {"shift_required", "bool", "1"},
          {"reset_on_select", "bool", "1"},
          {"scale_enabled", "bool", "1"},
          {"scale", "real", "0.25"},
          {"scale_units", "int", "5"}},
         {{8, false},
          {9, true},
          {12, 2},
          {14, false},
          {15, true},
          {16, false},
          {17, true, kOn},
          {18, true, kOn},
          {19, false, kOn},
          {20, true, kOn},
          {21, false, kOn},
          {22, true, kOn},
          {23, true},
          {24, true},
          {26, true},
          {27, {}, kOn},
          {28, 0.25, kOn},
          {29, {}, kOn},
          {30, 5, kOn}}},
        {"copying off with \"Always\" chosen",
         {{"set_angle", "int", "0"}, {"set_distance", "int", "0"}},
         {{17, false},
          {18, true, kOff},
          {19, false, kOff},
          {20, false},
          {21, true, kOff},
          {22, false, kOff}}},
        {"the lowest precision", {{"precision", "int", "2"}}, {{12, 0}}},
        // An unknown unit is measured in meters, and that is what the popup shows.
        {"a scale unit outside the table", {{"scale_units", "int", "42"}}, {{30, 7}}},
        {"a negative scale unit", {{"scale_units", "int", "-1"}}, {{30, 7}}},
    };
    for (const auto& c : cases) {
        // Item 2 is Cancel. It ends the dialog, and the check then uses the record made when the
        // dialog opened.
        const SessionRun run = RunPreferences(c.seeds, "dialog press 2\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        ExpectShown(Opened(run), c.shown, c.what);
    }
}

// The text is compared, not the number, since a number would hide an exponent or trailing zeros.
// The expected strings agree with six decimals cut after the last useful digit: 1234.5678 is held
// as 1234.5677490234375 and shows as 1234.567749, while 5000 keeps no decimal point.
TEST(GeneralPage, TheScaleFieldShowsItsNumberWithoutTrailingZeros) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"5000", "5000"},
        {"0.25", "0.25"},
        {"0.000001", "0.000001"},
        {"1234.5678", "1234.567749"}, // the field holds single precision
    };
    for (const auto& c : cases) {
        const SessionRun run = RunPreferences({{"scale", "real", c.stored}}, "dialog press 2\n");
        EXPECT_EQ(Text(DialogItem(Opened(run), 28), "text"), c.shown) << c.stored;
    }
}

TEST(GeneralPage, EachRuleFollowsItsBoxNewState) {
    // Both copy boxes start cleared, as 4 and 0 are the two "off" values, and the scale box is off
    // by default. The script dumps the dialog three times: with all boxes set, with all cleared,
    // and with only the angle and scale boxes set again.
    const SessionRun run = RunPreferences({{"set_angle", "int", "4"}, {"set_distance", "int", "0"}},
                                          "dialog check 17 on\n"
                                          "dialog check 20 on\n"
                                          "dialog check 26 on\n"
                                          "dialog dump\n"
                                          "dialog check 17 off\n"
                                          "dialog check 20 off\n"
                                          "dialog check 26 off\n"
                                          "dialog dump\n"
                                          "dialog check 17 on\n"
                                          "dialog check 26 on\n"
                                          "dialog dump\n"
                                          "dialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // The first dialog record is the one from opening, so mid(1) leaves just the three dumps.
    const QList<QJsonObject> dumps = run.events("dialog").mid(1);
    ASSERT_EQ(dumps.size(), 3) << run.describe();
    // Box 17 governs the radio buttons 18 and 19, box 20 governs 21 and 22, and box 26 governs
    // items 27 to 30.
    ExpectShown(dumps[0], {{18, {}, kOn}, {19, {}, kOn}, {21, {}, kOn}, {22, {}, kOn}},
                "boxes set");
    ExpectEnabled(dumps[0], 27, 30, true, "scale on");
    ExpectShown(dumps[1], {{18, {}, kOff}, {19, {}, kOff}, {21, {}, kOff}, {22, {}, kOff}},
                "boxes cleared");
    ExpectEnabled(dumps[1], 27, 30, false, "scale off");
    // Box 20 was left cleared this time, so its buttons must stay off although box 17 is on. That
    // rules out a rule that reacts to the wrong box.
    ExpectShown(dumps[2], {{18, {}, kOn}, {19, {}, kOn}, {21, {}, kOff}, {22, {}, kOff}},
                "angle set again");
    ExpectEnabled(dumps[2], 27, 30, true, "scale on again");
}

TEST(GeneralPage, AnUntouchedOkStoresWhatWasThere) {
    // The seeds cover values that a round trip through the controls could easily change: set_angle
    // 0 must not come back as 4, the other "off" value, and precision 2 must not come back as its
    // popup index 0. The scale 0.25 is exact in single precision, so it returns unchanged.
    const SessionRun run = RunPreferences({{"click_drag", "bool", "1"},
                                           {"precision", "int", "2"},
                                           {"red_line", "bool", "0"},
                                           {"set_angle", "int", "0"},
                                           {"set_distance", "int", "2"},
                                           {"shift_required", "bool", "1"},
                                           {"scale_enabled", "bool", "1"},
                                           {"scale", "real", "0.25"},
                                           {"scale_units", "int", "3"}},
                                          "dialog press 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // reset_on_select and measure_dir_indicator were not seeded, so their defaults, 0 and 1, are
    // expected after OK. Boolean settings are compared as 0 and 1 too.
    const struct {
        const char* key;
        double value;
    } expected[] = {
        {"click_drag", 1},
        {"precision", 2},
        {"red_line", 0},
        {"set_angle", 0},
        {"set_distance", 2},
        {"shift_required", 1},
        {"reset_on_select", 0},
        {"scale_enabled", 1},
        {"scale", 0.25},
        {"scale_units", 3},
        {"measure_dir_indicator", 1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Stored(run, e.key), e.value) << e.key;
}

TEST(GeneralPage, OkStoresTheControlsAsTheyStand) {
    // The order matters: boxes 17 and 26 are set before items 18, 28 and 30 are used, because
    // those are disabled while their box is off. Popup 12 at item 2 is stored as precision 2 + 2 =
    // 4, whereas the unit popup stores its item number as it is.
    const SessionRun run =
        RunPreferences({{"scale_units", "int", "7"}}, "dialog radio 9\n"
                                                      "dialog popup 12 2\n"
                                                      "dialog radio 15\n"
                                                      "dialog check 16 off\n"
                                                      "dialog check 17 on\n"
                                                      "dialog radio 18\n"
                                                      "dialog check 20 on\n"
                                                      "dialog check 23 on\n"
                                                      "dialog check 24 on\n"
                                                      "dialog check 26 on\n"
                                                      "dialog value 28 1234.5678\n"
                                                      "dialog popup 30 5\n"
                                                      "dialog press 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // Both copy settings start at their default 4. Setting the box alone turns 4 into 2, as for
    // the distance; choosing radio 18 as well makes the angle 1.
    const struct {
        const char* key;
        double value;
    } expected[] = {
        {"click_drag", 1},     {"precision", 4},
        {"red_line", 0},       {"measure_dir_indicator", 0},
        {"set_angle", 1},    // on, "Always"
        {"set_distance", 2}, // on, "Use Alt key rotation" as it was chosen
        {"shift_required", 1}, {"reset_on_select", 1},
        {"scale_enabled", 1},  {"scale", 1234.5677490234375}, // through single precision
        {"scale_units", 5},                                   // "Inches"
    };
    for (const auto& e : expected)
        EXPECT_EQ(Stored(run, e.key), e.value) << e.key;
}

TEST(GeneralPage, TheScaleStaysInsideItsRange) {
    // Entries outside 0.000001 to 1000000 are moved to the nearer limit and stored, not refused.
    // The lower limit is written as a float widened to double because the value passes through
    // single precision, and 0.000001 as a double is a slightly different number. 1000000 and 0.5
    // are exact in both.
    const struct {
        const char* entered;
        double stored;
    } cases[] = {
        {"0", double(0.000001f)},
        {"-5", double(0.000001f)},
        {"2000000", 1000000},
        {"0.5", 0.5},
    };
    for (const auto& c : cases) {
        // The scale is enabled from the start, so the field accepts the entry without a click on
        // box 26 first.
        const SessionRun run =
            RunPreferences({{"scale_enabled", "bool", "1"}},
                           std::string("dialog value 28 ") + c.entered + "\ndialog press 1\n");
        EXPECT_EQ(Stored(run, "scale"), c.stored) << c.entered;
    }
}

// The popup shows unit 42 as item 7, so storing whatever it shows would silently replace 42 by 7.
// The unknown number may be overwritten only when the user picks an item, as the second run does.
TEST(GeneralPage, AnUnknownScaleUnitSurvivesAnUntouchedOk) {
    const SessionRun kept = RunPreferences({{"scale_units", "int", "42"}}, "dialog press 1\n");
    EXPECT_EQ(Stored(kept, "scale_units"), 42) << kept.describe();
    // The scale box goes on first, since the unit popup is disabled without it.
    const SessionRun chosen = RunPreferences({{"scale_units", "int", "42"}}, "dialog check 26 on\n"
                                                                             "dialog popup 30 5\n"
                                                                             "dialog press 1\n");
    EXPECT_EQ(Stored(chosen, "scale_units"), 5) << chosen.describe();
}

TEST(GeneralPage, CancelStoresNothing) {
    // Both edits would be visible if they leaked: OK would have stored 2 for the angle and 2 for
    // the precision in place of 4 and 3.
    const SessionRun run = RunPreferences({{"set_angle", "int", "4"}, {"precision", "int", "3"}},
                                          "dialog check 17 on\n"
                                          "dialog popup 12 0\n"
                                          "dialog press 2\n");
    EXPECT_EQ(Stored(run, "set_angle"), 4);
    EXPECT_EQ(Stored(run, "precision"), 3);
}

// copy_state is derived on OK: with "Always" and the box set the next measure copies its
// angle to the host's Constrain Angle at once.
TEST(GeneralPage, CopyingAlwaysTakesEffectOnOk) {
    // These commands run in the same session after the dialog has closed, so the measure uses the
    // settings just accepted, without a restart. The measured line is diagonal and so has an angle
    // worth copying.
    const std::string measure = "new 400 400\n"
                                "tool \"Gaugewren Tool\"\n"
                                "click 100 100\n"
                                "move 200 200\n"
                                "click 200 200\n";
    // Counts writes of the host's own constrain/angle. The module's set_angle, which OK writes as
    // well, has another key and is not counted.
    const auto angleWrites = [](const SessionRun& run) {
        int writes = 0;
        for (const QJsonObject& record : run.events("pref-write"))
            if (record.value("prefix") == "" && record.value("key") == "constrain/angle") ++writes;
        return writes;
    };
    // The seed 4 means off with "Use Alt key rotation", so both steps are needed to reach 1: the
    // box turns copying on and radio 18 switches to "Always".
    const SessionRun always = RunPreferences({{"set_angle", "int", "4"}},
                                             "dialog check 17 on\n"
                                             "dialog radio 18\n"
                                             "dialog press 1\n",
                                             measure);
    ASSERT_EQ(always.exitCode, 0) << always.describe();
    EXPECT_EQ(Stored(always, "set_angle"), 1);
    // At least one write is required; how often the angle is copied during a measure is left open.
    EXPECT_GE(angleWrites(always), 1) << always.describe();

    // The counterpart with the same seed and the same measure, just without radio 18. Its zero
    // writes show that the copy above comes from "Always" and not from measuring or from the box
    // alone.
    const SessionRun altRotation = RunPreferences({{"set_angle", "int", "4"}},
                                                  "dialog check 17 on\n"
                                                  "dialog press 1\n",
                                                  measure);
    EXPECT_EQ(Stored(altRotation, "set_angle"), 2);
    EXPECT_EQ(angleWrites(altRotation), 0) << altRotation.describe();
}

} // namespace
