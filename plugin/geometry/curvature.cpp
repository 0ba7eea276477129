/*
 * Evaluates a cubic Bezier at t for its radius of curvature and tangent angle. SegmentCurvature
 * unpacks a segment into CurvatureAt, which also leaves the point and the centre of curvature in
 * the globals. A radius that is not positive leaves those two at their earlier values, so check
 * the result before reading them.
 */
#include "geometry/bezier.h"
#include "shell/plugin_globals.h"

#include <cmath>

namespace {

float DegreesOf(float dx, float dy) {
    return std::atan2(dy, dx) * (180.0f / 3.14159265358979f);
}

} // namespace

float CurvatureAt(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                  float t, float* tangentAngle) {
    float radius = kRadiusStraight;
    // Such a segment is a straight line whose speed is still zero at both ends; settling it here
    // keeps those ends from being reported as zero speed.
    const bool bothHandlesRetracted = x1 == x0 && y1 == y0 && x3 == x2 && y3 == y2;
    if (!bothHandlesRetracted) {
        // Coefficients of a*t^3 + b*t^2 + c*t + P0, from which the position and both derivatives
        // follow.
        const float cx = 3.0f * (x1 - x0);
        const float cy = 3.0f * (y1 - y0);
        const float bx = 3.0f * (x2 - x1) - cx;
        const float by = 3.0f * (y2 - y1) - cy;
        const float ax = (x3 - x0) - cx - bx;
        const float ay = (y3 - y0) - cy - by;
        const float t2 = t * t;
        const float px = ax * t2 * t + bx * t2 + cx * t + x0;
        const float py = ay * t2 * t + by * t2 + cy * t + y0;
        const float dx = 3.0f * ax * t2 + 2.0f * bx * t + cx;
        const float dy = 3.0f * ay * t2 + 2.0f * by * t + cy;
        const float sx = 6.0f * ax * t + 2.0f * bx;
        const float sy = 6.0f * ay * t + 2.0f * by;
        const float s2 = dx * dx + dy * dy;
        const float cross = dx * sy - dy * sx;
        if (s2 == 0.0f) {
            radius = kRadiusZeroSpeed;
        } else if (std::fabs(cross) == 0.0f) {
            radius = kRadiusStraight;
        } else {
            // s2 * sqrt(s2) is |D|^3 without cubing s2 first, which overflows sooner.
            radius = std::fabs(s2 * std::sqrt(s2)) / std::fabs(cross);
        }
        if (radius > 0.0f) {
            globals->curvePoint = {px, py};
            // The signed cross puts the centre on the side the curve bends to: with D = (1, 0) and
            // cross 1 it lies at (px, py + 1).
            globals->curveCentre = {px - s2 * dy / cross, py + s2 * dx / cross};
            *tangentAngle = DegreesOf(dx, dy);
            return radius;
        }
    }
    // No usable derivative here: the chord towards the far control point is the limit tangent.
    *tangentAngle = t == 0.0f ? DegreesOf(x2 - x0, y2 - y0) : DegreesOf(x3 - x1, y3 - y1);
    return radius;
}

float SegmentCurvature(const Bezier& segment, float t, float* tangentAngle) {
    return CurvatureAt(segment.p0.x, segment.p0.y, segment.p1.x, segment.p1.y, segment.p2.x,
                       segment.p2.y, segment.p3.x, segment.p3.y, t, tangentAngle);
}

Bezier SegmentBetween(const AnchorRecord& from, const AnchorRecord& to) {
    return {from.p, from.out, to.in, to.p};
}
