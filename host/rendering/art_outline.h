#pragma once
// Outlines of paths in artwork points, as painting and clipping both need them.

#include "host/document/art.h"

#include <QPainterPath>
#include <QPointF>

namespace gw::rendering {

inline QPointF pointOf(doc::ArtPoint p) {
    return {p.x, p.y};
}

// One path's anchors appended as a subpath.
void addOutline(QPainterPath& path, const doc::Art& art);

// A path's outline, or a compound path's outlines together, by the art's fill rule.
QPainterPath shapeOf(const doc::Art& art);

} // namespace gw::rendering
