#pragma once
// Shapes and path data to the model's cubic anchors, and anchors back to path data.

#include "host/document/art.h"
#include "host/svg/xml_tree.h"

#include <2geom/elliptical-arc.h>
#include <2geom/pathvector.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw::svg {

struct SubPath {
    std::vector<doc::Anchor> anchors;
    bool closed = false;
};

// One cubic segment after a start point known from the one before.
struct Cubic {
    Geom::Point c1, c2, end;
};

// An arc as cubics of at most a quarter turn each (a full ellipse keeps its four quadrant
// points), each exactly as long as its part of the arc.
std::vector<Cubic> arcToCubics(const Geom::EllipticalArc& arc);

// An attribute's number or absolute length in user units, `fallback` when it is missing; sets
// `error` (and returns nullopt) when it is neither.
std::optional<double> numberAttribute(const XmlElement& e, const char* name, double fallback,
                                      std::string& error);

// The outline of a path, rect, circle, ellipse, line, polyline or polygon element in its own user
// units; nullopt for other elements. Sets `error` (and returns nullopt) for unreadable values;
// path data in error gives the outline up to the error and sets `error` too.
std::optional<Geom::PathVector> shapeOutline(const XmlElement& element, std::string& error);

// Cubic anchors of already transformed outlines: lines get retracted handles, quadratics are
// raised, arcs become cubics of at most a quarter turn each; a closed path's repeated end point
// is folded into its first anchor, unless `anchorCounts` (one per subpath) says the path had
// that anchor twice. Corner flags follow the handles. Nothing when a point is not a finite
// number or too large for the document's single-precision coordinates.
std::optional<std::vector<SubPath>> toSubPaths(const Geom::PathVector& outline,
                                               const std::vector<std::size_t>& anchorCounts = {});

// A path element's data read straight into anchors in artwork coordinates (`ctm` applied):
// what toSubPaths gives for its shapeOutline transformed by `ctm`, without building lib2geom
// paths on the way. `error` as shapeOutline sets it.
std::optional<std::vector<SubPath>> pathDataSubPaths(const XmlElement& element,
                                                     const Geom::Affine& ctm,
                                                     const std::vector<std::size_t>& anchorCounts,
                                                     std::string& error);

// A smooth anchor has both handles out and on one line through it.
bool looksLikeCorner(const doc::Anchor& anchor);

// Path data with every segment written out, closing segment included, so a closed path reads
// back with the same anchors. `point` writes one artwork point.
std::string pathData(const std::vector<SubPath>& subpaths,
                     const std::function<std::string(doc::ArtPoint)>& point);

} // namespace gw::svg
