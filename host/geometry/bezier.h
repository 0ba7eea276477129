#pragma once

#include <2geom/point.h>

#include <array>
#include <utility>

namespace gw::geometry {

// Control points P0..P3 of one cubic segment, in artwork points.
using Cubic = std::array<Geom::Point, 4>;

// Arc length of a cubic, accurate to within `flatness` points.
double bezierLength(Cubic const& cubic, double flatness);
double bezierLength(Geom::Point p0, Geom::Point p1, Geom::Point p2, Geom::Point p3,
                    double flatness);

// The curve from 0 to t and from t to 1.
std::pair<Cubic, Cubic> splitBezier(Cubic const& cubic, double t);

Geom::Point pointAt(Cubic const& cubic, double t);

// The parameter of the curve point nearest to `point`, found by root finding (exact).
double nearestTime(Cubic const& cubic, Geom::Point point);

} // namespace gw::geometry
