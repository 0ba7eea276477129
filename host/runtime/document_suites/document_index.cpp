/*
 * Attaches the segment index to its document and does the costly measuring ahead of cursor
 * tracking.
 */
#include "host/runtime/document_suites/document_index.h"

#include "host/document/document_follower.h"

namespace gw::docsuites {

const geometry::SegmentIndex& segmentIndexFor(doc::Document& document) {
    return doc::followerOf<geometry::SegmentIndex>(document);
}

void prepareForTracking(doc::Document& document) {
    segmentIndexFor(document);
    // The results are dropped; the calls only get the measuring done.
    document.forEachArt([&](doc::Art* art) { document.bounds(art); });
    prepareMatchingArt(document);
}

} // namespace gw::docsuites
