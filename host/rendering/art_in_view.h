#pragma once
// Culling for the artwork painter: which art a paint of one area has to visit. Paths and
// compound paths come from the document's segment index (what meets the area), everything
// else that paints (text, clipping paths, paths with markers or pictures, kinds the index does
// not hold) from a list kept per document; containers are visited when something under them
// is. Paint order is the tree's.

#include "host/document/document.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gw::rendering {

// How far a path's paint reaches past its anchors' bounds, in points: a miter reaches out by
// half the width times the limit, a square cap by half the diagonal.
double strokeReach(const doc::PathStyle& style);

// False for a path or compound path wholly outside `area`, its stroke and two pixels of
// smoothing included; true for other art.
bool mayShowIn(const doc::Document& document, const doc::Art& art, const doc::ArtRect& area,
               double zoom);

// True for art culled through the index: paths and compound paths that neither clip nor carry
// markers or a picture.
bool culledByIndex(const doc::Art& art);

// What a paint visits wherever the view is, and the widest stroke reach of culled art, kept for
// one document and rebuilt by one walk after art comes or goes.
class UnculledArt {
  public:
    explicit UnculledArt(const doc::Document& document);
    void apply(const doc::ArtChange& change);

    const std::vector<const doc::Art*>& nodes() const;
    double widestReach() const;
    // The paths and compound paths among nodes(), and a number that changes whenever they may.
    const std::unordered_set<const doc::Art*>& listedPaths() const;
    uint64_t generation() const;

  private:
    void rebuild() const;

    const doc::Document& document_;
    mutable bool stale_ = true;
    mutable std::vector<const doc::Art*> nodes_;
    mutable std::unordered_set<const doc::Art*> listedPaths_; // the paths among nodes_
    mutable double widestReach_ = 0;
    mutable uint64_t generation_ = 0;
};

class ArtInView {
  public:
    // `area` in artwork points; `zoom` sizes the smoothing margin.
    ArtInView(doc::Document& document, const doc::ArtRect& area, double zoom);

    // The art, or something under it, may show in the area.
    bool includes(const doc::Art& art) const { return marked_.count(&art) != 0; }
    // The members of a group, compound path or layer group to visit, in paint order.
    const std::vector<const doc::Art*>& members(const doc::Art& container) const;
    // The culled art that meets the area, compound paths whole.
    const std::vector<const doc::Art*>& shown() const { return shown_; }

  private:
    void mark(const doc::Art& art);

    std::unordered_set<const doc::Art*> marked_;
    std::unordered_map<const doc::Art*, std::vector<const doc::Art*>> members_;
    std::vector<const doc::Art*> shown_;
};

} // namespace gw::rendering
