// AI Real Math and AI Real Bezier: plain geometry on single-precision points.
#include "host/geometry/bezier.h"
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/suite_guard.h"

#include <cmath>
#include <numbers>

namespace gw::core {

namespace {

// A flatness of zero or less would make the length refine without end.
constexpr double kFinestFlatness = 1e-4;

float RealSin(float radians) {
    return std::sin(radians);
}
float RealCos(float radians) {
    return std::cos(radians);
}
// Multiplies before dividing: 90 degrees becomes 90 * pi / 180, about 1.5708.
float DegreeToRadian(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
float RadianToDegree(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// Exact comparison with no tolerance; a null point equals nothing, not even another null.
int32_t PointEqual(const RealPoint* a, const RealPoint* b) {
    return a && b && a->x == b->x && a->y == b->y;
}

// Direction from a to b in radians, between -pi and pi, measured from the positive x axis: from
// (0,0) to (0,5) it is pi/2. Equal points give 0, the same as a null argument.
float PointAngle(const RealPoint* a, const RealPoint* b) {
    if (!a || !b) return 0;
    return std::atan2(b->y - a->y, b->x - a->x);
}

// hypot avoids the overflow that squaring large float differences could cause.
float PointLength(const RealPoint* a, const RealPoint* b) {
    if (!a || !b) return 0;
    return std::hypot(b->x - a->x, b->y - a->y);
}

// t is not clamped, so values outside 0 to 1 extend the line. From (0,0) to (8,4), t = 0.25 gives
// (2,1). The point is complete before it is assigned, so result may be the same object as a or b.
void PointInterpolate(const RealPoint* a, const RealPoint* b, float t, RealPoint* result) {
    if (!a || !b || !result) return;
    *result = {a->x + (b->x - a->x) * t, a->y + (b->y - a->y) * t};
}

// Artwork rectangles have top above bottom; touching edges count as overlapping.
int32_t RectOverlap(const RealRect* a, const RealRect* b) {
    if (!a || !b) return 0;
    return a->left <= b->right && b->left <= a->right && a->bottom <= b->top && b->bottom <= a->top;
}

// Points on an edge count as inside, and bottom is the smaller y, as in RectOverlap.
int32_t PointInRect(const RealPoint* p, const RealRect* r) {
    if (!p || !r) return 0;
    return p->x >= r->left && p->x <= r->right && p->y >= r->bottom && p->y <= r->top;
}

// Replaces the whole matrix with identity plus the offset; earlier scaling or movement is not
// kept.
void MatrixSetTranslate(RealMatrix* m, float tx, float ty) {
    if (m) *m = {1, 0, 0, 1, tx, ty};
}

// The geometry code works on Geom points, so the suite's float points are converted on the way in
// and narrowed back by fromCubic.
geometry::Cubic toCubic(const Bezier& b) {
    return {Geom::Point(b.p0.x, b.p0.y), Geom::Point(b.p1.x, b.p1.y), Geom::Point(b.p2.x, b.p2.y),
            Geom::Point(b.p3.x, b.p3.y)};
}

Bezier fromCubic(const geometry::Cubic& c) {
    auto point = [](const Geom::Point& p) {
        return RealPoint{static_cast<float>(p[Geom::X]), static_cast<float>(p[Geom::Y])};
    };
    return {point(c[0]), point(c[1]), point(c[2]), point(c[3])};
}

// Both halves are computed from a copy of the input before either is written, so an output may be
// the input curve itself. Either output may be null when the caller wants only one half.
void Divide(const Bezier* b, float t, Bezier* first, Bezier* second) {
    if (!b) return;
    const auto [head, tail] = geometry::splitBezier(toCubic(*b), t);
    if (first) *first = fromCubic(head);
    if (second) *second = fromCubic(tail);
}

float Length(const Bezier* b, float flatness) {
    if (!b) return 0;
    // Written so that NaN also fails the comparison and falls back to the finest flatness: 0.5 is
    // used as given, while 0, -1 and NaN all become 0.0001.
    const double tolerance = flatness > kFinestFlatness ? flatness : kFinestFlatness;
    return static_cast<float>(geometry::bezierLength(toCubic(*b), tolerance));
}

} // namespace

// The point and rectangle tests return a truth value in an int32_t and go through guardedValue;
// the other entries use guarded.
const AIRealMathSuite kRealMathTable = [] {
    AIRealMathSuite s{};
    s.RealSin = guarded<RealSin>;
    s.RealCos = guarded<RealCos>;
    s.DegreeToRadian = guarded<DegreeToRadian>;
    s.RadianToDegree = guarded<RadianToDegree>;
    s.PointEqual = guardedValue<PointEqual>;
    s.PointAngle = guarded<PointAngle>;
    s.PointLength = guarded<PointLength>;
    s.PointInterpolate = guarded<PointInterpolate>;
    s.RectOverlap = guardedValue<RectOverlap>;
    s.PointInRect = guardedValue<PointInRect>;
    s.MatrixSetTranslate = guarded<MatrixSetTranslate>;
    return s;
}();

const AIRealBezierSuite kRealBezierTable = [] {
    AIRealBezierSuite s{};
    s.Divide = guarded<Divide>;
    s.Length = guarded<Length>;
    return s;
}();

} // namespace gw::core
