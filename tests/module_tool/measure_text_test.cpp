// The readout beside a measure: which lines, their labels, and the distance along a path
// measured on the host's own paths.
#include "display/readout.h"
#include "snapping/snapping.h"
#include "tests/support/module_on_host.h"
#include "tool/measurements.h"

#include <string>
#include <vector>

namespace {

using namespace gw::test;

// Checks the text beside a measure in two ways. Readout() builds it from two bare points, which
// covers the choice of lines and their labels. For distances along a path a real measure is
// needed: StartAt() snaps the cursor to the artwork and starts one, and LiveReadoutAt() snaps
// again, moves the live end there and rebuilds the text. Snapping has to come before each of these
// steps, because the distance along the path depends on what lies under the cursor as well as on
// the two points.
std::vector<std::string> Lines(const ReadoutText& text) {
    return {text.lines, text.lines + text.count};
}

class MeasureTextTest : public ModuleOnHost {
  protected:
    MeasureTextTest() {
        g->settings.precision = 3;
        g->settings.scale = 1;
        g->settings.annot_mode = kAnnotShow | kAnnotAfterMeasure | kAnnotIndefinitely;
    }

    std::vector<std::string> Readout(int32_t fields, RealPoint start, RealPoint end,
                                     int32_t big = 0) {
        ReadoutText text{};
        // The last argument is 0, unlike in LiveReadoutAt(), so this build leaves out distances
        // along a path even when their field is set.
        BuildMeasureText(fields, &text, 3, big, start, end, 0);
        return Lines(text);
    }

    // The cursor over the artwork, snapped as the tool snaps it.
    void HoverAt(RealPoint p) {
        int32_t kind = -1;
        SnapCursor(p.x, p.y, &g->cursor_point, &kind, View(), nullptr);
    }
    void StartAt(RealPoint p) {
        HoverAt(p);
        StartMeasurement(View());
    }
    // Moves the live end to p and rebuilds its readout as tracking does.
    std::vector<std::string> LiveReadoutAt(RealPoint p) {
        HoverAt(p);
        Measurement* live = LatestMeasurement();
        // Takes the snapped point and not p, so the end lies exactly on the path when one is in
        // reach.
        live->end = g->cursor_point;
        // The closing 1 marks this as a live build, which is what allows the lines for the
        // distance along the path.
        BuildMeasureText(g->settings.annot_fields, &live->text, 3, 0, live->start, live->end, 1);
        return Lines(live->text);
    }

    // A 100 × 100 square from (100, 100), anchors counter-clockwise: 400 pt round.
    void AddSquare() {
        AddPath(Layer(), {Anchor(100, 100), Anchor(200, 100), Anchor(200, 200), Anchor(100, 200)},
                true);
    }
};

// The points form a 3-4-5 triangle: deltas of 30 and 40 give 50 pt and 53.130 degrees. Deltas are
// end minus start, so swapping the points makes both negative. The lines keep their fixed order:
// distance, angle, dX, dY.
TEST_F(MeasureTextTest, FieldsChooseTheLinesInOrder) {
    const std::vector<std::string> all{"50 pt", "53.130\xB0", "dX: 30 pt", "dY: 40 pt"};
    EXPECT_EQ(Readout(0x1E, {0, 0}, {30, 40}), all);
    EXPECT_EQ(Readout(0x1F, {0, 0}, {30, 40}), all); // no along-path line in a rebuild
    EXPECT_EQ(Readout(0x08, {0, 0}, {30, 40}), std::vector<std::string>{"53.130\xB0"});
    EXPECT_EQ(Readout(0x06, {30, 40}, {0, 0}),
              (std::vector<std::string>{"dX: -30 pt", "dY: -40 pt"}));
    EXPECT_TRUE(Readout(0, {0, 0}, {30, 40}).empty());
}

// The plain "dX: " needs big to be 0 and a host of at least 12.0; either condition failing brings
// the other label. "9.0" guards the comparison, since as text it would sort after "12.0" and pass
// for a newer host.
TEST_F(MeasureTextTest, DeltaLabelsFollowBigAndTheHostVersion) {
    const struct {
        int32_t big;
        const char* version;
        const char* label;
    } cases[] = {
        {0, "16.0", "dX: "},    {0, "12.0", "dX: "},   {1, "16.0", "\xBCX: "},
        {0, "11.0", "\xBCX: "}, {0, "9.0", "\xBCX: "}, // an older host by number, not by byte
    };
    for (const auto& c : cases) {
        host().settings().versionText = c.version;
        const std::vector<std::string> lines = Readout(0x04, {0, 0}, {30, 40}, c.big);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string(c.label) + "30 pt") << c.version << " big " << c.big;
    }
}

// "DWP" follows the order of the anchors and "DAP" goes against it, so the two add up to 400 pt in
// each row. From (150, 100) to (100, 175) the way with the path is 50 + 100 + 100 + 25 = 275,
// which leaves 125 for the other way. Swapping start and end swaps the two values.
TEST_F(MeasureTextTest, AlongAClosedPathBothWaysMakeItsLength) {
    AddSquare();
    g->settings.annot_fields = kFieldDistance | kFieldAlongPath;
    const struct {
        RealPoint start, end;
        const char* withPath;
        const char* againstPath;
    } cases[] = {
        {{150, 100}, {200, 150}, "DWP: 100 pt", "DAP: 300 pt"},
        {{150, 100}, {100, 175}, "DWP: 275 pt", "DAP: 125 pt"},
        {{200, 150}, {150, 100}, "DWP: 300 pt", "DAP: 100 pt"}, // the end lies behind
        {{150, 100}, {175, 100}, "DWP: 25 pt", "DAP: 375 pt"},  // one segment, ahead
        {{175, 100}, {150, 100}, "DWP: 375 pt", "DAP: 25 pt"},  // one segment, behind
    };
    for (const auto& c : cases) {
        // Removes the previous row's measure, so that StartAt() begins a new one at this row's
        // start.
        ClearMeasurements();
        StartAt(c.start);
        const std::vector<std::string> lines = LiveReadoutAt(c.end);
        // One line for the straight distance comes first, then the two ways along the path.
        ASSERT_EQ(lines.size(), 3u) << c.withPath;
        EXPECT_EQ(lines[1], c.withPath);
        EXPECT_EQ(lines[2], c.againstPath);
        EXPECT_EQ(LatestMeasurement()->along_path_measured, 1);
    }
}

TEST_F(MeasureTextTest, AlongAnOpenPathOneLine) {
    AddPath(Layer(), {Anchor(100, 100), Anchor(200, 100), Anchor(200, 200)});
    g->settings.annot_fields = kFieldAlongPath;
    StartAt({200, 150});
    // From (200, 150) the path goes 50 pt back to the corner and 75 pt on to (125, 100). An open
    // path offers one way between two points, so there is one line, and it has no sign although
    // the end lies before the start.
    EXPECT_EQ(LiveReadoutAt({125, 100}), std::vector<std::string>{"DP: 125 pt"});
    EXPECT_EQ(LiveReadoutAt({200, 100}), std::vector<std::string>{"DP: 50 pt"}); // an anchor
}

TEST_F(MeasureTextTest, BackAtTheStartTheDistanceAlongIsZero) {
    AddSquare();
    g->settings.annot_fields = kFieldAlongPath;
    StartAt({150, 100});
    // A closed path would otherwise give two ways, 0 and 400 pt; with the end on the start they
    // collapse into a single zero.
    EXPECT_EQ(LiveReadoutAt({150, 100}), std::vector<std::string>{"DP: 0 pt"});
}

TEST_F(MeasureTextTest, NoAlongPathLineOffThePathConstrainedOrRebuilt) {
    AddSquare();
    g->settings.annot_fields = kFieldAlongPath | kFieldDistance;
    StartAt({150, 100});
    ASSERT_EQ(LiveReadoutAt({200, 150}).size(), 3u);

    EXPECT_EQ(LiveReadoutAt({300, 300}).size(), 1u); // nothing under the cursor
    // The flag must fall together with the lines, or it would go on describing the earlier build.
    EXPECT_EQ(LatestMeasurement()->along_path_measured, 0);

    LiveReadoutAt({200, 150});
    Measurement* live = LatestMeasurement();
    ASSERT_EQ(live->along_path_measured, 1);
    // Set by hand while the cursor still lies on the path, so the constraint is the one thing that
    // can take the lines away.
    live->end_constrained = 1;
    BuildMeasureText(g->settings.annot_fields, &live->text, 3, 0, live->start, live->end, 1);
    EXPECT_EQ(live->text.count, 1);
    EXPECT_EQ(live->along_path_measured, 0);

    live->end_constrained = 0;
    // Brings the along-path lines back first, so that their loss below is due to the rebuild
    // alone. What remains is the straight distance from (150, 100) to (200, 150), the root of 50²
    // + 50² = 70.711.
    LiveReadoutAt({200, 150});
    ASSERT_EQ(live->along_path_measured, 1);
    BuildMeasureText(g->settings.annot_fields, &live->text, 3, 0, live->start, live->end, 0);
    EXPECT_EQ(Lines(live->text), std::vector<std::string>{"70.711 pt"});
}

TEST_F(MeasureTextTest, AnotherPathUnderTheEndMeasuresNothingAlong) {
    AddSquare();
    AddPath(Layer(), {Anchor(300, 100), Anchor(300, 300)});
    g->settings.annot_fields = kFieldAlongPath;
    StartAt({150, 100});
    // The end does snap to a path, but not to the one the measure started on. With no other field
    // chosen the text is empty.
    EXPECT_TRUE(LiveReadoutAt({300, 200}).empty());
}

} // namespace
