#include "host/geometry/segment_index.h"

#include <boost/container/small_vector.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace gw::geometry {
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using BoxPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using Value = std::pair<Box, IndexEntry>;

struct BoxBuilder {
    // The box starts inside out, so the first point added sets all four sides.
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;

    void add(doc::ArtPoint p) {
        // One point that is no place makes the whole box none: NaN stays through min and max
        // once it is their first argument, where a NaN argument would be passed over.
        if (!doc::representable(p.x) || !doc::representable(p.y))
            left = right = bottom = top = std::numeric_limits<float>::quiet_NaN();
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    void add(doc::Anchor const& a) { add(a.point), add(a.in), add(a.out); }
    void add(BoxBuilder const& b) {
        add(doc::ArtPoint{b.left, b.bottom}), add(doc::ArtPoint{b.right, b.top});
    }
    Box box() const { return Box(BoxPoint(left, bottom), BoxPoint(right, top)); }
};

// Float boxes, widened by a float step so that a rounded query never loses an edge case.
Box toBox(Geom::Rect const& r) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    auto outward = [](double v, float direction) {
        return std::nextafter(static_cast<float>(v), direction);
    };
    return Box(BoxPoint(outward(r.min().x(), -inf), outward(r.min().y(), -inf)),
               BoxPoint(outward(r.max().x(), inf), outward(r.max().y(), inf)));
}

// Cuts the anchors into runs of at most kAnchorsPerEntry, so that a long path is found by small
// boxes. One anchor over that limit gives three entries: a full run, a run of one, and the whole
// path. A path without anchors gives none.
template <class Out> void pathEntries(doc::Art const& path, Out out) {
    auto const& anchors = path.anchors();
    std::uint32_t const n = static_cast<std::uint32_t>(anchors.size());
    std::uint32_t const segments = static_cast<std::uint32_t>(path.segmentCount());
    // A path that fits in one run needs no second box: its one entry answers both outline and area
    // queries.
    bool const single = n <= SegmentIndex::kAnchorsPerEntry;
    BoxBuilder whole;
    for (std::uint32_t first = 0; first < n; first += SegmentIndex::kAnchorsPerEntry) {
        std::uint32_t const count = std::min(SegmentIndex::kAnchorsPerEntry, n - first);
        BoxBuilder run;
        for (std::uint32_t i = first; i < first + count; ++i)
            run.add(anchors[i]);
        std::uint32_t const last = first + count - 1;
        // With 3 anchors in one run, last is 2: an open path has 2 segments and skips this, a
        // closed one has 3 and adds anchor 0. The end's out handle belongs to the next segment, so
        // it is left out.
        if (last < segments) { // the run's last segment ends past it
            doc::Anchor const& end = anchors[(last + 1) % n];
            run.add(end.point), run.add(end.in);
        }
        out(Value(run.box(), IndexEntry{&path, first, count, true, single}));
        whole.add(run);
    }
    // A point deep inside a large fill may lie in no run's box, so area queries need the box of
    // the whole path.
    if (!single) out(Value(whole.box(), IndexEntry{&path, 0, 0, false, true}));
}

// A box the tree can hold: ordered, and small enough that its area and the areas of its
// unions stay numbers (the tree's splits compare them; an infinite or NaN one breaks the tree).
bool indexable(Box const& b) {
    return doc::representable(b.min_corner().get<0>()) &&
           doc::representable(b.min_corner().get<1>()) &&
           doc::representable(b.max_corner().get<0>()) &&
           doc::representable(b.max_corner().get<1>()) &&
           b.min_corner().get<0>() <= b.max_corner().get<0>() &&
           b.min_corner().get<1>() <= b.max_corner().get<1>();
}

// Art the model could not represent is left out: it cannot be hit, and it cannot break the tree.
template <class Out> void artEntries(doc::Document const& document, doc::Art const& art, Out out) {
    auto keep = [&](Value const& v) {
        if (indexable(v.first)) out(v);
    };
    if (art.type() == doc::ArtType::Path)
        pathEntries(art, keep);
    else if (art.type() == doc::ArtType::TextFrame)
        if (auto const b = document.bounds(&art))
            keep(Value(Box(BoxPoint(b->left, b->bottom), BoxPoint(b->right, b->top)),
                       IndexEntry{&art, 0, 0, false, true}));
}

bool queryable(Geom::Rect const& r) {
    return !std::isnan(r.min().x()) && !std::isnan(r.min().y()) && !std::isnan(r.max().x()) &&
           !std::isnan(r.max().y());
}

} // namespace

struct SegmentIndex::Tree {
    bgi::rtree<Value, bgi::quadratic<16>> rtree;
    // What each art put into the tree, so that it can be taken out after the art has changed.
    std::unordered_map<doc::Art const*, boost::container::small_vector<Value, 1>> entries;
};

SegmentIndex::SegmentIndex(doc::Document const& document)
    : document_(document), tree_(std::make_unique<Tree>()) {
    rebuild();
}

// Defined here because destroying the tree needs the complete Tree type.
SegmentIndex::~SegmentIndex() = default;

void SegmentIndex::rebuild() {
    tree_->entries.clear();
    tree_->rtree.clear();
    std::vector<Value> values;
    auto keep = [&](Value const& v) { values.push_back(v); };
    document_.forEachArt([&](doc::Art* art) { artEntries(document_, *art, keep); });
    // The packing constructor builds a better tree, and faster, than one insertion at a time.
    tree_->rtree = decltype(tree_->rtree)(values.begin(), values.end());
    // Let go before the values are copied once more, by art, from the tree.
    std::vector<Value>().swap(values);
    tree_->entries.reserve(tree_->rtree.size());
    for (Value const& v : tree_->rtree)
        tree_->entries[v.second.art].push_back(v);
}

// Adds to the tree and the stored list without looking for earlier entries, so the art must have
// none; update removes them first.
void SegmentIndex::insertArt(doc::Art const& art) {
    auto insert = [&](Value const& v) {
        tree_->rtree.insert(v);
        tree_->entries[&art].push_back(v);
    };
    artEntries(document_, art, insert);
}

// Works from the stored values, as boxes computed from the changed art would no longer match those
// in the tree. Art without entries is passed over.
void SegmentIndex::remove(doc::Art const& art) {
    auto const found = tree_->entries.find(&art);
    if (found == tree_->entries.end()) return;
    for (Value const& v : found->second)
        tree_->rtree.remove(v);
    tree_->entries.erase(found);
}

// Also serves art not yet indexed, and art that no longer yields a box simply drops out.
void SegmentIndex::update(doc::Art const& art) {
    remove(art);
    insertArt(art);
}

void SegmentIndex::updateTextFrames() {
    // Frames are gathered first because update erases and reinserts map entries, which would upset
    // a loop over the map. The keys are dereferenced here, so an art must be removed from the
    // index before it is destroyed.
    std::vector<doc::Art const*> frames;
    for (auto const& [art, values] : tree_->entries)
        if (art->type() == doc::ArtType::TextFrame) frames.push_back(art);
    for (doc::Art const* frame : frames)
        update(*frame);
}

void SegmentIndex::apply(doc::ArtChange const& change) {
    switch (change.kind) {
    // The document reports every node of an inserted, removed or transformed subtree itself.
    case doc::ChangeKind::Inserted:
    case doc::ChangeKind::Modified:
        update(*change.art);
        // A text frame's bounds follow its frame path.
        if (doc::Art const* owner = change.art->parent();
            owner != nullptr && owner->type() == doc::ArtType::TextFrame)
            update(*owner);
        break;
    case doc::ChangeKind::Removed:
        remove(*change.art);
        break;
    // Path boxes come from anchors alone, so only text frames are measured again.
    case doc::ChangeKind::Resources:
        updateTextFrames();
        break;
    }
}

// Counts boxes, not art: a path of several runs counts each run plus its whole box.
std::size_t SegmentIndex::entryCount() const {
    return tree_->rtree.size();
}

void SegmentIndex::forEachOutline(Geom::Rect const& box,
                                  std::function<void(IndexEntry const&)> const& visit) const {
    if (!queryable(box)) return;
    tree_->rtree.query(bgi::intersects(toBox(box)),
                       boost::make_function_output_iterator([&](Value const& v) {
                           if (v.second.outline) visit(v.second);
                       }));
}

void SegmentIndex::forEachArea(Geom::Rect const& box,
                               std::function<void(IndexEntry const&)> const& visit) const {
    if (!queryable(box)) return;
    tree_->rtree.query(bgi::intersects(toBox(box)),
                       boost::make_function_output_iterator([&](Value const& v) {
                           if (v.second.area) visit(v.second);
                       }));
}

} // namespace gw::geometry
