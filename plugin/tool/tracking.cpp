// The tool under the moving cursor: snapping, the live end, retained measures under the
// cursor, and exactly the redraws that change the picture.
#include "tool/tracking.h"

#include "display/readout.h"
#include "geometry/constrained_end.h"
#include "shell/suites.h"
#include "snapping/snapping.h"
#include "tool/measurements.h"
#include "tool/tool.h"
#include "view/view_areas.h"

namespace {

// SnapCursor leaves the kind alone when nothing was hit.
constexpr int32_t kNoHit = -1;

// Tracking margins, in view pixels. How near (both axes, exclusive) an endpoint must be to be
// grabbed.
constexpr int32_t kGrabReach = 6;
// How far inside a label's frame a click must be to take the label.
constexpr int32_t kLabelInsetTopLeft = 3;
constexpr int32_t kLabelInsetBottomRight = 4;
// The area a readout at the cursor may cover: its lines above the cursor, its width to the right.
constexpr int32_t kReadoutLineHeight = 18;
constexpr int32_t kReadoutMargin = 12;
constexpr int32_t kLiveReadoutWidth = 200;
constexpr int32_t kHoverReadoutWidth = 150;
// How far around the cursor the snap ring and the grab marker reach.
constexpr int32_t kRingReach = 16;
constexpr int32_t kGrabMarkerReach = 20;

// What Track compares the new state against.
struct Before {
    // Where a ring or marker may still be on screen; it is redrawn with the new place so that the
    // old drawing goes.
    ViewRect ring_rect;
    int32_t hoverKind;
    int32_t cursor_highlight;
    int32_t alt_label_index;
    int32_t alt_label_shift;
    int32_t grab_index;
    int32_t label_index;
};

ViewRect Around(ViewPoint p, int32_t reach) {
    return {p.h - reach, p.v - reach, p.h + reach, p.v + reach};
}

// Both bounds are exclusive: with q.h at 100, p.h passes from 95 to 105 and fails at 94 and 106.
bool Near(ViewPoint p, ViewPoint q) {
    return q.h - kGrabReach < p.h && p.h < q.h + kGrabReach && q.v - kGrabReach < p.v &&
           p.v < q.v + kGrabReach;
}

// Inside the label with a margin, so that a click at its very edge is not taken.
bool InsideLabel(ViewPoint p, const ViewRect& label) {
    return label.left < p.h - kLabelInsetTopLeft && p.h + kLabelInsetBottomRight < label.right &&
           label.top < p.v - kLabelInsetTopLeft && p.v + kLabelInsetBottomRight < label.bottom;
}

// Finds a grabbable endpoint or a label under the cursor, latest record first.
HostErr HitRetainedMeasures(DocumentViewHandle view, ViewPoint p, int32_t modifiers,
                            const Before& before) {
    PluginGlobals& g = *globals;
    const bool alt = modifiers & kAltKey;
    const bool shift = modifiers & kShiftKey;
    for (int32_t i = g.measure_count - 1; i >= 0; --i) {
        const Measurement& m = g.measurements[i];
        if (alt && (Near(p, m.start_view) || Near(p, m.end_view))) {
            g.grab_index = i;
            g.grab_start = Near(p, m.start_view) ? 1 : 0;
            return kNoErr;
        }
        if (!InsideLabel(p, m.label_rect)) continue;
        if (alt) {
            g.alt_label_index = i;
            if (shift) g.alt_label_shift = 1;
        } else {
            g.label_index = i;
        }
        // Every record changes its look when all of them are the target, or were.
        AreaUnion area = kNoArea;
        if (g.alt_label_index == kNoIndex || shift || before.alt_label_shift == 1)
            AddMeasurementAreas(&area, 0, g.measure_count - 1);
        else
            AddMeasurementAreas(&area, i, i);
        return InvalidateArea(view, area, kNoErr);
    }
    return kNoErr;
}

// cursor_point after snapping, by the ring settings; the grid always wins.
void SnapCursorPoint(ToolMessage* message, DocumentViewHandle view) {
    PluginGlobals& g = *globals;
    const int32_t ringMode = g.settings.ring_mode;
    RealPoint snapped = g.cursor_point;
    int32_t kind = kNoHit;
    if (SnapCursor(g.cursor_point.x, g.cursor_point.y, &snapped, &kind, view, message->event)) {
        if (sCursorSnap && sCursorSnap->UseSmartGuides(view)) {
            g.cursor_point = snapped;
            if (ringMode & kRingWithSmartGuides) g.cursor_highlight = 1;
        } else if ((ringMode & kRingWithoutSmartGuides) &&
                   (kind != kSegmentHit || (ringMode & kRingOnSegments))) {
            g.cursor_point = snapped;
            g.cursor_highlight = 1;
        }
    }
    int32_t gridShown = 0;
    int32_t gridSnaps = 0;
    if (sDocumentView) sDocumentView->GetDocumentViewGridOptions(view, &gridShown, &gridSnaps);
    if (gridSnaps) g.cursor_point = snapped;
}

HostErr MoveLiveEnd(DocumentViewHandle view, const Before& before) {
    PluginGlobals& g = *globals;
    Measurement* live = LatestMeasurement();
    if (!live) return kNoErr;
    // Set afresh at each step, so a constraint from the last step does not linger once
    // ConstrainEnd no longer applies. The end must be stored first, because ConstrainEnd works on
    // the record.
    live->end_constrained = 0;
    live->end = g.cursor_point;
    live->end_highlight = g.cursor_highlight;
    if (!ConstrainEnd(live)) return kNoErr;
    // The end left the snapped point, so its ring goes.
    live->end_highlight = 0;
    live->end_constrained = 1;
    return InvalidateRect(view, before.ring_rect);
}

// Rebuilds the live readout and its line area; the readout box at the cursor is returned.
ViewRect UpdateLiveReadout(DocumentViewHandle view, ViewPoint p) {
    const PluginGlobals& g = *globals;
    Measurement* live = LatestMeasurement();
    const Settings& s = g.settings;
    BuildMeasureText(s.annot_fields, &live->text, s.precision, s.annot_big, live->start, live->end,
                     1);
    const ViewPoint a = ToViewPoint(view, live->start);
    const ViewPoint e = ToViewPoint(view, live->end);
    live->line_rect = LineArea(a, e);
    return {p.h - kReadoutMargin, p.v - kReadoutLineHeight * live->text.count - kReadoutMargin,
            p.h + kLiveReadoutWidth, p.v + kReadoutMargin};
}

bool GlidescanWanted() {
    const Settings& s = globals->settings;
    const bool anyOption = s.hover_seg_radius || s.hover_seg_tangent || s.hover_seg_length ||
                           s.hover_path_info || (s.hover_pt_mode & kPointAny) ||
                           (s.hover_handle_mode & kHandleAny);
    return globals->hoverKind != 0 && s.show_hover && anyOption;
}

} // namespace

HostErr Track(ToolMessage* message, int32_t live, int32_t forced) {
    PluginGlobals& g = *globals;
    HostErr status = kNoErr;
    DocumentViewHandle view = FirstDocumentView();
    const Before before{g.ring_rect,       g.hoverKind,  g.cursor_highlight, g.alt_label_index,
                        g.alt_label_shift, g.grab_index, g.label_index};
    g.alt_label_index = kNoIndex;
    g.grab_index = kNoIndex;
    g.label_index = kNoIndex;
    g.alt_label_shift = 0;
    const ViewPoint p = ToViewPoint(view, message->cursor);

    const int32_t modifiers = HeldModifiers();
    if (view == g.measure_view && !g.measuring && (modifiers & (kAltKey | kShiftKey)))
        status = HitRetainedMeasures(view, p, modifiers, before);

    ViewRect oldLineRect{0, 0, 0, 0};
    if (g.measuring && LatestMeasurement()) oldLineRect = LatestMeasurement()->line_rect;

    g.cursor_highlight = 0;
    g.cursor_point = message->cursor;
    SnapCursorPoint(message, view);
    const bool measuring = g.measuring && LatestMeasurement();
    if (live && measuring) status = MoveLiveEnd(view, before);
    const ViewPoint s = ToViewPoint(view, g.cursor_point);
    ViewRect readoutBox{0, 0, 0, 0};
    if (measuring) readoutBox = UpdateLiveReadout(view, p);

    if (g.redraw_all_pending) {
        status = InvalidateRect(view, g.view_rect);
        g.redraw_all_pending = 0;
    } else {
        const bool altLabelLeft =
            g.show_retained && g.alt_label_index == kNoIndex && before.alt_label_index >= 0;
        const bool labelLeft = g.label_index == kNoIndex && before.label_index >= 0;
        AreaUnion area = kNoArea;
        if (forced || altLabelLeft || labelLeft) {
            AddMeasurementAreas(&area, 0, g.measure_count - 1);
        } else if (measuring) {
            AddMeasurementAreas(&area, g.measure_count - 1, g.measure_count - 1);
        }
        if (measuring) {
            AddArea(&area, oldLineRect);
            AddArea(&area, readoutBox);
        }
        status = InvalidateArea(view, area, status);

        if (g.hoverKind || before.hoverKind || g.cursor_highlight || before.cursor_highlight) {
            AreaUnion ring = kNoArea;
            AddArea(&ring, Around(s, kRingReach));
            AddArea(&ring, before.ring_rect);
            AddArea(&ring, g.hover_label_rect);
            status = InvalidateArea(view, ring, status);
        }
    }
    if (g.grab_index >= 0 || before.grab_index >= 0) {
        AreaUnion marker = kNoArea;
        AddArea(&marker, Around(s, kGrabMarkerReach));
        AddArea(&marker, before.ring_rect);
        status = InvalidateArea(view, marker, status);
    }

    UpdateInfoPanel();
    status = UpdateModifiers(message);

    if (GlidescanWanted()) {
        BuildHoverText();
    } else {
        // No stale Glidescan lines may be drawn once the readout is off or nothing is hovered.
        g.hover_text.count = 0;
    }
    if (g.hover_text.count > 0) {
        g.hover_label_rect = {p.h - kReadoutMargin, p.v - kReadoutMargin, p.h + kHoverReadoutWidth,
                              p.v + kReadoutLineHeight * g.hover_text.count};
        status = InvalidateRect(view, g.hover_label_rect);
    }
    return status;
}

// With click_drag at 0 the live end follows the cursor with no drag needed; otherwise only
// OnMouseDrag moves it.
HostErr OnTrackCursor(ToolMessage* message) {
    const int32_t live = globals->settings.click_drag == 0 && globals->measuring;
    return Track(message, live, 0);
}

HostErr OnMouseDrag(ToolMessage* message) {
    return Track(message, globals->measuring, 1);
}
