/*
 * Turns a path's anchors into cubic segments, and those into a length or a lib2geom outline.
 * Length and outlines all take their curves from segmentCubic, so they agree on which handles
 * shape each one.
 */
#include "host/geometry/path_geometry.h"

#include <2geom/bezier-curve.h>

namespace gw::geometry {

// The path must have an anchor, since their count is the divisor; with 4 anchors, segment 3 ends
// at anchor 0.
std::size_t segmentEndAnchor(doc::Art const& path, std::size_t segment) {
    return (segment + 1) % path.anchors().size();
}

Cubic segmentCubic(doc::Art const& path, std::size_t segment) {
    doc::Anchor const& from = path.anchors()[segment];
    doc::Anchor const& to = path.anchors()[segmentEndAnchor(path, segment)];
    return {toPoint(from.point), toPoint(from.out), toPoint(to.in), toPoint(to.point)};
}

double pathLength(doc::Art const& path, double flatness) {
    double total = 0;
    for (std::size_t i = 0, n = path.segmentCount(); i < n; ++i)
        total += bezierLength(segmentCubic(path, i), flatness);
    return total;
}

Geom::Path pathOutline(doc::Art const& path) {
    auto const& anchors = path.anchors();
    Geom::Path outline(anchors.empty() ? Geom::Point() : toPoint(anchors.front().point));
    for (std::size_t i = 0, n = path.segmentCount(); i < n; ++i) {
        Cubic const c = segmentCubic(path, i);
        outline.appendNew<Geom::CubicBezier>(c[1], c[2], c[3]);
    }
    // A closed path's last segment already returns to the first anchor, so closing adds no visible
    // line.
    outline.close(path.closed());
    return outline;
}

Geom::Path fillOutline(doc::Art const& path) {
    Geom::Path outline = pathOutline(path);
    // An open path fills as if a straight line closed it.
    outline.close(true);
    return outline;
}

} // namespace gw::geometry
