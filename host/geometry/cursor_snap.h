#pragma once

#include "host/document/document.h"
#include "host/geometry/segment_index.h"

#include <2geom/point.h>

#include <optional>
#include <span>
#include <string_view>

namespace gw::geometry {

// What a snap control string asks for, one token each, separated by spaces: "ATP" the installed
// guide lines (an angle through a point), "v" anchor points (vertices), "o" path outlines,
// "i" the grid. "ATP v i o" is Smart Guides snapping, "ATP i" grid snapping.
struct SnapTargets {
    bool guideLines = false;
    bool anchors = false;
    bool outlines = false;
    bool grid = false;
};

// Null for a string with a token not listed above.
std::optional<SnapTargets> parseSnapControl(std::string_view control);

// A guide line through a point at an angle in degrees (0 along +x, counter-clockwise).
struct ConstraintLine {
    Geom::Point through;
    double angleDegrees = 0;
};

struct SnapSettings {
    bool smartGuides = false; // the host's setting: guide lines, anchors and outlines need it
    doc::GridOptions grid;    // the grid needs grid.snap
    Geom::Point gridOrigin;   // where grid lines cross
    double tolerance = 0;     // points
};

enum class SnapKind { None, Anchor, Outline, GuideLine, Grid };

struct CursorSnap {
    Geom::Point point; // the source unchanged when kind is None
    SnapKind kind = SnapKind::None;
};

// Grid lines start at the active artboard's ruler origin.
Geom::Point gridOrigin(doc::Document const& document);

// Anchors first; then the nearer of an outline and a guide line; then the grid.
CursorSnap snapCursor(doc::Document const& document, SegmentIndex const& index, Geom::Point source,
                      SnapTargets const& targets, SnapSettings const& settings,
                      std::span<ConstraintLine const> guideLines);

} // namespace gw::geometry
