#include "host/runtime/document_suites/document_index.h"

#include <map>
#include <memory>

namespace gw::docsuites {

namespace {

// The document's own listener owns the index, so the index dies with its document and the cache
// below can tell, through its weak pointer, a closed document from a new one at the same address.
// (geometry::LiveSegmentIndex would outlive a closed document here and unhook from a dead one.)
void follow(geometry::SegmentIndex& index, const doc::ArtChange& change) {
    switch (change.kind) {
    case doc::ChangeKind::Inserted:
    case doc::ChangeKind::Modified:
        index.update(*change.art);
        // A text frame's bounds follow its frame path.
        if (const doc::Art* owner = change.art->parent();
            owner && owner->type() == doc::ArtType::TextFrame)
            index.update(*owner);
        break;
    case doc::ChangeKind::Removed:
        index.remove(*change.art);
        break;
    case doc::ChangeKind::Resources:
        index.updateTextFrames();
        break;
    }
}

} // namespace

const geometry::SegmentIndex& segmentIndexFor(doc::Document& document) {
    static std::map<const doc::Document*, std::weak_ptr<geometry::SegmentIndex>> indexes;
    if (auto existing = indexes[&document].lock()) return *existing;
    std::erase_if(indexes, [](auto& entry) { return entry.second.expired(); });
    auto index = std::make_shared<geometry::SegmentIndex>(document);
    document.addListener([index](const doc::ArtChange& change) { follow(*index, change); });
    indexes[&document] = index;
    return *index;
}

} // namespace gw::docsuites
