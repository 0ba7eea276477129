#pragma once

#include "host/geometry/segment_index.h"

namespace gw::geometry {

// A segment index that follows its document's changes (edits, removals, undo) as they happen.
// It listens to the document, so it must be destroyed before the document is.
class LiveSegmentIndex {
  public:
    explicit LiveSegmentIndex(doc::Document& document);
    ~LiveSegmentIndex();
    LiveSegmentIndex(LiveSegmentIndex const&) = delete;
    LiveSegmentIndex& operator=(LiveSegmentIndex const&) = delete;

    SegmentIndex const& index() const { return index_; }

  private:
    doc::Document& document_;
    SegmentIndex index_;
    int listener_;
};

} // namespace gw::geometry
