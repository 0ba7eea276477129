/*
 * Finds what lies under or near a point, for selecting and for snapping. A search takes candidates
 * from a source, either the segment index or a plain walk of the art, and both sources feed the
 * same two collectors. The outline collector runs first and gathers points and segments; the area
 * collector, for fills and text, runs only when no outline is near and the request is for all art.
 * Each collector must see all its candidates before its result is read. The collectors keep
 * pointers to the art they are shown, so the document must not change during a search.
 */
#include "host/geometry/hit_test.h"

#include "host/geometry/art_tree.h"
#include "host/geometry/bezier.h"
#include "host/geometry/path_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace gw::geometry {
namespace {

using doc::AnchorSelection;

// The parts of an outline that are offered. The snapping functions fill this by position, so
// reordering the fields would change what they look for.
struct Targets {
    bool anchors = true;
    bool handles = true;
    bool segments = true;
};

// Only the direct parent counts. Searches of the whole document skip these paths, since their
// frame is hit as text instead.
bool isFramePath(doc::Art const& path) {
    return path.parent() != nullptr && path.parent()->type() == doc::ArtType::TextFrame;
}

// Coordinates are far from overflow, so the plain root is safe and much cheaper than hypot.
double distanceBetween(Geom::Point a, Geom::Point b) {
    double const dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

// Distance from p to the box around a segment's control points, which holds the segment.
double hullDistance(Cubic const& c, Geom::Point p) {
    // On each axis the distance is 0 between the box's sides, otherwise the overshoot. For a box
    // from (0, 0) to (10, 5) and p at (13, 9), dx is 3 and dy is 4, which gives 5; a point inside
    // gives 0.
    double left = c[0].x(), right = left, bottom = c[0].y(), top = bottom;
    for (Geom::Point const& q : c) {
        left = std::min(left, q.x()), right = std::max(right, q.x());
        bottom = std::min(bottom, q.y()), top = std::max(top, q.y());
    }
    double const dx = std::max({left - p.x(), 0.0, p.x() - right});
    double const dy = std::max({bottom - p.y(), 0.0, p.y() - top});
    return std::sqrt(dx * dx + dy * dy);
}

// The handles a host shows: those of anchors whose state names a handle, and both handles of
// the one selected anchor when it is the only one.
struct ShownHandles {
    bool in = false, out = false;
};

// Index of the one anchor in state Anchor, or -1 when there is none or more than one. Anchors
// whose state names a handle are not counted: {Anchor, None, InHandle} gives 0, {Anchor, Anchor}
// gives -1.
std::ptrdiff_t singleSelectedAnchor(doc::Art const& path) {
    auto const& states = path.anchorSelection();
    auto const first = std::find(states.begin(), states.end(), AnchorSelection::Anchor);
    if (first == states.end() ||
        std::find(first + 1, states.end(), AnchorSelection::Anchor) != states.end())
        return -1;
    return first - states.begin();
}

// Collects the nearest point hit at once but only lists the segments that might be near, leaving
// their costlier measurement to result(). Ties are settled by stacking order and anchor index, not
// by order of arrival, so sources may offer paths in a different order or in several runs.
class OutlineSearch {
  public:
    OutlineSearch(doc::Document const& document, Geom::Point point, double tolerance,
                  Targets targets, bool wholeDocument)
        : document_(document), point_(point), tolerance_(tolerance), targets_(targets),
          wholeDocument_(wholeDocument) {}

    void consider(doc::Art const& path, std::uint32_t first, std::uint32_t count) {
        if (path.type() != doc::ArtType::Path || !isHittable(path)) return;
        if (wholeDocument_ && isFramePath(path)) return;
        auto const& anchors = path.anchors();
        // A run reaching past the last anchor is cut there, so the loop below cannot read beyond
        // the array.
        auto const end =
            static_cast<std::uint32_t>(std::min<std::size_t>(first + count, anchors.size()));
        for (std::uint32_t i = first; i < end; ++i) {
            doc::Anchor const& a = anchors[i];
            if (targets_.anchors) offerPoint(path, HitType::Anchor, a.point, i);
            if (!targets_.handles) continue;
            ShownHandles const shown = shownHandles(path, i);
            // A handle lying on its own anchor is retracted; offering it would only compete with
            // the anchor at the same distance.
            if (shown.in && a.in != a.point) offerPoint(path, HitType::InHandle, a.in, i);
            if (shown.out && a.out != a.point) offerPoint(path, HitType::OutHandle, a.out, i);
        }
        if (!targets_.segments || pointHit_) return; // a point near wins over every segment
        // The run's anchor numbers serve as segment numbers too, but an open path has fewer
        // segments than anchors, so the range is cut again.
        auto const segments =
            static_cast<std::uint32_t>(std::min<std::size_t>(end, path.segmentCount()));
        for (std::uint32_t i = first; i < segments; ++i) {
            double const bound = hullDistance(segmentCubic(path, i), point_);
            // The hull holds the whole segment, so a hull beyond the tolerance rules the segment
            // out without finding its nearest point.
            if (bound <= tolerance_) nearSegments_.push_back({bound, &path, i});
        }
    }

    // Points win over segments, so segments are measured only when no point is near, nearest
    // hull first, until no hull is nearer than the best segment found.
    std::optional<Hit> result() {
        if (pointHit_) return pointHit_;
        std::sort(nearSegments_.begin(), nearSegments_.end(),
                  [](NearSegment const& a, NearSegment const& b) { return a.bound < b.bound; });
        for (NearSegment const& near : nearSegments_) {
            // The comparison is strict because an equally near hull may still hold a segment that
            // ties and wins by being in front. With bounds 0, 1 and 3, if the first segment
            // measures 2, the second is measured and the third is not.
            if (near.bound > segmentDistance_) break;
            offerSegment(*near.path, near.segment);
        }
        return segmentHit_;
    }

  private:
    ShownHandles shownHandles(doc::Art const& path, std::uint32_t i) {
        auto const& states = path.anchorSelection();
        // Anchors beyond the end of the selection states count as unselected and show no handles.
        AnchorSelection state = i < states.size() ? states[i] : AnchorSelection::None;
        if (state == AnchorSelection::None) return {};
        if (state == AnchorSelection::Anchor) {
            // The answer is kept for the latest path, so its states are not searched again for
            // each selected anchor. Returning to an earlier path just computes it anew.
            if (&path != singleFor_) singleFor_ = &path, single_ = singleSelectedAnchor(path);
            if (single_ == static_cast<std::ptrdiff_t>(i)) state = AnchorSelection::BothHandles;
        }
        return {state == AnchorSelection::InHandle || state == AnchorSelection::BothHandles,
                state == AnchorSelection::OutHandle || state == AnchorSelection::BothHandles};
    }

    void offerPoint(doc::Art const& path, HitType type, doc::ArtPoint at, std::uint32_t anchor) {
        Geom::Point const q = toPoint(at);
        offer(pointHit_, pointDistance_, Hit{type, &path, q, static_cast<int>(anchor), 0},
              distanceBetween(q, point_));
    }

    void offerSegment(doc::Art const& path, std::uint32_t segment) {
        Cubic const cubic = segmentCubic(path, segment);
        double const t = nearestTime(cubic, point_);
        Geom::Point const q = pointAt(cubic, t);
        // A segment is reported by the anchor that ends it, and offer() uses the same number to
        // break ties within a path.
        int const endAnchor = static_cast<int>(segmentEndAnchor(path, segment));
        offer(segmentHit_, segmentDistance_, Hit{HitType::Segment, &path, q, endAnchor, t},
              distanceBetween(q, point_));
    }

    void offer(std::optional<Hit>& best, double& bestDistance, Hit const& hit, double distance) {
        // Written as a negation so that a NaN distance is rejected too. A distance equal to the
        // tolerance still counts.
        if (!(distance <= tolerance_)) return;
        // Nearer wins; at equal distance the art in front wins, and within one art the lower
        // anchor index. A full tie keeps the earlier offer, so of two handles of one anchor at the
        // same spot the in handle stays.
        bool const better = !best || distance < bestDistance ||
                            (distance == bestDistance && hit.art != best->art &&
                             isInFront(document_, *hit.art, *best->art)) ||
                            (distance == bestDistance && hit.art == best->art &&
                             hit.anchorIndex < best->anchorIndex);
        if (better) best = hit, bestDistance = distance;
    }

    doc::Document const& document_;
    Geom::Point point_;
    double tolerance_;
    Targets targets_;
    bool wholeDocument_;
    std::optional<Hit> pointHit_, segmentHit_;
    double pointDistance_ = std::numeric_limits<double>::infinity();
    double segmentDistance_ = std::numeric_limits<double>::infinity();
    // The path that single_ was computed for; null until a selected anchor is first met.
    doc::Art const* singleFor_ = nullptr;
    std::ptrdiff_t single_ = -1;
    struct NearSegment {
        double bound; // distance to the segment's control hull, never more than to the segment
        doc::Art const* path;
        std::uint32_t segment;
    };
    std::vector<NearSegment> nearSegments_;
};

// A cheap test made before the winding number. Handles widen the box because a curve can bulge
// past its anchors but not past its control points.
bool hullContains(doc::Art const& path, Geom::Point p) {
    auto const& anchors = path.anchors();
    if (anchors.empty()) return false;
    double left = anchors[0].point.x, right = left, bottom = anchors[0].point.y, top = bottom;
    for (doc::Anchor const& a : anchors)
        for (doc::ArtPoint q : {a.point, a.in, a.out}) {
            left = std::min<double>(left, q.x), right = std::max<double>(right, q.x);
            bottom = std::min<double>(bottom, q.y), top = std::max<double>(top, q.y);
        }
    return left <= p.x() && p.x() <= right && bottom <= p.y() && p.y() <= top;
}

// A compound path is filled as one shape, so its children's windings are added before the rule is
// applied. An outer ring of +1 and an inner one of -1 add up to 0, a hole. Two rings of +1 add up
// to 2, which is filled under the nonzero rule and empty under even-odd.
bool fillHolds(doc::Art const& owner, Geom::Point p) {
    int winding = 0;
    if (owner.type() == doc::ArtType::CompoundPath) {
        for (auto const& child : owner.children())
            if (child->type() == doc::ArtType::Path && !child->anchors().empty())
                winding += fillOutline(*child).winding(p);
    } else {
        winding = fillOutline(owner).winding(p);
    }
    // Comparing the remainder with 0 rather than 1 matters for outlines drawn the other way, as -1
    // % 2 is -1 in C++.
    return owner.style().evenOdd ? (winding % 2) != 0 : winding != 0;
}

// Keeps the frontmost text frame or fill that takes the point. Distance plays no part in the
// choice: the tolerance only widens the bounds of text frames, while a fill must hold the point
// itself.
class AreaSearch {
  public:
    AreaSearch(doc::Document const& document, Geom::Point point, double tolerance,
               bool wholeDocument)
        : document_(document), point_(point), tolerance_(tolerance), wholeDocument_(wholeDocument) {
    }

    void consider(doc::Art const& art) {
        if (!isHittable(art)) return;
        if (art.type() == doc::ArtType::TextFrame)
            considerText(art);
        else if (art.type() == doc::ArtType::Path)
            considerFill(art);
    }

    std::optional<Hit> result() const { return best_; }

  private:
    void considerText(doc::Art const& frame) {
        // A frame without bounds is never hit.
        auto const b = document_.bounds(&frame);
        if (!b || point_.x() < b->left - tolerance_ || point_.x() > b->right + tolerance_ ||
            point_.y() < b->bottom - tolerance_ || point_.y() > b->top + tolerance_)
            return;
        offer(Hit{HitType::Text, &frame, point_, -1, 0});
    }

    void considerFill(doc::Art const& path) {
        if (wholeDocument_ && isFramePath(path)) return;
        doc::Art const* parent = path.parent();
        // The child of a compound path stands in for the whole compound, whose style decides and
        // which is reported as the hit.
        doc::Art const& owner =
            parent != nullptr && parent->type() == doc::ArtType::CompoundPath ? *parent : path;
        // Testing only this child's box is enough for a compound: where the summed winding is not
        // 0, at least one child winds round the point, and that child passes.
        if (!owner.style().fill || owner.style().clip || !hullContains(path, point_)) return;
        // Stacking is checked before fillHolds(), so windings are computed only for an owner that
        // would replace the best hit. Further children of a compound that is already the best stop
        // here.
        if (best_ && (best_->art == &owner || !isInFront(document_, owner, *best_->art))) return;
        if (fillHolds(owner, point_)) best_ = Hit{HitType::Fill, &owner, point_, -1, 0};
    }

    void offer(Hit const& hit) {
        if (!best_ || isInFront(document_, *hit.art, *best_->art)) best_ = hit;
    }

    doc::Document const& document_;
    Geom::Point point_;
    double tolerance_;
    bool wholeDocument_;
    std::optional<Hit> best_;
};

Geom::Rect around(Geom::Point p, double tolerance) {
    return Geom::Rect(p - Geom::Point(tolerance, tolerance), p + Geom::Point(tolerance, tolerance));
}

// Where candidates come from: the index, or every node under a root (the whole document when
// the root is null).
struct IndexSource {
    // Held by reference, as a source lives only for the duration of one search.
    SegmentIndex const& index;

    void outlines(Geom::Rect const& box, OutlineSearch& search) const {
        index.forEachOutline(box, [&](IndexEntry const& e) {
            search.consider(*e.art, e.firstAnchor, e.anchorCount);
        });
    }
    void areas(Geom::Rect const& box, AreaSearch& search) const {
        index.forEachArea(box, [&](IndexEntry const& e) { search.consider(*e.art); });
    }
};

struct ScanSource {
    doc::Document const& document;
    doc::Art const* root;

    // A null root means the whole document, while a given root limits the walk to its subtree.
    template <class Visit> void forEach(Visit const& visit) const {
        if (root != nullptr)
            forEachInSubtree(*root, visit);
        else
            document.forEachArt([&](doc::Art* art) { visit(*art); });
    }
    // The box is ignored and each path is offered as one run of all its anchors; the collector's
    // own distance tests do the narrowing.
    void outlines(Geom::Rect const&, OutlineSearch& search) const {
        forEach([&](doc::Art const& art) {
            search.consider(art, 0, static_cast<std::uint32_t>(art.anchors().size()));
        });
    }
    void areas(Geom::Rect const&, AreaSearch& search) const {
        forEach([&](doc::Art const& art) { search.consider(art); });
    }
};

// A NaN would slip past every distance comparison and hit everything.
bool isSearchable(Geom::Point point, double tolerance) {
    // A NaN tolerance fails the >= test. Zero is allowed and then only an exact match counts.
    return std::isfinite(point.x()) && std::isfinite(point.y()) && tolerance >= 0 &&
           std::isfinite(tolerance);
}

// The two stages in order. With a tolerance of 3, a point 2 inside the edge of a filled square
// hits the segment; 10 inside, it hits the fill for AllArt and nothing for PathGeometry.
template <class Source>
std::optional<Hit> search(doc::Document const& document, Source const& source,
                          HitQuery const& query) {
    if (!isSearchable(query.point, query.tolerance)) return std::nullopt;
    // When the search is limited to one art, the paths of text frames take part as paths;
    // otherwise they are left out.
    bool const whole = query.only == nullptr;
    Geom::Rect const box = around(query.point, query.tolerance);
    OutlineSearch outlines(document, query.point, query.tolerance, Targets{}, whole);
    source.outlines(box, outlines);
    if (auto const hit = outlines.result(); hit || query.request == HitRequest::PathGeometry)
        return hit;
    AreaSearch areas(document, query.point, query.tolerance, whole);
    source.areas(box, areas);
    return areas.result();
}

// The outline stage alone, for snapping. It always searches as for a whole document, so the paths
// of text frames attract nothing.
template <class Source>
std::optional<Hit> nearest(doc::Document const& document, Source const& source, Geom::Point point,
                           double tolerance, Targets targets) {
    if (!isSearchable(point, tolerance)) return std::nullopt;
    OutlineSearch outlines(document, point, tolerance, targets, true);
    source.outlines(around(point, tolerance), outlines);
    return outlines.result();
}

// The two sources are unrelated types, so the visitor must be generic and return the same type for
// both.
template <class Visit>
std::optional<Hit> withSource(doc::Document const& document, SegmentIndex const* index,
                              Visit const& visit) {
    if (index != nullptr) return visit(IndexSource{*index});
    return visit(ScanSource{document, nullptr});
}

} // namespace

// Codes are matched one by one instead of cast, so a number between the two known ones, such as 7,
// gives null and not an invalid request.
std::optional<HitRequest> hitRequestFromCode(int code) {
    switch (code) {
    case static_cast<int>(HitRequest::PathGeometry):
        return HitRequest::PathGeometry;
    case static_cast<int>(HitRequest::AllArt):
        return HitRequest::AllArt;
    default:
        return std::nullopt;
    }
}

// At zoom 2, 4 pixels cover 2 points; at zoom 0.5 they cover 8.
double toleranceInPoints(doc::DocumentView const& view, double pixels) {
    return pixels / view.zoom();
}

std::optional<Hit> hitTest(doc::Document const& document, SegmentIndex const& index,
                           HitQuery const& query) {
    // One art alone is cheaper to walk than to look up.
    if (query.only != nullptr) return search(document, ScanSource{document, query.only}, query);
    return search(document, IndexSource{index}, query);
}

// Honours query.only as hitTest() does; when it is null, the scan covers the whole document.
std::optional<Hit> hitTestByScan(doc::Document const& document, HitQuery const& query) {
    return search(document, ScanSource{document, query.only}, query);
}

std::optional<Hit> nearestAnchor(doc::Document const& document, SegmentIndex const* index,
                                 Geom::Point point, double tolerance) {
    return withSource(document, index, [&](auto const& source) {
        return nearest(document, source, point, tolerance, Targets{true, false, false});
    });
}

std::optional<Hit> nearestOutlinePoint(doc::Document const& document, SegmentIndex const* index,
                                       Geom::Point point, double tolerance) {
    return withSource(document, index, [&](auto const& source) {
        return nearest(document, source, point, tolerance, Targets{false, false, true});
    });
}

} // namespace gw::geometry
