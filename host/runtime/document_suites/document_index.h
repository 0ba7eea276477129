#pragma once
// One spatial index per open document for hit testing and snapping, built on first use and kept
// up to date with the document's changes.

#include "host/document/document.h"
#include "host/geometry/segment_index.h"

namespace gw::docsuites {

const geometry::SegmentIndex& segmentIndexFor(doc::Document& document);

} // namespace gw::docsuites
