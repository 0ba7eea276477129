#include "host/geometry/bezier.h"

#include <2geom/bezier-curve.h>

#include <cmath>
#include <utility>

namespace gw::geometry {
namespace {

// The derivative of a cubic as a quadratic a·t² + b·t + c; its norm is the speed.
struct Velocity {
    Geom::Point a, b, c;

    explicit Velocity(Cubic const& p)
        : a(3.0 * (p[3] - 3.0 * p[2] + 3.0 * p[1] - p[0])), b(6.0 * (p[2] - 2.0 * p[1] + p[0])),
          c(3.0 * (p[1] - p[0])) {}

    double speed(double t) const {
        double const x = (a[Geom::X] * t + b[Geom::X]) * t + c[Geom::X];
        double const y = (a[Geom::Y] * t + b[Geom::Y]) * t + c[Geom::Y];
        return std::sqrt(x * x + y * y);
    }
};

// Gauss–Kronrod 7/15 nodes and weights on [-1, 1] (QUADPACK's qk15). The odd Kronrod nodes are
// the Gauss nodes, so the two estimates share every evaluation.
constexpr double kNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr double kKronrod[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double kGauss[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

struct Estimate {
    double kronrod, error;
};

Estimate integrate(Velocity const& v, double from, double to) {
    double const half = 0.5 * (to - from), mid = 0.5 * (to + from);
    double const centre = v.speed(mid);
    double kronrod = kKronrod[7] * centre, gauss = kGauss[3] * centre;
    for (int i = 0; i < 7; ++i) {
        double const pair = v.speed(mid - half * kNodes[i]) + v.speed(mid + half * kNodes[i]);
        kronrod += kKronrod[i] * pair;
        if (i % 2 == 1) gauss += kGauss[i / 2] * pair;
    }
    return {kronrod * half, std::abs(kronrod - gauss) * half};
}

// Deep enough for a cusp at 1e5 pt; a smooth curve stops at depth 0 or 1.
constexpr int kMaxDepth = 40;

// Finer than any caller needs; a zero, negative or NaN flatness would never be met.
constexpr double kFinestFlatness = 1e-6;

double adaptiveLength(Velocity const& v, double from, double to, double tolerance, int depth) {
    Estimate const e = integrate(v, from, to);
    // Non-finite control points give a non-finite estimate; subdividing would not change it.
    if (e.error <= tolerance || depth == kMaxDepth || !std::isfinite(e.error)) return e.kronrod;
    double const mid = 0.5 * (from + to);
    return adaptiveLength(v, from, mid, 0.5 * tolerance, depth + 1) +
           adaptiveLength(v, mid, to, 0.5 * tolerance, depth + 1);
}

// Where the speed has a local minimum inside (0, 1), in order; a cusp is one (the speed reaches
// zero there). The speed has a kink or a sharp bend at such a point, which both rules of an
// estimate can miss alike, so the difference between them is a bound only on pieces that end
// there. They are where d|v|²/dt = 2 v·v', a cubic, crosses zero upwards: between the turning
// points of that cubic it is monotonic, so each crossing is bracketed, and a step that would
// leave the bracket halves it instead: no rounding or non-finite input can lead it astray.
int speedMinima(Velocity const& v, double t[2]) {
    double const aa = Geom::dot(v.a, v.a), ab = Geom::dot(v.a, v.b), bb = Geom::dot(v.b, v.b);
    double const ac = Geom::dot(v.a, v.c), bc = Geom::dot(v.b, v.c);
    auto const slope = [&](double s) { return ((2 * aa * s + 3 * ab) * s + bb + 2 * ac) * s + bc; };
    auto const bend = [&](double s) { return (6 * aa * s + 6 * ab) * s + bb + 2 * ac; };
    // The slope's own turning points: roots of 6aa·s² + 6ab·s + (bb + 2ac).
    double ends[4] = {0.0};
    int count = 1;
    double const qa = 6 * aa, qb = 6 * ab, qc = bb + 2 * ac, disc = qb * qb - 4 * qa * qc;
    if (qa != 0 && disc > 0) {
        double const q = -0.5 * (qb + std::copysign(std::sqrt(disc), qb));
        double r1 = q / qa, r2 = q != 0 ? qc / q : r1;
        if (r1 > r2) std::swap(r1, r2);
        for (double r : {r1, r2})
            if (r > ends[count - 1] && r < 1) ends[count++] = r;
    }
    ends[count] = 1.0;
    int found = 0;
    for (int i = 0; i < count; ++i) {
        double lo = ends[i], hi = ends[i + 1];
        if (!(slope(lo) < 0 && slope(hi) > 0)) continue;
        // Newton's steps, kept inside the bracket by halving it whenever one would leave it.
        double at = 0.5 * (lo + hi);
        for (int step = 0; step < 60; ++step) {
            (slope(at) < 0 ? lo : hi) = at;
            double next = at - slope(at) / bend(at);
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            const bool settled = std::abs(next - at) < 1e-14;
            at = next;
            if (settled) break;
        }
        t[found++] = at;
    }
    return found;
}

Geom::CubicBezier toLib2geom(Cubic const& c) {
    return Geom::CubicBezier(c[0], c[1], c[2], c[3]);
}

Cubic fromLib2geom(Geom::CubicBezier const& c) {
    return {c.controlPoint(0), c.controlPoint(1), c.controlPoint(2), c.controlPoint(3)};
}

} // namespace

double bezierLength(Cubic const& cubic, double flatness) {
    double const tolerance = flatness >= kFinestFlatness ? flatness : kFinestFlatness;
    Velocity const v(cubic);
    double ends[4] = {0.0};
    int const minima = speedMinima(v, ends + 1);
    ends[minima + 1] = 1.0;
    double length = 0;
    // Each piece gets the share of the tolerance its width has, as halving does below.
    for (int i = 0; i <= minima; ++i)
        length += adaptiveLength(v, ends[i], ends[i + 1], tolerance * (ends[i + 1] - ends[i]), 0);
    return length;
}

double bezierLength(Geom::Point p0, Geom::Point p1, Geom::Point p2, Geom::Point p3,
                    double flatness) {
    return bezierLength(Cubic{p0, p1, p2, p3}, flatness);
}

std::pair<Cubic, Cubic> splitBezier(Cubic const& cubic, double t) {
    auto const [first, second] = toLib2geom(cubic).subdivide(t);
    return {fromLib2geom(first), fromLib2geom(second)};
}

Geom::Point pointAt(Cubic const& cubic, double t) {
    return toLib2geom(cubic).pointAt(t);
}

double nearestTime(Cubic const& cubic, Geom::Point point) {
    return toLib2geom(cubic).nearestTime(point);
}

} // namespace gw::geometry
