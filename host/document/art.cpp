#include "host/document/art.h"

namespace gw::doc {

Layer* Art::layer() const {
    const Art* node = this;
    while (node->parent_)
        node = node->parent_;
    return node->layerOfGroup_;
}

Art* Art::nextBelow() const {
    if (!parent_ || index_ == 0 || parent_->owned_.get() == this) return nullptr;
    return parent_->children_[index_ - 1].get();
}

std::size_t Art::segmentCount() const {
    const std::size_t n = content_.path.anchors.size();
    if (n < 2) return content_.path.closed && n == 1 ? 1 : 0;
    return content_.path.closed ? n : n - 1;
}

} // namespace gw::doc
