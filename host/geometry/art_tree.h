#pragma once

#include "host/document/document.h"

namespace gw::geometry {

// False for hidden or locked art and for art inside a hidden or locked group or layer.
bool isHittable(doc::Art const& art);

// True when `a` is painted in front of `b`.
bool isInFront(doc::Document const& document, doc::Art const& a, doc::Art const& b);

// Visits the art and everything under it, owned parts (result groups, frame paths) included.
template <class Visit> void forEachInSubtree(doc::Art const& art, Visit&& visit) {
    visit(art);
    for (auto const& child : art.children())
        forEachInSubtree(*child, visit);
    if (doc::Art const* owned = art.resultGroup()) forEachInSubtree(*owned, visit);
    if (doc::Art const* owned = art.framePath()) forEachInSubtree(*owned, visit);
}

} // namespace gw::geometry
