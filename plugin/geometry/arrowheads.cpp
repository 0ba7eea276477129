/*
 * Builds the six arrowhead anchors in a frame whose origin is the measurement's start and whose x
 * axis runs along it, then turns each point back into artwork coordinates. The start arrow uses
 * wing and control as given; the end arrow mirrors their x about the end point.
 */
#include "geometry/measure_line.h"

#include <cmath>

namespace {

struct Frame {
    RealPoint origin;
    float c;
    float s;
};

// A point of the arrowhead's frame, turned to the measurement and placed at its start.
RealPoint ToArtwork(const Frame& frame, float x, float y) {
    return {frame.origin.x + x * frame.c - y * frame.s, frame.origin.y + x * frame.s + y * frame.c};
}

AnchorRecord CornerAnchor(RealPoint point, RealPoint in, RealPoint out) {
    return {point, in, out, 1};
}

} // namespace

void ArrowheadAnchors(RealPoint start, RealPoint end, RealPoint wing, RealPoint control,
                      AnchorRecord startArrow[3], AnchorRecord endArrow[3]) {
    // Equal end points give angle 0, so the arrowheads are then laid out unturned.
    const float theta = std::atan2(end.y - start.y, end.x - start.x);
    const Frame frame{start, std::cos(theta), std::sin(theta)};
    const float ex = end.x - start.x;
    const float ey = end.y - start.y;
    // The end point in the frame: u is the measurement's length and w is 0 apart from rounding.
    // From (0, 0) to (3, 4), u is 5.
    const float u = std::cos(-theta) * ex - std::sin(-theta) * ey;
    const float w = std::cos(-theta) * ey + std::sin(-theta) * ex;

    const RealPoint upperWing = ToArtwork(frame, wing.x, wing.y);
    const RealPoint lowerWing = ToArtwork(frame, wing.x, -wing.y);
    // Handles resting on their own anchor are retracted; the wings curve towards the tip through
    // control alone.
    startArrow[0] = CornerAnchor(upperWing, upperWing, ToArtwork(frame, control.x, control.y));
    startArrow[1] = CornerAnchor(start, start, start);
    startArrow[2] = CornerAnchor(lowerWing, ToArtwork(frame, control.x, -control.y), lowerWing);

    const RealPoint endUpperWing = ToArtwork(frame, u - wing.x, w + wing.y);
    const RealPoint endLowerWing = ToArtwork(frame, u - wing.x, w - wing.y);
    endArrow[0] =
        CornerAnchor(endUpperWing, endUpperWing, ToArtwork(frame, u - control.x, w + control.y));
    endArrow[1] = CornerAnchor(end, end, end);
    endArrow[2] =
        CornerAnchor(endLowerWing, ToArtwork(frame, u - control.x, w - control.y), endLowerWing);
}
