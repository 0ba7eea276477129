/*
 * Checks the length, splitting and nearest-point search of cubic Bézier curves against separate
 * reference answers and a few lengths known by hand. One table of named curves, from straight
 * lines to cusps and a single point, feeds most of the tests, and the benchmark corpus adds harder
 * curves with lengths computed beforehand. The split test measures its parts with the length
 * function, so a fault in that function can show up there too.
 */
#include "bench/geometry/cubic_corpus.h"
#include "host/geometry/bezier.h"
#include "reference_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gw::geometry {
namespace {

constexpr double kFlatness = 0.01;
constexpr double kQuarter = 0.5522847498307936; // 4(√2 − 1)/3

struct NamedCubic {
    const char* name;
    Cubic cubic;
};

// Some tests pick curves by position: 2 is the quarter circle, 3 the S curve and 8 the single
// point. Inserting or reordering rows above those would silently change what they check.
const NamedCubic kCurves[] = {
    {"straight with handles on the chord", {{{0, 0}, {30, 40}, {60, 80}, {90, 120}}}},
    {"straight with retracted handles", {{{0, 0}, {0, 0}, {1000, 0}, {1000, 0}}}},
    {"quarter circle r 100", {{{100, 0}, {100, 100 * kQuarter}, {100 * kQuarter, 100}, {0, 100}}}},
    {"S curve 1000 pt", {{{0, 0}, {900, 50}, {100, 950}, {1000, 1000}}}},
    {"loop", {{{0, 0}, {300, 300}, {-200, 300}, {100, 0}}}},
    {"cusp", {{{0, 0}, {1000, 1000}, {0, 1000}, {1000, 0}}}},
    {"near cusp", {{{0, 0}, {1000, 1000}, {0.001, 1000}, {1000, 0}}}},
    {"one retracted handle", {{{0, 0}, {0, 0}, {50, 100}, {100, 0}}}},
    {"a single point", {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}},
    {"tiny", {{{0, 0}, {0.001, 0.002}, {0.003, 0}, {0.004, 0.001}}}},
};

TEST(BezierLength, MatchesReferenceWithinFlatness) {
    for (auto const& [name, cubic] : kCurves) {
        EXPECT_NEAR(bezierLength(cubic, kFlatness), reference::length(cubic), kFlatness) << name;
    }
}

// The first curves of the benchmark corpus's hardest kinds: where the speed has a kink or a sharp
// bend inside the curve, and two estimates of a whole interval agree while both are wrong.
TEST(BezierLength, HardestCorpusKindsWithinFlatness) {
    using bench::CurveKind;
    for (CurveKind kind :
         {CurveKind::NearCusp, CurveKind::Cusp, CurveKind::BackTracking, CurveKind::Random}) {
        for (double size : bench::kSizes) {
            // Fifty curves for each kind and size. The reference lengths run parallel to the
            // cubics, so one index serves both.
            bench::CurveSet const set = bench::makeCurveSet(kind, size, 50);
            for (std::size_t i = 0; i < set.cubics.size(); ++i)
                ASSERT_NEAR(bezierLength(set.cubics[i], kFlatness), set.referenceLengths[i],
                            kFlatness)
                    << bench::kKindNames[static_cast<int>(kind)] << " size " << size << " curve "
                    << i;
        }
    }
}

TEST(BezierLength, KnownClosedForms) {
    // Each control point is a 30-40-50 step from the last, so the length is 3 * 50 = 150. The
    // handles lie in order on the chord, which is why the result may be held far tighter than the
    // flatness.
    EXPECT_NEAR(bezierLength(Cubic{{{0, 0}, {30, 40}, {60, 80}, {90, 120}}}, kFlatness), 150, 1e-9);
    // The cubic approximation of a quarter circle is a hair longer than the arc.
    EXPECT_NEAR(bezierLength(kCurves[2].cubic, kFlatness), 50 * M_PI, 0.05);
    // Four equal points must give exactly zero, not merely something below the flatness.
    EXPECT_EQ(bezierLength(kCurves[8].cubic, kFlatness), 0);
}

TEST(BezierLength, UnusableFlatnessOrPointsEndPromptly) {
    // These used to subdivide to the depth limit on every branch: a hang, not an answer.
    Cubic const& curve = kCurves[3].cubic;
    // No error estimate can be below zero or NaN, so these values cannot serve as a stopping rule
    // by themselves. The length must still come out close to the reference.
    for (double flatness : {0.0, -1.0, 1e-300, std::nan("")})
        EXPECT_NEAR(bezierLength(curve, flatness), reference::length(curve), 1e-5) << flatness;
    Cubic broken = curve;
    broken[1] = {std::nan(""), 0};
    EXPECT_TRUE(std::isnan(bezierLength(broken, kFlatness)));
    // An infinite control point may end as infinity or as NaN, depending on how the terms combine,
    // so the check accepts both.
    broken[1] = {HUGE_VAL, 0};
    EXPECT_FALSE(std::isfinite(bezierLength(broken, kFlatness)));
}

TEST(SplitBezier, PartsMeetAtTAndKeepTheCurve) {
    // At 0 the first part shrinks to the start point and at 1 the second part shrinks to the end
    // point; both must still be valid cubics.
    for (double t : {0.0, 0.25, 0.5, 0.9, 1.0}) {
        for (auto const& [name, cubic] : kCurves) {
            auto const [first, second] = splitBezier(cubic, t);
            Geom::Point const at = pointAt(cubic, t);
            EXPECT_EQ(first[0], cubic[0]) << name << " t " << t;
            EXPECT_EQ(second[3], cubic[3]) << name << " t " << t;
            EXPECT_LT(Geom::distance(first[3], at), 1e-9) << name << " t " << t;
            // The shared point must be equal bit for bit, so that joining the parts leaves no gap.
            EXPECT_EQ(first[3], second[0]) << name << " t " << t;
            // The first part at s is the whole at s·t.
            EXPECT_LT(Geom::distance(pointAt(first, 0.5), pointAt(cubic, 0.5 * t)), 1e-9)
                << name << " t " << t;
            // Three lengths, each allowed an error of 1e-6, can differ by 3e-6 in sum, which the
            // 1e-5 here leaves room for.
            EXPECT_NEAR(bezierLength(first, 1e-6) + bezierLength(second, 1e-6),
                        bezierLength(cubic, 1e-6), 1e-5)
                << name << " t " << t;
        }
    }
}

TEST(NearestTime, WithinAMicroPointOfDenseReference) {
    Geom::Point const probes[] = {{50, 50}, {0, 0}, {-100, 40}, {500, 700}, {1000, -3}, {20, 1}};
    for (auto const& [name, cubic] : kCurves) {
        for (Geom::Point const p : probes) {
            double const t = nearestTime(cubic, p);
            EXPECT_GE(t, 0) << name;
            EXPECT_LE(t, 1) << name;
            // Distances are compared, not parameters, because the nearest parameter need not be
            // unique: on the single point every t is equally near, and a loop passes its crossing
            // twice.
            EXPECT_NEAR(Geom::distance(pointAt(cubic, t), p), reference::nearestDistance(cubic, p),
                        1e-6)
                << name << " probe " << p;
        }
    }
}

} // namespace
} // namespace gw::geometry
