/*
 * Turns press, drag and release into selection changes, moves or a marquee. A press hit-tests the
 * art and picks the gesture: empty space starts a marquee, while a hit updates the selection at
 * once and prepares a move. Drags do nothing until the pointer passes the click distance; then
 * they shift the selection piece by piece or stretch the marquee. Release runs one last drag, then
 * selects by the marquee if there is one. The gesture and the last art point carry over between
 * calls, so a press has to come first.
 */
#include "host/ui/selection_tool.h"

#include "host/editing/selection.h"
#include "host/geometry/hit_test.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_index.h"

#include <algorithm>
#include <utility>

namespace gw::ui {

namespace {

// A hand moves a few pixels while clicking; only more than this is a drag.
constexpr int kDragDistance = 3;

doc::ArtPoint artPointAt(const doc::DocumentView& view, QPoint at) {
    return view.viewToArt({at.x(), at.y()});
}

std::optional<geometry::Hit> hitAt(doc::Document& document, const doc::DocumentView& view,
                                   QPoint at) {
    const doc::ArtPoint point = artPointAt(view, at);
    geometry::HitQuery query;
    query.point = {point.x, point.y};
    query.tolerance = geometry::toleranceInPoints(view, docsuites::selectionTolerancePixels());
    query.request = geometry::HitRequest::AllArt;
    return geometry::hitTest(document, docsuites::segmentIndexFor(document), query);
}

// A hit on either handle counts as a hit on its anchor, since press goes on to use the anchor
// index alone.
bool isPointHit(const geometry::Hit& hit) {
    return hit.art->type() == doc::ArtType::Path &&
           (hit.type == geometry::HitType::Anchor || hit.type == geometry::HitType::InHandle ||
            hit.type == geometry::HitType::OutHandle);
}

} // namespace

SelectionTool::Outcome SelectionTool::press(doc::Document& document, const doc::DocumentView& view,
                                            QPoint at, bool shift) {
    pressedAt_ = current_ = at;
    lastArtPoint_ = artPointAt(view, at);
    moving_ = false;
    const auto hit = hitAt(document, view, at);
    if (!hit) {
        gesture_ = Gesture::Marquee;
        // Shift leaves the present selection alone; without it, the press deselects at once,
        // before it is known whether a drag follows.
        if (shift) return Outcome::Nothing;
        document.deselectAll();
        return Outcome::SelectionChanged;
    }
    gesture_ = Gesture::Move;
    // Hits name art of this very document, which the tool may change.
    doc::Art& art = const_cast<doc::Art&>(*hit->art);
    if (isPointHit(*hit)) {
        const auto index = static_cast<std::size_t>(hit->anchorIndex);
        // Shift flips this one anchor. A plain press on an anchor already selected changes
        // nothing, so several selected anchors can be dragged together.
        if (shift) {
            editing::selectAnchor(document, art, index, !editing::isAnchorSelected(art, index));
        } else if (!editing::isAnchorSelected(art, index)) {
            document.deselectAll();
            editing::selectAnchor(document, art, index, true);
        }
        return Outcome::SelectionChanged;
    }
    doc::Art& object = editing::objectOf(art);
    // A partly selected object counts as not selected: Shift first completes it, and a second
    // Shift press takes it away.
    if (shift) {
        if (editing::isWhollySelected(object))
            editing::deselectWhole(document, object);
        else
            editing::selectWhole(document, object);
    } else if (!editing::isWhollySelected(object)) {
        document.deselectAll();
        editing::selectWhole(document, object);
    }
    return Outcome::SelectionChanged;
}

SelectionTool::Outcome SelectionTool::drag(doc::Document& document, const doc::DocumentView& view,
                                           QPoint at) {
    current_ = at;
    if (gesture_ == Gesture::None) return Outcome::Nothing;
    // The distance adds both axes: 2 across and 1 down make 3, still a click, while 2 and 2 make 4
    // and start the drag. Once moving_ is set, coming back near the start does not stop it.
    if (!moving_ && (at - pressedAt_).manhattanLength() <= kDragDistance) return Outcome::Nothing;
    if (gesture_ == Gesture::Marquee) {
        moving_ = true;
        return Outcome::Nothing;
    }
    if (!moving_) {
        moving_ = true;
        document.beginStep(); // the whole drag is one step to undo
    }
    const doc::ArtPoint point = artPointAt(view, at);
    // The last point is still the pressed one when the drag begins, so the first shift also covers
    // the distance held back until then.
    const float dx = point.x - lastArtPoint_.x;
    const float dy = point.y - lastArtPoint_.y;
    lastArtPoint_ = point;
    return editing::moveSelection(document, dx, dy) ? Outcome::ArtMoved : Outcome::Nothing;
}

SelectionTool::Outcome SelectionTool::release(doc::Document& document,
                                              const doc::DocumentView& view, QPoint at, bool alt) {
    // Covers the stretch since the last drag call, and may itself be what first passes the click
    // distance.
    drag(document, view, at);
    // Both fields are reset before any return, so a drag without a new press does nothing.
    const Gesture gesture = std::exchange(gesture_, Gesture::None);
    const bool dragged = std::exchange(moving_, false);
    if (!dragged) return Outcome::Nothing;
    if (gesture == Gesture::Move) return Outcome::ArtMoved;
    const doc::ArtPoint a = artPointAt(view, pressedAt_);
    const doc::ArtPoint b = artPointAt(view, at);
    // The corners are sorted so the marquee may be drawn in any direction; y grows upwards in the
    // art, so the larger y is the top.
    editing::selectInRect(
        document, {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)},
        alt);
    return Outcome::SelectionChanged;
}

QRect SelectionTool::marquee() const {
    if (gesture_ != Gesture::Marquee || !moving_) return {};
    return QRect(pressedAt_, current_).normalized();
}

} // namespace gw::ui
