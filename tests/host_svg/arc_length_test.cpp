// Arcs, circles and ellipses become cubics exactly as long as the curves they stand for.
#include "host/svg/svg_geometry.h"
#include "svg_test_support.h"

#include <2geom/bezier-curve.h>

#include <cmath>
#include <limits>

namespace gw::svg {
namespace {

// lib2geom's own length, subdividing to well below the tolerance asked for here.
double lengthOf(const Geom::Point start, const std::vector<Cubic>& cubics) {
    double total = 0;
    Geom::Point from = start;
    for (const Cubic& c : cubics) {
        total += Geom::CubicBezier(from, c.c1, c.c2, c.end).length(1e-14);
        from = c.end;
    }
    return total;
}

TEST(SvgArcLength, ArcsMeasureAsTheirEllipses) {
    struct Case {
        const char* what;
        double rx, ry, rotation;
        bool large, sweep;
        Geom::Point from, to;
        double exact;
    } cases[] = {
        {"quarter circle r 100", 100, 100, 0, false, true, {100, 0}, {0, 100}, M_PI / 2 * 100},
        {"half circle r 0.01", 0.01, 0.01, 0, false, true, {0.01, 0}, {-0.01, 0}, M_PI * 0.01},
        {"three quarters of r 5000",
         5000,
         5000,
         0,
         true,
         true,
         {5000, 0},
         {0, -5000},
         1.5 * M_PI * 5000},
        // x = 3 cos t, y = sin t from t = 0 to 3π/4: 3·(E(e, π/2) − E(e, −π/4)), e² = 8/9.
        {"ellipse 3:1, three eighths",
         3,
         1,
         0,
         false,
         true,
         {3, 0},
         {3 * std::cos(3 * M_PI / 4), std::sin(3 * M_PI / 4)},
         3 * (std::comp_ellint_2(std::sqrt(8.0 / 9)) -
              std::ellint_2(std::sqrt(8.0 / 9), -M_PI / 4))},
        {"ellipse 20:1 quarter, turned", 20, 1, M_PI / 6, false, true,
         Geom::Point(20, 0) * Geom::Rotate(M_PI / 6), Geom::Point(0, 1) * Geom::Rotate(M_PI / 6),
         20 * std::comp_ellint_2(std::sqrt(1 - 1.0 / 400))},
    };
    for (const Case& c : cases) {
        const Geom::EllipticalArc arc(c.from, Geom::Point(c.rx, c.ry), c.rotation, c.large, c.sweep,
                                      c.to);
        const auto cubics = arcToCubics(arc);
        EXPECT_NEAR(lengthOf(c.from, cubics) / c.exact, 1, 1e-9) << c.what;
        EXPECT_EQ(cubics.back().end, c.to) << c.what;
    }
}

// An arc of radii that are no number has no sweep to count pieces by: one piece, whose points
// the reader then refuses, never a cast of NaN to an int.
TEST(SvgArcLength, ArcsWithoutASweepGiveOnePiece) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Geom::EllipticalArc arc({0, 0}, {nan, nan}, 0, false, true, {1, 0});
    ASSERT_TRUE(std::isnan(arc.sweepAngle()));
    EXPECT_EQ(arcToCubics(arc).size(), 1u);
}

// A circle keeps its four quadrant points as anchors, and its length is 2πr within what
// single-precision anchors hold.
TEST(SvgArcLength, CircleKeepsQuadrantAnchorsAndMeasures2PiR) {
    auto document = testing::load(testing::drawing(R"(<circle id="c" cx="50" cy="50" r="40"/>)"));
    ASSERT_TRUE(document);
    const doc::Art* circle = testing::byId(*document, "c");
    ASSERT_EQ(circle->anchors().size(), 4u);
    double length = 0;
    const auto& a = circle->anchors();
    for (std::size_t i = 0; i < 4; ++i) {
        const doc::Anchor& p = a[i];
        const doc::Anchor& q = a[(i + 1) % 4];
        const Geom::Point centre(50, 50);
        EXPECT_NEAR(Geom::L2(Geom::Point(p.point.x, p.point.y) - centre), 40, 1e-5);
        EXPECT_TRUE(p.point.x == 50 || p.point.y == 50) << i;
        length += Geom::CubicBezier({p.point.x, p.point.y}, {p.out.x, p.out.y}, {q.in.x, q.in.y},
                                    {q.point.x, q.point.y})
                      .length(1e-12);
    }
    EXPECT_NEAR(length / (2 * M_PI * 40), 1, 1e-7);
}

} // namespace
} // namespace gw::svg
