#pragma once

#include "host/document/document.h"
#include "host/geometry/segment_index.h"

#include <2geom/point.h>

#include <optional>

namespace gw::geometry {

enum class HitType : int {
    Anchor = 0,
    OutHandle = 1,
    InHandle = 2,
    Segment = 3,
    Fill = 4, // inside the painted fill of a path or compound path
    Text = 5, // on a text frame
};

// What a hit test looks for. Hidden and locked art, and art in a hidden or locked group or
// layer, is never hit.
enum class HitRequest : int {
    // Anchor points, the handles shown for selected anchors, and segments of every path the
    // user sees as a path: anchors and handles within the tolerance win over segments, the
    // nearest wins, and on a tie the frontmost. The paths of text frames count as text.
    PathGeometry = 6,
    // Path geometry as above; when none is near, the frontmost filled path whose fill holds
    // the point, or text frame whose bounds lie within the tolerance.
    AllArt = 8,
};

std::optional<HitRequest> hitRequestFromCode(int code);

struct Hit {
    HitType type = HitType::Anchor;
    doc::Art const* art = nullptr; // the path, compound path or text frame hit
    Geom::Point point;             // on the art; the tested point for fills and text
    int anchorIndex = -1;          // for a segment, the anchor that ends it; -1 for fills, text
    double t = 0;                  // curve parameter on the segment; 0 otherwise
};

struct HitQuery {
    Geom::Point point;
    double tolerance = 0; // points; see toleranceInPoints
    HitRequest request = HitRequest::PathGeometry;
    // Null for all art; else only this art and what it holds, a text frame's path hit as a path.
    doc::Art const* only = nullptr;
};

// The host's selection tolerance is in screen pixels: it covers fewer points as the view zooms in.
double toleranceInPoints(doc::DocumentView const& view, double pixels);

std::optional<Hit> hitTest(doc::Document const& document, SegmentIndex const& index,
                           HitQuery const& query);
// The same search over every art of the document, without the index.
std::optional<Hit> hitTestByScan(doc::Document const& document, HitQuery const& query);

// The nearest anchor point (type Anchor) or point on a segment (type Segment) within the
// tolerance, for snapping; null `index` scans the whole document.
std::optional<Hit> nearestAnchor(doc::Document const& document, SegmentIndex const* index,
                                 Geom::Point point, double tolerance);
std::optional<Hit> nearestOutlinePoint(doc::Document const& document, SegmentIndex const* index,
                                       Geom::Point point, double tolerance);

} // namespace gw::geometry
