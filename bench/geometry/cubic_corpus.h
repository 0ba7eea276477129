#pragma once

// Cubics of eight kinds at five sizes, the hard ones for a length estimate among them, and their
// reference lengths in extended precision. Each set is made from its own seed, so any share of
// it is the same curves whoever builds it (the tests take the first few of the hardest kinds).

#include "host/geometry/bezier.h"
#include "tests/host_geometry/reference_geometry.h"

#include <2geom/affine.h>
#include <2geom/rect.h>
#include <2geom/transforms.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace gw::bench {

using geometry::Cubic;

enum class CurveKind {
    Smooth,       // a gentle arc: handles near a third of the chord
    Random,       // four random control points: loops and inflections included
    NearCusp,     // a cusp with one control point nudged by 0.1 % of the size
    Cusp,         // a true cusp anywhere along the curve: the speed reaches zero inside
    BackTracking, // all four points on one line, out of order: the curve turns back on itself
    TinyHandles,  // handles a ten-thousandth of the chord: the speed nearly vanishes at the ends
    SCurve,       // handles on opposite sides of the chord: one inflection
    Loop,         // the curve crosses itself
};
inline constexpr int kKindCount = 8;
inline constexpr const char* kKindNames[kKindCount] = {
    "smooth", "random", "near-cusp", "cusp", "back-tracking", "tiny-handles", "s-curve", "loop"};
inline constexpr std::array<double, 5> kSizes = {1, 10, 100, 1000, 10000};
inline constexpr int kCurvesPerSet = 3000; // 8 kinds × 5 sizes × 3000 = 120,000 cubics

namespace corpus {

using Unit = std::uniform_real_distribution<double>;

// A cubic with a cusp at t: from random P0, P1, P3, the P2 that makes the derivative vanish there.
inline Cubic cuspAt(double t, std::mt19937& rng) {
    Unit unit(0, 1);
    Geom::Point const p0(0, 0), p1(unit(rng), unit(rng)), p3(1, unit(rng) - 0.5);
    double const u = 1 - t;
    // u²(P1 − P0) + 2ut(P2 − P1) + t²(P3 − P2) = 0, solved for P2.
    Geom::Point const p2 = (2 * u * t * p1 + t * t * p3 - u * u * (p1 - p0)) / (2 * u * t - t * t);
    return {p0, p1, p2, p3};
}

inline Cubic rawCubic(CurveKind kind, std::mt19937& rng) {
    Unit unit(0, 1), signedUnit(-1, 1);
    switch (kind) {
    case CurveKind::Smooth:
        return {Geom::Point(0, 0), Geom::Point(1.0 / 3, 0.25 * signedUnit(rng)),
                Geom::Point(2.0 / 3, 0.25 * signedUnit(rng)), Geom::Point(1, 0)};
    case CurveKind::Random:
        return {Geom::Point(unit(rng), unit(rng)), Geom::Point(unit(rng), unit(rng)),
                Geom::Point(unit(rng), unit(rng)), Geom::Point(unit(rng), unit(rng))};
    case CurveKind::NearCusp: {
        Cubic c = cuspAt(0.15 + 0.45 * unit(rng), rng);
        c[2] += Geom::Point(signedUnit(rng), signedUnit(rng)) * 1e-3 * Geom::distance(c[0], c[3]);
        return c;
    }
    case CurveKind::Cusp:
        return cuspAt(0.15 + 0.45 * unit(rng), rng);
    case CurveKind::BackTracking:
        return {Geom::Point(unit(rng), 0), Geom::Point(unit(rng), 0), Geom::Point(unit(rng), 0),
                Geom::Point(unit(rng), 0)};
    case CurveKind::TinyHandles: {
        Geom::Point const p0(0, 0), p3(1, 0.5 * signedUnit(rng));
        return {p0, p0 + Geom::Point(signedUnit(rng), signedUnit(rng)) * 1e-4,
                p3 + Geom::Point(signedUnit(rng), signedUnit(rng)) * 1e-4, p3};
    }
    case CurveKind::SCurve:
        return {Geom::Point(0, 0), Geom::Point(0.2 + 0.8 * unit(rng), 0.2 + 0.8 * unit(rng)),
                Geom::Point(0.8 * unit(rng), -0.2 - 0.8 * unit(rng)), Geom::Point(1, 0)};
    case CurveKind::Loop:
        return {Geom::Point(0, 0), Geom::Point(0.8 + 0.4 * unit(rng), 0.6 + 0.4 * unit(rng)),
                Geom::Point(-0.6 + 0.4 * unit(rng), 0.6 + 0.4 * unit(rng)),
                Geom::Point(0.1 + 0.4 * unit(rng), 0)};
    }
    return {};
}

// Scaled so that the control points span `size`, then turned and moved somewhere on a page.
inline Cubic placed(Cubic c, double size, std::mt19937& rng) {
    Unit unit(0, 1);
    Geom::Rect box(c[0], c[0]);
    for (Geom::Point const& p : c)
        box.expandTo(p);
    double const span = std::max(box.width(), box.height());
    Geom::Affine const place = Geom::Translate(-box.midpoint()) * Geom::Scale(size / span) *
                               Geom::Rotate(2 * M_PI * unit(rng)) *
                               Geom::Translate(unit(rng) * 500, unit(rng) * 500);
    for (Geom::Point& p : c)
        p *= place;
    return c;
}

} // namespace corpus

struct CurveSet {
    std::vector<Cubic> cubics;
    std::vector<double> referenceLengths;
};

// The first `count` curves of a set, with their references.
inline CurveSet makeCurveSet(CurveKind kind, double size, int count) {
    std::mt19937 rng(static_cast<unsigned>(kind) * 7919u + static_cast<unsigned>(size));
    CurveSet set;
    for (int i = 0; i < count; ++i) {
        set.cubics.push_back(corpus::placed(corpus::rawCubic(kind, rng), size, rng));
        set.referenceLengths.push_back(geometry::reference::length(set.cubics.back()));
    }
    return set;
}

// The whole set, built once per run.
inline CurveSet const& curveSet(CurveKind kind, double size) {
    static std::array<std::array<CurveSet, kSizes.size()>, kKindCount> sets;
    std::size_t const sizeIndex =
        static_cast<std::size_t>(std::find(kSizes.begin(), kSizes.end(), size) - kSizes.begin());
    CurveSet& set = sets[static_cast<std::size_t>(kind)][sizeIndex];
    if (set.cubics.empty()) set = makeCurveSet(kind, size, kCurvesPerSet);
    return set;
}

} // namespace gw::bench
