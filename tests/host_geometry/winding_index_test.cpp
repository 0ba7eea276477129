#include "host/geometry/winding_index.h"

#include <gtest/gtest.h>

#include <2geom/bezier-curve.h>

#include <cmath>
#include <numbers>
#include <random>

namespace gw::geometry {
namespace {

// A closed outline of `corners` cubics that winds round (0, 0) `turns` times, its radius
// rippling, so it crosses itself when it winds more than once. `lastSideStraight` leaves the last
// side to the path's closing line, as an open path's fill has it.
Geom::Path rippledOutline(int corners, int turns, double radius, bool lastSideStraight = false) {
    auto at = [&](int i) {
        double const a = 2 * std::numbers::pi * turns * i / corners;
        double const r = radius * (1 + 0.2 * std::sin(7.0 * i * 2 * std::numbers::pi / corners));
        return Geom::Point(r * std::cos(a), r * std::sin(a));
    };
    Geom::Path path(at(0));
    for (int i = 0; i < (lastSideStraight ? corners - 1 : corners); ++i) {
        Geom::Point const from = at(i), to = at(i + 1), bulge = Geom::rot90(to - from) * 0.3;
        path.appendNew<Geom::CubicBezier>(from + (to - from) / 3 + bulge,
                                          from + (to - from) * 2 / 3 - bulge, to);
    }
    path.close(true);
    return path;
}

// Whatever the outlines, the index answers what lib2geom's own winding numbers do: at random
// points, at the outlines' corners' neighbourhoods and on the chords the runs are closed with.
TEST(WindingIndex, AgreesWithTheOutlinesOwnWindingNumbers) {
    Geom::PathVector outlines;
    for (Geom::Path const& outline :
         {rippledOutline(500, 3, 100), rippledOutline(10, 1, 40), rippledOutline(2000, 1, 130),
          rippledOutline(300, 2, 90, true)})
        outlines.push_back(outline);
    WindingIndex const index(outlines);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-170, 170), nudge(-1e-3, 1e-3);
    std::vector<Geom::Point> probes;
    for (int k = 0; k < 3000; ++k)
        probes.push_back({coordinate(random), coordinate(random)});
    for (Geom::Path const& outline : outlines)
        for (std::size_t k = 0; k < outline.size(); k += 7) {
            Geom::Point const corner = outline[k].initialPoint();
            probes.push_back(corner + Geom::Point(nudge(random), nudge(random)));
            // On the straight line between corners some way apart, where chords lie.
            probes.push_back(
                Geom::lerp(0.5, corner, outline[(k + 45) % outline.size()].finalPoint()));
        }
    int differing = 0;
    for (Geom::Point const p : probes)
        if (index.at(p) != outlines.winding(p)) ++differing;
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace gw::geometry
