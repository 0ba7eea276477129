/*
 * Checks the curvature of a cubic segment and the choice of a direction icon for an angle.
 * CurvatureAt answers in three ways: it returns the radius, or a code of 0 or -1 for degenerate
 * segments, writes the tangent in degrees through a pointer, and leaves the curve point and centre
 * in the module globals. The fixture therefore fills those globals with known values before a
 * test, so that both a write and the lack of one can be seen. The icon tests need no globals and
 * run without the fixture.
 */
#include "geometry/bezier.h"
#include "tests/support/module_globals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gw::test::ModuleGlobals;

// p0 and p3 are the ends, p1 and p2 the handles. A handle equal to its end is a retracted one.
struct Segment {
    RealPoint p0, p1, p2, p3;
};

float Curvature(const Segment& s, float t, float* tangent) {
    return CurvatureAt(s.p0.x, s.p0.y, s.p1.x, s.p1.y, s.p2.x, s.p2.y, s.p3.x, s.p3.y, t, tangent);
}

// Gives -180 to 180, counted from the x axis towards positive y; (10, 5) gives about 26.57.
float Degrees(float dx, float dy) {
    return std::atan2(dy, dx) * 180.0f / float(M_PI);
}

class CurvatureAtTest : public testing::Test {
  protected:
    // A centre left from an earlier positive radius; the degenerate cases must keep it.
    void SetUp() override {
        g->curvePoint = {-7, -7};
        g->curveCentre = {-9, -9};
    }
    // Exact comparison is right here: small whole numbers are exact in float, and the values must
    // not have been written at all.
    void ExpectCurveOutputsUntouched() {
        EXPECT_EQ(g->curvePoint.x, -7);
        EXPECT_EQ(g->curvePoint.y, -7);
        EXPECT_EQ(g->curveCentre.x, -9);
        EXPECT_EQ(g->curveCentre.y, -9);
    }
    ModuleGlobals g;
};

TEST_F(CurvatureAtTest, DegenerateSegmentsGiveTheirCodeAndAChordTangent) {
    // The code -1 stands for a straight segment, 0 for a retracted handle at the end where t lies.
    // In the latter case the tangent points to the next distinct point: from (0, 0) to (10, 10) is
    // 45 degrees.
    const struct {
        const char* what;
        Segment segment;
        float t;
        float radius;
        float tangent; // degrees
    } cases[] = {
        {"straight, both handles retracted, t 0",
         {{0, 0}, {0, 0}, {10, 5}, {10, 5}},
         0,
         -1,
         Degrees(10, 5)},
        {"straight, both handles retracted, t 0.4",
         {{0, 0}, {0, 0}, {10, 5}, {10, 5}},
         0.4f,
         -1,
         Degrees(10, 5)},
        {"straight, both handles retracted, t 1",
         {{0, 0}, {0, 0}, {10, 5}, {10, 5}},
         1,
         -1,
         Degrees(10, 5)},
        {"straight with handles along the line", {{0, 0}, {3, 0}, {7, 0}, {10, 0}}, 0.5f, -1, 0},
        {"retracted out handle at t 0", {{0, 0}, {0, 0}, {10, 10}, {20, 0}}, 0, 0, 45},
        {"retracted in handle at t 1", {{0, 0}, {10, 10}, {20, 0}, {20, 0}}, 1, 0, -45},
    };
    for (const auto& c : cases) {
        // No angle comes out as 999, so a tangent that was never written fails.
        float tangent = 999;
        EXPECT_EQ(Curvature(c.segment, c.t, &tangent), c.radius) << c.what;
        EXPECT_NEAR(tangent, c.tangent, 1e-4) << c.what;
        ExpectCurveOutputsUntouched();
    }
}

TEST_F(CurvatureAtTest, QuarterCircleHasItsRadiusAndCentre) {
    const float r = 100;
    // About 0.5523, the usual handle length for a quarter circle. It puts the middle of the cubic
    // on the circle: r * (4 + 3k) / 8 = 0.7071 r in both x and y.
    const float k = 4 * (std::sqrt(2.0f) - 1) / 3;
    const Segment arc{{r, 0}, {r, k * r}, {k * r, r}, {0, r}};
    const struct {
        float t;
        float tangent;
    } cases[] = {{0, 90}, {0.5f, 135}, {1, 180}};
    for (const auto& c : cases) {
        float tangent = 0;
        const float radius = Curvature(arc, c.t, &tangent);
        // The cubic only approximates the circle: its curvature is about 2% off at the ends.
        EXPECT_NEAR(radius, r, 0.03f * r) << "t " << c.t;
        EXPECT_NEAR(tangent, c.tangent, 0.01f) << "t " << c.t;
        EXPECT_NEAR(g->curveCentre.x, 0, 0.03f * r) << "t " << c.t;
        EXPECT_NEAR(g->curveCentre.y, 0, 0.03f * r) << "t " << c.t;
        // The point is held to 0.1%, far closer than radius and centre, because the cubic's
        // position follows the circle much better than its curvature does.
        EXPECT_NEAR(std::hypot(g->curvePoint.x, g->curvePoint.y), r, 0.001f * r) << "t " << c.t;
    }
}

TEST_F(CurvatureAtTest, CentreLiesOnTheInsideOfTheBend) {
    // The same arc walked the other way bends the other way round.
    const float r = 50;
    const float k = 4 * (std::sqrt(2.0f) - 1) / 3;
    const Segment clockwise{{0, r}, {k * r, r}, {r, k * r}, {r, 0}};
    float tangent = 0;
    // The radius is positive for either direction of travel; the side of the bend shows in the
    // centre alone.
    EXPECT_GT(Curvature(clockwise, 0.5f, &tangent), 0);
    EXPECT_NEAR(tangent, -45, 0.01f);
    EXPECT_NEAR(g->curveCentre.x, 0, 0.03f * r);
    EXPECT_NEAR(g->curveCentre.y, 0, 0.03f * r);
}

TEST(DirectionIconIndex, PicksTheIconOfTheNearestTenDegrees) {
    // Index i stands for 10 * i - 180 degrees, and halves go up: 4.9 gives 18, 5 gives 19, -5
    // gives 18. Angles wrap round, so 175 gives 0 and -200 gives 34. Values that are not finite
    // get 18, as 0 degrees does.
    const struct {
        float angle;
        int32_t index;
    } cases[] = {
        {0, 18},   {-180, 0},  {180, 0},   {175, 0},  {174.9f, 35}, {90, 27},
        {-90, 9},  {4.9f, 18}, {5, 19},    {-5, 18},  {-5.1f, 17},  {-175.1f, 0},
        {-175, 1}, {540, 0},   {-200, 34}, {400, 22}, {NAN, 18},    {INFINITY, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectionIconIndex(c.angle), c.index) << "angle " << c.angle;
}

TEST(DirectionIconIndex, EveryAngleGetsAnIconWithinFiveDegrees) {
    // Steps of 0.25 are exact in float, so the loop really hits the limits at 5, 15 and so on, and
    // 180 itself.
    for (float angle = -180; angle <= 180; angle += 0.25f) {
        const int32_t index = DirectionIconIndex(angle);
        ASSERT_GE(index, 0) << angle;
        ASSERT_LT(index, kDirectionIconCount) << angle;
        float off = std::fabs(float(10 * index - 180) - angle);
        // Takes the shorter way round: 180 gets index 0, which is -180, and the difference of 360
        // becomes 0.
        off = std::fmin(off, 360 - off);
        EXPECT_LE(off, 5.0f) << "angle " << angle << " index " << index;
    }
}

} // namespace
