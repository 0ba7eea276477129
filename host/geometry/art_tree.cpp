/*
 * Walks from an art up through its parents to tell whether it can be hit and which of two arts is
 * painted later.
 */
#include "host/geometry/art_tree.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gw::geometry {
namespace {

std::size_t layerIndex(doc::Document const& document, doc::Art const& layerGroup) {
    auto const& layers = document.layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i]->group() == &layerGroup) return i;
    return 0;
}

// Positions from the layer down to the art, each counted back to front.
std::vector<std::size_t> paintPosition(doc::Document const& document, doc::Art const& art) {
    std::vector<std::size_t> steps;
    for (doc::Art const* a = &art; a != nullptr; a = a->parent())
        steps.push_back(a->isLayerGroup() ? layerIndex(document, *a) : a->indexInParent());
    // The walk collects the deepest index first; reversing puts the layer first, where it weighs
    // most in the comparison.
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace

bool isHittable(doc::Art const& art) {
    for (doc::Art const* a = &art; a != nullptr; a = a->parent())
        if (a->has(doc::attr::Hidden | doc::attr::Locked)) return false;
    return true;
}

bool isInFront(doc::Document const& document, doc::Art const& a, doc::Art const& b) {
    // Vectors compare element by element, so {0, 3} lies behind {1, 0}: the layer decides. A
    // group's position is a prefix of its child's, so the child counts as in front. An art is not
    // in front of itself.
    return paintPosition(document, b) < paintPosition(document, a);
}

} // namespace gw::geometry
