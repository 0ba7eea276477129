/*
 * The index is filled before the listener is registered, so the first change reported meets a
 * complete tree.
 */
#include "host/geometry/live_segment_index.h"

namespace gw::geometry {

LiveSegmentIndex::LiveSegmentIndex(doc::Document& document)
    : document_(document), index_(document),
      listener_(
          document.addListener([this](doc::ArtChange const& change) { index_.apply(change); })) {}

LiveSegmentIndex::~LiveSegmentIndex() {
    document_.removeListener(listener_);
}

} // namespace gw::geometry
