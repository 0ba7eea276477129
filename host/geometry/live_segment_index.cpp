#include "host/geometry/live_segment_index.h"

namespace gw::geometry {

LiveSegmentIndex::LiveSegmentIndex(doc::Document& document)
    : document_(document), index_(document),
      listener_(document.addListener([this](doc::ArtChange const& change) { apply(change); })) {}

LiveSegmentIndex::~LiveSegmentIndex() {
    document_.removeListener(listener_);
}

void LiveSegmentIndex::apply(doc::ArtChange const& change) {
    switch (change.kind) {
    // The document reports every node of an inserted, removed or transformed subtree itself.
    case doc::ChangeKind::Inserted:
    case doc::ChangeKind::Modified:
        index_.update(*change.art);
        // A text frame's bounds follow its frame path.
        if (doc::Art const* owner = change.art->parent();
            owner != nullptr && owner->type() == doc::ArtType::TextFrame)
            index_.update(*owner);
        break;
    case doc::ChangeKind::Removed:
        index_.remove(*change.art);
        break;
    case doc::ChangeKind::Resources:
        index_.updateTextFrames();
        break;
    }
}

} // namespace gw::geometry
