#pragma once

// Cubics of three kinds at two sizes, and their reference lengths, built once per run.

#include "host/geometry/bezier.h"
#include "tests/host_geometry/reference_geometry.h"

#include <2geom/affine.h>
#include <2geom/transforms.h>

#include <array>
#include <random>
#include <vector>

namespace gw::bench {

using geometry::Cubic;

enum class CurveKind { Smooth = 0, Random = 1, NearCusp = 2 };
inline constexpr const char* kKindNames[] = {"smooth", "random", "near-cusp"};
inline constexpr int kCurvesPerSet = 256;

struct CurveSet {
    std::vector<Cubic> cubics;
    std::vector<double> referenceLengths;
};

inline Cubic makeCubic(CurveKind kind, double size, std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0, 1), turn(0, 2 * M_PI);
    Cubic c;
    switch (kind) {
    case CurveKind::Smooth: // a gentle arc: handles near a third of the chord
        c = {Geom::Point(0, 0), Geom::Point(size / 3, size * (unit(rng) - 0.5) * 0.5),
             Geom::Point(2 * size / 3, size * (unit(rng) - 0.5) * 0.5), Geom::Point(size, 0)};
        break;
    case CurveKind::Random:
        for (Geom::Point& p : c)
            p = Geom::Point(unit(rng), unit(rng)) * size;
        break;
    case CurveKind::NearCusp: // a true cusp at t = 0.5, its third control point nudged
        c = {Geom::Point(0, 0), Geom::Point(size, size), Geom::Point(0, size),
             Geom::Point(size, 0)};
        c[2] += Geom::Point(unit(rng) - 0.5, unit(rng) - 0.5) * size * 2e-3;
        break;
    }
    Geom::Affine const place = Geom::Rotate(turn(rng)) * Geom::Translate(unit(rng) * 500, 0);
    for (Geom::Point& p : c)
        p *= place;
    return c;
}

inline CurveSet const& curveSet(CurveKind kind, double size) {
    static std::array<std::array<CurveSet, 2>, 3> sets;
    CurveSet& set = sets[static_cast<int>(kind)][size > 100 ? 1 : 0];
    if (set.cubics.empty()) {
        std::mt19937 rng(static_cast<unsigned>(kind) * 7919u + static_cast<unsigned>(size));
        for (int i = 0; i < kCurvesPerSet; ++i) {
            set.cubics.push_back(makeCubic(kind, size, rng));
            set.referenceLengths.push_back(geometry::reference::length(set.cubics.back()));
        }
    }
    return set;
}

} // namespace gw::bench
