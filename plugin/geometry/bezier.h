// Numerical routines on cubic Bezier segments shared by snapping, readouts and normals.
#pragma once

#include "hostapi/types.h"

// Radius of curvature of the segment P0..P3 at t; -1 when straight, 0 at zero speed. Writes
// the tangent angle in degrees; curvePoint and curveCentre only on a positive radius.
float CurvatureAt(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                  float t, float* tangentAngle);
// The same for a segment as one value.
float SegmentCurvature(const Bezier& segment, float t, float* tangentAngle);
// The segment from anchor `from` to anchor `to`: from's point and out handle, to's in handle
// and point.
Bezier SegmentBetween(const AnchorRecord& from, const AnchorRecord& to);

// Index 0..35 of the direction icon standing for an angle in degrees.
int32_t DirectionIconIndex(float angle);

// Length along the latest measurement's start path from anchor `from` to parameter t on
// segment `to`.
float LengthAlongPath(int16_t from, int16_t to, float t);
