#pragma once
// One spatial index per open document for hit testing and snapping, built on first use and kept
// up to date with the document's changes.

#include "host/document/document.h"
#include "host/geometry/segment_index.h"

namespace gw::docsuites {

const geometry::SegmentIndex& segmentIndexFor(doc::Document& document);

// Builds the index, measures every object and finds the matching art the module asked for last,
// now, as a drawing opens, so that the first cursor move on it costs no more than the next.
void prepareForTracking(doc::Document& document);

// The matching-art answers for the specs asked most recently, made for this document
// (art_set_suite.cpp).
void prepareMatchingArt(const doc::Document& document);

} // namespace gw::docsuites
