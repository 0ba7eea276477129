/*
 * Answers questions about a node from its links and content, changing nothing.
 */
#include "host/document/art.h"

namespace gw::doc {

Layer* Art::layer() const {
    const Art* node = this;
    // A tree that hangs from no layer group gives null.
    while (node->parent_)
        node = node->parent_;
    return node->layerOfGroup_;
}

Art* Art::nextBelow() const {
    // An owned result group or frame path is not among its parent's children, so index_ must not
    // be looked up there.
    if (!parent_ || index_ == 0 || parent_->owned_.get() == this) return nullptr;
    return parent_->children_[index_ - 1].get();
}

const Appearance& Art::appearance() const {
    static const Appearance plain;
    return content_.appearance ? *content_.appearance : plain;
}

std::size_t Art::segmentCount() const {
    const std::size_t n = content_.path.anchors.size();
    // One closed anchor makes a single segment back to itself; four anchors give 3 open, 4 closed.
    if (n < 2) return content_.path.closed && n == 1 ? 1 : 0;
    return content_.path.closed ? n : n - 1;
}

const char* artTypeName(ArtType type) {
    switch (type) {
    case ArtType::Group:
        return "group";
    case ArtType::Path:
        return "path";
    case ArtType::CompoundPath:
        return "compound-path";
    case ArtType::PluginArt:
        return "plugin-art";
    case ArtType::TextFrame:
        return "text-frame";
    }
    return "unknown";
}

} // namespace gw::doc
