#include "host/runtime/document_suites/document_index.h"

#include <map>
#include <memory>

namespace gw::docsuites {

// The document's own listener owns the index, so the index dies with its document and the cache
// below can tell, through its weak pointer, a closed document from a new one at the same address.
// (geometry::LiveSegmentIndex would outlive a closed document here and unhook from a dead one.)
const geometry::SegmentIndex& segmentIndexFor(doc::Document& document) {
    static std::map<const doc::Document*, std::weak_ptr<geometry::SegmentIndex>> indexes;
    if (auto existing = indexes[&document].lock()) return *existing;
    std::erase_if(indexes, [](auto& entry) { return entry.second.expired(); });
    auto index = std::make_shared<geometry::SegmentIndex>(document);
    document.addListener([index](const doc::ArtChange& change) { index->apply(change); });
    indexes[&document] = index;
    return *index;
}

void prepareForTracking(doc::Document& document) {
    segmentIndexFor(document);
    document.forEachArt([&](doc::Art* art) { document.bounds(art); });
    prepareMatchingArt(document);
}

} // namespace gw::docsuites
