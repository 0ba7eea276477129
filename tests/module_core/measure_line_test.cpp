/*
 * Checks the geometry of a drawn measurement line: the anchors of the arrowheads at its two ends
 * and the place of its label. The arrowhead tests pass plain points to ArrowheadAnchors and
 * compare fixed coordinates first, then symmetry and shape in other directions. The label tests go
 * through the module globals: the fixture writes a measurement into slot 0 and asks LabelPosition
 * about index 0, so setting and measurement must be in place before Position is called.
 */
#include "geometry/measure_line.h"
#include "tests/support/module_globals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gw::test::ModuleGlobals;

// Both are offsets from the arrow tip, x along the line towards its other end and y across it. On
// a horizontal line a tip at (0, 0) has a wing at (7.5, 1.5), and a tip at (100, 0) has one at
// (92.5, 1.5).
constexpr RealPoint kWing{7.5f, 1.5f};
constexpr RealPoint kControl{4.75f, 0.25f};

void ExpectPoint(RealPoint actual, RealPoint expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST(ArrowheadAnchors, HorizontalMeasureGetsBarbsAtBothEnds) {
    AnchorRecord startArrow[3];
    AnchorRecord endArrow[3];
    ArrowheadAnchors({0, 0}, {100, 0}, kWing, kControl, startArrow, endArrow);

    // The three anchors are wing, tip, other wing. A wing has a real handle on the side that faces
    // the tip, here (4.75, 0.25), and a retracted one on the outer side; both handles of the tip
    // are retracted, which keeps it sharp.
    ExpectPoint(startArrow[0].p, {7.5f, 1.5f}, "start wing");
    ExpectPoint(startArrow[0].in, {7.5f, 1.5f}, "start wing in");
    ExpectPoint(startArrow[0].out, {4.75f, 0.25f}, "start wing out");
    ExpectPoint(startArrow[1].p, {0, 0}, "start tip");
    ExpectPoint(startArrow[1].in, {0, 0}, "start tip in");
    ExpectPoint(startArrow[1].out, {0, 0}, "start tip out");
    ExpectPoint(startArrow[2].p, {7.5f, -1.5f}, "start other wing");
    ExpectPoint(startArrow[2].in, {4.75f, -0.25f}, "start other wing in");
    ExpectPoint(startArrow[2].out, {7.5f, -1.5f}, "start other wing out");

    ExpectPoint(endArrow[0].p, {92.5f, 1.5f}, "end wing");
    ExpectPoint(endArrow[0].out, {95.25f, 0.25f}, "end wing out");
    ExpectPoint(endArrow[1].p, {100, 0}, "end tip");
    ExpectPoint(endArrow[2].p, {92.5f, -1.5f}, "end other wing");
    ExpectPoint(endArrow[2].in, {95.25f, -0.25f}, "end other wing in");
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(startArrow[i].corner, 0) << i;
        EXPECT_NE(endArrow[i].corner, 0) << i;
    }
}

TEST(ArrowheadAnchors, EndArrowIsTheStartArrowTurnedAboutTheMiddle) {
    const struct {
        RealPoint start, end;
    } cases[] = {
        {{0, 0}, {100, 0}},  {{10, 20}, {60, 70}},     {{0, 0}, {0, -40}},
        {{-5, 3}, {-80, 9}}, {{300, 200}, {290, 100}}, {{1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        AnchorRecord s[3];
        AnchorRecord e[3];
        ArrowheadAnchors(c.start, c.end, kWing, kControl, s, e);
        // A half turn about the middle maps p to start + end - p. For (10, 20) to (60, 70) the sum
        // is (70, 90), so the start tip (10, 20) lands on (60, 70), the end tip.
        const RealPoint twiceMiddle{c.start.x + c.end.x, c.start.y + c.end.y};
        auto turned = [&](RealPoint p) {
            return RealPoint{twiceMiddle.x - p.x, twiceMiddle.y - p.y};
        };
        // Turning swaps the wings, and with them which handle comes in and which goes out.
        for (int i = 0; i < 3; ++i) {
            const AnchorRecord& from = s[i];
            const AnchorRecord& to = e[2 - i];
            ExpectPoint(turned(from.p), to.p, "point");
            ExpectPoint(turned(from.in), to.out, "in becomes out");
            ExpectPoint(turned(from.out), to.in, "out becomes in");
        }
    }
}

// Whatever the direction: the tip on the end point, the wings 7.5 pt along the line from it
// and 3 pt apart across it, pointing back into the measurement.
TEST(ArrowheadAnchors, BarbsKeepTheirShapeInEveryDirection) {
    // No zero vector may be added here, because the unit vector below divides by the length.
    const RealPoint ends[] = {{0, 50}, {-80, 0}, {30, -40}, {-25, -25}, {60, 11}};
    for (RealPoint end : ends) {
        AnchorRecord s[3];
        AnchorRecord e[3];
        ArrowheadAnchors({0, 0}, end, kWing, kControl, s, e);
        const float length = std::hypot(end.x, end.y);
        const RealPoint along{end.x / length, end.y / length};
        // The signed distance of p from the tip in the direction from start to end: positive for
        // the wings of the start arrow, negative for those of the end arrow.
        auto alongOf = [&](RealPoint p, RealPoint tip) {
            return (p.x - tip.x) * along.x + (p.y - tip.y) * along.y;
        };
        ExpectPoint(s[1].p, {0, 0}, "start tip");
        ExpectPoint(e[1].p, end, "end tip");
        EXPECT_NEAR(alongOf(s[0].p, s[1].p), 7.5f, 1e-3f) << end.x << ", " << end.y;
        EXPECT_NEAR(alongOf(s[2].p, s[1].p), 7.5f, 1e-3f);
        EXPECT_NEAR(alongOf(e[0].p, e[1].p), -7.5f, 1e-3f);
        // The wings lie 1.5 to either side of the line, which gives 3 between them.
        EXPECT_NEAR(std::hypot(s[0].p.x - s[2].p.x, s[0].p.y - s[2].p.y), 3.0f, 1e-3f);
        EXPECT_NEAR(std::hypot(e[0].p.x - e[2].p.x, e[0].p.y - e[2].p.y), 3.0f, 1e-3f);
    }
}

class LabelPositionTest : public testing::Test {
  protected:
    void Measure(RealPoint start, RealPoint end) {
        g->measure_count = 1;
        g->measurements[0].start = start;
        g->measurements[0].end = end;
    }
    RealPoint Position(float fontSize) {
        // Starts from a value that no row of the table expects, so an output left unwritten shows
        // up as a mismatch.
        RealPoint position{-1, -1};
        LabelPosition(0, fontSize, &bounds, &position);
        return position;
    }
    ModuleGlobals g;
    // 40 wide, 12 high: with a 10 pt font, W = 40 and H = 12 - 5 = 7.
    const RealRect bounds{0, 12, 40, 0};
};

// With a 10 pt font and the 40 × 12 bounds: W = 40, H = 7.
TEST_F(LabelPositionTest, PlacesTheLabelAsTheSettingSays) {
    // Setting 0 adds the font size in x and H in y to the end point: (100, 100) gives (110, 107).
    // Settings 1 and 2 put the label beside the middle. On the horizontal line x is 50 - 40 / 2 =
    // 30 and y is H; on the vertical one 53.5 is 50 + 7 / 2, lowered by the same 6.25 that moves
    // the label right.
    const struct {
        const char* what;
        int32_t annotPos;
        RealPoint start, end;
        RealPoint expected;
        float tolerance;
    } cases[] = {
        // The 0.01 that stands in for a zero height leaves the label a hair off centre.
        {"centred above a horizontal line", 1, {0, 0}, {100, 0}, {50 - 20, 7}, 0.01f},
        {"the same, measured leftwards", 1, {100, 0}, {0, 0}, {50 - 20, 7}, 0.01f},
        {"right of the middle of a vertical line",
         1,
         {0, 0},
         {0, 100},
         {6.25f, 53.5f - 6.25f},
         1e-3f},
        {"the same, measured downwards", 2, {0, 100}, {0, 0}, {6.25f, 53.5f - 6.25f}, 1e-3f},
        {"a font size right of the end", 0, {0, 0}, {100, 100}, {110, 107}, 1e-3f},
        {"whatever the direction", 0, {200, 0}, {100, 100}, {110, 107}, 1e-3f},
        {"even upwards", 0, {100, 300}, {100, 100}, {110, 107}, 1e-3f},
        {"a zero-length line, centred on its point", 2, {30, 40}, {30, 40}, {10, 47}, 1e-3f},
        {"a zero-length line at the end point", 0, {30, 40}, {30, 40}, {40, 47}, 1e-3f},
    };
    for (const auto& c : cases) {
        g->settings.annot_pos = c.annotPos;
        Measure(c.start, c.end);
        ExpectPoint(Position(10), c.expected, c.what, c.tolerance);
    }
}

// Beside the middle, the label does not depend on which end was measured first, and it stands
// off the line by more as the font grows.
TEST_F(LabelPositionTest, BesideTheMiddleTheDirectionOfMeasuringDoesNotMatter) {
    g->settings.annot_pos = 1;
    const struct {
        RealPoint a, b;
    } lines[] = {{{0, 0}, {100, 60}}, {{10, 90}, {70, 20}}, {{-40, 5}, {35, -80}}};
    for (const auto& line : lines) {
        Measure(line.a, line.b);
        const RealPoint forward = Position(10);
        const RealPoint larger = Position(20);
        Measure(line.b, line.a);
        ExpectPoint(Position(10), forward, "reversed");
        // The bounds are the same for both font sizes, so a shift between the two results comes
        // from the font size alone.
        const float moved = std::hypot(larger.x - forward.x, larger.y - forward.y);
        EXPECT_GT(moved, 1.0f) << line.a.x << ", " << line.a.y;
    }
}

} // namespace
