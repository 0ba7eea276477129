/*
 * Decides which art a paint of one area visits, in two steps. A per-document list, kept current by
 * change notices and rebuilt lazily, holds what the index cannot cull, plus the widest stroke
 * reach of the rest. Each view then queries the index with the area widened by that reach, tests
 * the hits one by one, adds the whole list, and marks ancestors so a walk down the tree can find
 * them.
 */
#include "host/rendering/art_in_view.h"

#include "host/document/document_follower.h"
#include "host/runtime/document_suites/document_index.h"

#include <algorithm>

namespace gw::rendering {

namespace {

bool isPathLike(const doc::Art& art) {
    return art.type() == doc::ArtType::Path || art.type() == doc::ArtType::CompoundPath;
}

// Visited only for what is under them.
bool isContainer(const doc::Art& art) {
    return art.type() == doc::ArtType::Group || art.type() == doc::ArtType::PluginArt;
}

} // namespace

// The floor of 1.5 covers square caps, whose half diagonal is about 0.707 of the width: width 4
// with limit 1 gives 3, above the 2.83 needed.
double strokeReach(const doc::PathStyle& style) {
    return style.stroke ? 0.5 * style.strokeWidth * std::max(1.5f, style.miterLimit) : 0;
}

bool culledByIndex(const doc::Art& art) {
    // Markers, and a picture not cut to its frame, reach past the path.
    const doc::Appearance& look = art.appearance();
    return isPathLike(art) && !art.style().clip && !look.markers && !look.picture;
}

bool mayShowIn(const doc::Document& document, const doc::Art& art, const doc::ArtRect& area,
               double zoom) {
    if (!isPathLike(art)) return true;
    const doc::NodeEntry* node = document.liveNode(art.key());
    const std::optional<doc::ArtRect> box = node ? document.bounds(*node) : std::nullopt;
    // Art without a live node has no bounds to test and counts as showing; a live node without
    // bounds does not.
    if (!box) return node == nullptr;
    // Two view pixels expressed in points: at zoom 0.5 that is 4 points. A zoom of zero or less is
    // taken as 1.
    const double reach = 2 / (zoom > 0 ? zoom : 1) + strokeReach(art.style());
    return box->left - reach <= area.right && box->right + reach >= area.left &&
           box->bottom - reach <= area.top && box->top + reach >= area.bottom;
}

// ---- UnculledArt ----------------------------------------------------------------------------

UnculledArt::UnculledArt(const doc::Document& document) : document_(document) {}

void UnculledArt::apply(const doc::ArtChange& change) {
    // The pending rebuild walks the whole document, so further changes need no tracking.
    if (stale_) return;
    switch (change.kind) {
    case doc::ChangeKind::Inserted:
    case doc::ChangeKind::Removed:
        stale_ = true;
        break;
    case doc::ChangeKind::Modified:
        if (!isPathLike(*change.art)) break;
        // A path that starts or stops clipping (or having markers) moves between the index and
        // the list.
        if (culledByIndex(*change.art) == (listedPaths_.count(change.art) != 0))
            stale_ = true;
        else
            widestReach_ = std::max(widestReach_, strokeReach(change.art->style()));
        break;
    case doc::ChangeKind::Resources:
        break;
    }
}

const std::vector<const doc::Art*>& UnculledArt::nodes() const {
    if (stale_) rebuild();
    return nodes_;
}

double UnculledArt::widestReach() const {
    if (stale_) rebuild();
    return widestReach_;
}

const std::unordered_set<const doc::Art*>& UnculledArt::listedPaths() const {
    if (stale_) rebuild();
    return listedPaths_;
}

// Rebuilds first, so a caller comparing numbers also sees a change that is still pending.
uint64_t UnculledArt::generation() const {
    if (stale_) rebuild();
    return generation_;
}

void UnculledArt::rebuild() const {
    ++generation_;
    nodes_.clear();
    listedPaths_.clear();
    widestReach_ = 0;
    document_.forEachArt([&](doc::Art* art) {
        if (culledByIndex(*art)) {
            widestReach_ = std::max(widestReach_, strokeReach(art->style()));
        } else if (!isContainer(*art)) {
            nodes_.push_back(art);
            if (isPathLike(*art)) listedPaths_.insert(art);
        }
    });
    stale_ = false;
}

// ---- ArtInView ------------------------------------------------------------------------------

ArtInView::ArtInView(doc::Document& document, const doc::ArtRect& area, double zoom) {
    const geometry::SegmentIndex& index = docsuites::segmentIndexFor(document);
    const UnculledArt& unculled = doc::followerOf<UnculledArt>(document);
    // The query must allow for the widest stroke, since the stroke of each hit is unknown until
    // the index returns it; mayShowIn then narrows by the art's own reach.
    const double margin = unculled.widestReach() + 2 / (zoom > 0 ? zoom : 1);
    const Geom::Rect wide(area.left - margin, area.bottom - margin, area.right + margin,
                          area.top + margin);
    index.forEachArea(wide, [&](const geometry::IndexEntry& entry) {
        const doc::Art* art = entry.art;
        if (art->type() != doc::ArtType::Path) return; // text comes from the list
        // A compound path paints its members together, in its own style.
        const doc::Art* parent = art->parent();
        const doc::Art* painted =
            parent && parent->type() == doc::ArtType::CompoundPath ? parent : art;
        // The index can return the same art repeatedly, through several entries or several members
        // of one compound path; the mark keeps it to one place in shown_.
        if (!culledByIndex(*painted) || marked_.count(painted)) return;
        if (!mayShowIn(document, *painted, area, zoom)) return;
        shown_.push_back(painted);
        mark(*painted);
    });
    for (const doc::Art* node : unculled.nodes())
        mark(*node);
    // Members were appended in the order they were found, which is not paint order.
    for (auto& [container, members] : members_)
        std::sort(members.begin(), members.end(), [](const doc::Art* a, const doc::Art* b) {
            return a->indexInParent() < b->indexInParent();
        });
}

// Marks the art and its ancestors up to the first one already marked.
void ArtInView::mark(const doc::Art& art) {
    // Stopping at a marked node is enough because its ancestors were marked with it; it also keeps
    // a node from entering its parent's list twice.
    for (const doc::Art* node = &art; node && marked_.insert(node).second;) {
        const doc::Art* parent = node->parent();
        // A result group or frame path is its owner's own, not one of its members.
        if (parent && parent->resultGroup() != node && parent->framePath() != node)
            members_[parent].push_back(node);
        node = parent;
    }
}

// The shared empty vector gives unmarked or memberless containers a valid reference to return.
const std::vector<const doc::Art*>& ArtInView::members(const doc::Art& container) const {
    static const std::vector<const doc::Art*> none;
    const auto found = members_.find(&container);
    return found == members_.end() ? none : found->second;
}

} // namespace gw::rendering
