#pragma once

#include "host/document/document.h"

#include <2geom/rect.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace gw::geometry {

// One indexed piece of art. Outline entries cover a run of a path's anchors with their handles
// and the segments that start at them; area entries cover a whole path or text frame, for fills
// and text. A short path is one entry with both roles.
struct IndexEntry {
    doc::Art const* art = nullptr;
    std::uint32_t firstAnchor = 0;
    std::uint32_t anchorCount = 0;
    bool outline = false;
    bool area = false;
    bool operator==(IndexEntry const&) const = default;
};

// A spatial index (an R-tree) over the paths and text frames of one document, hidden and locked
// art included: attributes change without geometry, so callers filter them at query time.
class SegmentIndex {
  public:
    // Runs of anchors, not single segments, keep the tree small and its build fast.
    static constexpr std::uint32_t kAnchorsPerEntry = 16;

    explicit SegmentIndex(doc::Document const& document);
    ~SegmentIndex();
    SegmentIndex(SegmentIndex const&) = delete;
    SegmentIndex& operator=(SegmentIndex const&) = delete;

    void rebuild(); // from every path and text frame of the document

    // Re-reads one art after an edit (paths and text frames; other art is ignored).
    void update(doc::Art const& art);
    void remove(doc::Art const& art);
    // Re-reads every text frame: their bounds follow document-wide character styles.
    void updateTextFrames();
    // Follows one change the document reports to its listeners.
    void apply(doc::ArtChange const& change);

    std::size_t entryCount() const;

    // Outline entries whose bounds meet `box`.
    void forEachOutline(Geom::Rect const& box,
                        std::function<void(IndexEntry const&)> const& visit) const;
    // Area entries whose bounds meet `box`.
    void forEachArea(Geom::Rect const& box,
                     std::function<void(IndexEntry const&)> const& visit) const;

  private:
    struct Tree;
    void insertArt(doc::Art const& art);

    doc::Document const& document_;
    std::unique_ptr<Tree> tree_;
};

} // namespace gw::geometry
