#pragma once
// One spatial index per open document for hit testing and snapping, built on first use and kept
// up to date with the document's changes.

#include "host/document/document.h"
#include "host/geometry/segment_index.h"

namespace gw::docsuites {

const geometry::SegmentIndex& segmentIndexFor(doc::Document& document);

// Builds the index and measures every object now, as a drawing opens, so that the first cursor
// move on it costs no more than the next.
void prepareForTracking(doc::Document& document);

} // namespace gw::docsuites
