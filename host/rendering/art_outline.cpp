/*
 * Builds painter paths from anchors and their handles, turning each pair of neighbouring anchors
 * into one cubic curve. Compound paths gather their direct path children into a single painter
 * path, so the fill rule can cut holes between them.
 */
#include "host/rendering/art_outline.h"

namespace gw::rendering {

void addOutline(QPainterPath& path, const doc::Art& art) {
    const auto& anchors = art.anchors();
    if (anchors.empty()) return;
    path.moveTo(pointOf(anchors.front().point));
    const std::size_t n = anchors.size();
    // Three anchors make three segments when closed, the last wrapping to the first, and two when
    // open.
    const std::size_t segments = art.closed() ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const doc::Anchor& from = anchors[i];
        const doc::Anchor& to = anchors[(i + 1) % n];
        path.cubicTo(pointOf(from.out), pointOf(to.in), pointOf(to.point));
    }
    if (art.closed()) path.closeSubpath();
}

QPainterPath shapeOf(const doc::Art& art) {
    QPainterPath path;
    if (art.type() == doc::ArtType::CompoundPath) {
        for (auto& child : art.children())
            if (child->type() == doc::ArtType::Path) addOutline(path, *child);
    } else {
        addOutline(path, art);
    }
    path.setFillRule(art.style().evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    return path;
}

} // namespace gw::rendering
