#pragma once

#include "host/document/art.h"
#include "host/geometry/bezier.h"

#include <2geom/path.h>

#include <cstddef>

namespace gw::geometry {

inline Geom::Point toPoint(doc::ArtPoint p) {
    return {p.x, p.y};
}
inline doc::ArtPoint toArtPoint(Geom::Point p) {
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

// Segment i of a path: anchor i to anchor i+1, the closing one wrapping to anchor 0.
Cubic segmentCubic(doc::Art const& path, std::size_t segment);

// The anchor that ends a segment.
std::size_t segmentEndAnchor(doc::Art const& path, std::size_t segment);

double pathLength(doc::Art const& path, double flatness);

// The path as a lib2geom path, closed only when the path is: what its stroke follows.
Geom::Path pathOutline(doc::Art const& path);

// The path as a closed lib2geom path, the way its fill is painted (open paths fill as if closed).
Geom::Path fillOutline(doc::Art const& path);

} // namespace gw::geometry
