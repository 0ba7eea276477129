/*
 * Builds small paths for the geometry tests from anchors given as a position and handle offsets.
 */
#pragma once

#include "host/document/document.h"

#include <vector>

namespace gw::geometry::fixture {

// An anchor whose handles sit at offsets from it; zero offsets retract them.
inline doc::Anchor anchor(float x, float y, float inDx = 0, float inDy = 0, float outDx = 0,
                          float outDy = 0) {
    return {{x, y}, {x + inDx, y + inDy}, {x + outDx, y + outDy}, false};
}

inline doc::Art* addPath(doc::Document& document, doc::Art* container,
                         std::vector<doc::Anchor> anchors, bool closed) {
    // Created on top of the container's contents, so a path added later lies in front of earlier
    // ones; tests of stacking order rely on this.
    doc::Art* path = document.createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, container);
    document.setPath(path, std::move(anchors), closed);
    return path;
}

// The layer must exist: the index is not checked here.
inline doc::Art* layerGroup(doc::Document const& document, std::size_t layer = 0) {
    return document.layers()[layer]->group();
}

} // namespace gw::geometry::fixture
