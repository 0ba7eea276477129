#include "geometry/measure_line.h"
#include "module_globals.h"

#include <gtest/gtest.h>

namespace {

using gw::test::ModuleGlobals;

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

class LabelPositionTest : public testing::Test {
  protected:
    void Measure(RealPoint start, RealPoint end) {
        g->measure_count = 1;
        g->measurements[0].start = start;
        g->measurements[0].end = end;
    }
    RealPoint Position(float fontSize) {
        RealPoint position{-1, -1};
        LabelPosition(0, fontSize, &bounds, &position);
        return position;
    }
    ModuleGlobals g;
    // 40 wide, 12 high: with a 10 pt font, W = 40 and H = 12 - 5 = 7.
    const RealRect bounds{0, 12, 40, 0};
};

TEST_F(LabelPositionTest, CentredAboveAHorizontalLine) {
    g->settings.annot_pos = 1;
    Measure({0, 0}, {100, 0});
    // The 0.01 that stands in for a zero height leaves the label a hair off the exact place.
    ExpectPoint(Position(10), {50 - 20, 7}, "centred", 0.01f);
}

TEST_F(LabelPositionTest, RightOfTheMiddleOfAVerticalLine) {
    g->settings.annot_pos = 1;
    Measure({0, 0}, {0, 100});
    ExpectPoint(Position(10), {6.25f, 50 + 3.5f - 6.25f}, "beside");
}

TEST_F(LabelPositionTest, EndpointPlacementIgnoresTheDirection) {
    g->settings.annot_pos = 0;
    const RealPoint starts[] = {{0, 0}, {200, 0}, {100, 300}, {100, 100}};
    for (RealPoint start : starts) {
        Measure(start, {100, 100});
        ExpectPoint(Position(10), {110, 107}, "one font size right of the end");
    }
}

TEST_F(LabelPositionTest, ZeroLengthMeasureCentresOnItsEnd) {
    g->settings.annot_pos = 2;
    Measure({30, 40}, {30, 40});
    ExpectPoint(Position(10), {10, 47}, "centred on the end");
}

} // namespace
