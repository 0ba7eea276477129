#pragma once

// Slow, independent references the fast geometry is checked against (tests and bench).

#include "host/geometry/bezier.h"

#include <cmath>

namespace gw::geometry::reference {

struct LongPoint {
    long double x, y;
};

inline LongPoint evaluate(Cubic const& c, long double t) {
    long double const u = 1 - t;
    long double const w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * c[0].x() + w1 * c[1].x() + w2 * c[2].x() + w3 * c[3].x(),
            w0 * c[0].y() + w1 * c[1].y() + w2 * c[2].y() + w3 * c[3].y()};
}

inline long double speed(Cubic const& c, long double t) {
    long double const u = 1 - t;
    long double const w0 = 3 * u * u, w1 = 6 * u * t, w2 = 3 * t * t;
    long double const dx =
        w0 * (c[1].x() - c[0].x()) + w1 * (c[2].x() - c[1].x()) + w2 * (c[3].x() - c[2].x());
    long double const dy =
        w0 * (c[1].y() - c[0].y()) + w1 * (c[2].y() - c[1].y()) + w2 * (c[3].y() - c[2].y());
    return std::sqrt(dx * dx + dy * dy);
}

// Adaptive Simpson in extended precision: a different method from the one under test.
inline long double simpson(Cubic const& c, long double a, long double b, long double fa,
                           long double fm, long double fb, long double whole, long double tol,
                           int depth) {
    long double const m = (a + b) / 2, lm = (a + m) / 2, rm = (m + b) / 2;
    long double const flm = speed(c, lm), frm = speed(c, rm);
    long double const left = (m - a) / 6 * (fa + 4 * flm + fm);
    long double const right = (b - m) / 6 * (fm + 4 * frm + fb);
    long double const delta = left + right - whole;
    if (depth <= 0 || std::fabs(delta) <= 15 * tol) return left + right + delta / 15;
    return simpson(c, a, m, fa, flm, fm, left, tol / 2, depth - 1) +
           simpson(c, m, b, fm, frm, fb, right, tol / 2, depth - 1);
}

// Golden-section search for the least of a unimodal function on [lo, hi], in extended precision.
template <class F> long double goldenMinimum(F f, long double lo, long double hi) {
    long double const ratio = (std::sqrt(5.0L) - 1) / 2;
    for (int i = 0; i < 200 && hi - lo > 1e-18L; ++i) {
        long double const m1 = hi - ratio * (hi - lo), m2 = lo + ratio * (hi - lo);
        if (f(m1) < f(m2))
            hi = m2;
        else
            lo = m1;
    }
    return (lo + hi) / 2;
}

// The speed's local minima (cusps among them), found by sampling and refined by golden section:
// Simpson's estimate, too, can miss a kink inside an interval, so pieces end at them.
inline int speedMinima(Cubic const& c, long double t[8]) {
    constexpr int kSamples = 512;
    int found = 0;
    long double before = speed(c, 0), here = speed(c, 1.0L / kSamples);
    for (int i = 1; i < kSamples && found < 8; ++i) {
        long double const after = speed(c, (i + 1.0L) / kSamples);
        if (here < before && here <= after)
            t[found++] = goldenMinimum([&](long double s) { return speed(c, s); },
                                       (i - 1.0L) / kSamples, (i + 1.0L) / kSamples);
        before = here, here = after;
    }
    return found;
}

inline double length(Cubic const& c) {
    long double ends[10] = {0};
    int const minima = speedMinima(c, ends + 1);
    ends[minima + 1] = 1;
    // Each piece starts from 16 parts so that no feature hides between the first samples.
    long double total = 0;
    for (int piece = 0; piece <= minima; ++piece) {
        long double const from = ends[piece], width = ends[piece + 1] - from;
        for (int i = 0; i < 16; ++i) {
            long double const a = from + width * i / 16, b = from + width * (i + 1) / 16;
            long double const m = (a + b) / 2;
            long double const fa = speed(c, a), fm = speed(c, m), fb = speed(c, b);
            total += simpson(c, a, b, fa, fm, fb, (b - a) / 6 * (fa + 4 * fm + fb), 1e-10L, 40);
        }
    }
    return static_cast<double>(total);
}

inline long double distanceTo(Cubic const& c, long double t, Geom::Point p) {
    LongPoint const q = evaluate(c, t);
    return std::hypot(q.x - p.x(), q.y - p.y());
}

// Dense sampling, then golden-section refinement around the best sample.
inline double nearestDistance(Cubic const& c, Geom::Point p, int samples = 20000) {
    long double bestT = 0, best = distanceTo(c, 0, p);
    for (int i = 1; i <= samples; ++i) {
        long double const t = static_cast<long double>(i) / samples;
        long double const d = distanceTo(c, t, p);
        if (d < best) best = d, bestT = t;
    }
    long double const refined = goldenMinimum([&](long double t) { return distanceTo(c, t, p); },
                                              std::fmax(0.0L, bestT - 1.0L / samples),
                                              std::fmin(1.0L, bestT + 1.0L / samples));
    return static_cast<double>(std::fmin(best, distanceTo(c, refined, p)));
}

} // namespace gw::geometry::reference
