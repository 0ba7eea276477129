// Plane geometry of measure-line artwork: arrowheads and the label's place.
#pragma once

#include "hostapi/types.h"

// Fills both arrays of three anchors: wing, tip, wing. wing and control are points of the
// arrowhead's own frame (x along the measurement).
void ArrowheadAnchors(RealPoint start, RealPoint end, RealPoint wing, RealPoint control,
                      AnchorRecord startArrow[3], AnchorRecord endArrow[3]);

// The translation that puts a label with these text bounds beside measurement k.
void LabelPosition(int32_t k, float fontSize, const RealRect* bounds, RealPoint* position);
