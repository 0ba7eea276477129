// What the annotator paints over the document window: the measure lines with their chevrons,
// rings at snapped endpoints, path direction arrows, the readout labels, the grab marker, the
// cursor ring and arrow, curve normals and the Glidescan label.
#include "display/annotations.h"

#include "display/display.h"
#include "display/drawer_colors.h"
#include "display/normals.h"
#include "display/readout_label.h"
#include "shell/suites.h"
#include "view/view_areas.h"

namespace {

// Replaces kViewCoordinateOverflow for endpoints off the right or bottom; as the largest signed
// 16-bit value it is the far end of the range that starts at -32768.
constexpr int32_t kViewEdge = 32767;
// Rings are 24 pixels square and arrowheads 36: both centred on their point.
constexpr int32_t kRingHalf = 12;
// Half the difference between the two icon sizes, (36 - 24) / 2. For a point at 100 the ring
// starts at 88 and the arrowhead at 82, and 82 + 18 is 100 again.
constexpr int32_t kArrowBeyondRing = 6;
constexpr int32_t kGrabHalf = 14;
// An index into ring_icons, outside the 0 to 3 that DrawRing accepts, so the icon_num setting
// cannot select it as a ring.
constexpr int32_t kGrabMarker = 8;
// A live label that grows by more than this redraws itself.
constexpr int32_t kLabelSlack = 8;

ViewPoint Moved(ViewPoint p, int32_t dh, int32_t dv) {
    return {p.h + dh, p.v + dv};
}

bool Same(ViewPoint a, ViewPoint b) {
    return a.h == b.h && a.v == b.v;
}

// One side beyond the slack is enough, and shrinking does not count. With a drawn right edge of
// 200, a new one of 208 is tolerated and 209 reports growth.
bool Grew(const ViewRect& now, const ViewRect& drawn) {
    return now.top < drawn.top - kLabelSlack || now.right > drawn.right + kLabelSlack ||
           now.bottom > drawn.bottom + kLabelSlack || now.left < drawn.left - kLabelSlack;
}

// The position is the icon's top left corner, so callers subtract half the icon's size first. An
// icon that is null is skipped.
void DrawIcon(DrawerRef drawer, IconRef icon, ViewPoint at) {
    if (icon) sADMDrawer->DrawIcon(drawer, icon, &at);
}

void DrawRing(DrawerRef drawer, ViewPoint at) {
    const int32_t style = globals->settings.icon_num;
    if (style >= 0 && style < 4) DrawIcon(drawer, globals->ring_icons[style], at);
}

// The arrowhead of a direction index, one ring's offset further out; none for index -1.
void DrawArrow(DrawerRef drawer, int32_t direction, ViewPoint ringAt) {
    if (direction < 0 || direction >= kDirectionIconCount) return;
    DrawIcon(drawer, globals->direction_icons[direction],
             Moved(ringAt, -kArrowBeyondRing, -kArrowBeyondRing));
}

void DrawLine(DrawerRef drawer, ViewPoint a, ViewPoint b) {
    sADMDrawer->DrawLine(drawer, &a, &b);
}

// Thick strokes are the line again one pixel left, and one left and one down.
void DrawStroke(DrawerRef drawer, ViewPoint a, ViewPoint b, bool thick) {
    DrawLine(drawer, a, b);
    if (!thick) return;
    DrawLine(drawer, Moved(a, -1, 0), Moved(b, -1, 0));
    DrawLine(drawer, Moved(a, -1, 1), Moved(b, -1, 1));
}

bool DimAll() {
    return globals->alt_label_index >= 0 && globals->hover_shift;
}

// While measuring, the last measurement is the one being dragged: with three in the list, index 2
// is live and 0 and 1 are finished.
bool IsLive(int32_t i) {
    return globals->measuring && i == globals->measure_count - 1;
}

bool ShouldDraw() {
    const PluginGlobals& g = *globals;
    const bool somethingShown =
        g.measuring || g.cursor_highlight || g.show_retained || (g.hoverKind & kHoverAny);
    return somethingShown && (!g.tool_deselected || g.settings.show_when_deselected);
}

// A coordinate that does not fit comes back as -32768 whichever side it is off; the other
// endpoint tells which side, so that lines run off the right edge and not the left.
void SaturateViewPoints(Measurement& m) {
    // A start far off to the right arrives as -32768; an end with a smaller x shows that it lies
    // right, so it becomes 32767. With the end further right, -32768 already names the correct
    // side and stays. The v tests compare the other way round because artwork y grows upwards and
    // view v downwards.
    if (m.start_view.h == kViewCoordinateOverflow && m.end.x < m.start.x)
        m.start_view.h = kViewEdge;
    if (m.start_view.v == kViewCoordinateOverflow && m.end.y > m.start.y)
        m.start_view.v = kViewEdge;
    if (m.end_view.h == kViewCoordinateOverflow && m.start.x < m.end.x) m.end_view.h = kViewEdge;
    if (m.end_view.v == kViewCoordinateOverflow && m.start.y > m.end.y) m.end_view.v = kViewEdge;
}

// The caller owns the drawer and must destroy it. The first invalidation rectangle replaces the
// clip and later ones extend it; a union from the start would keep whatever clip the drawer began
// with. Without rectangles the clip is left as created.
DrawerRef CreateDrawer(const AnnotatorMessage* message) {
    DrawerRef drawer = sADMDrawer->Create(message->port, &globals->view_rect, AnnotationFont());
    if (!drawer) return nullptr;
    for (int32_t k = 0; message->invalidationRects && k < message->invalidationRectCount; ++k) {
        const RealRect& r = message->invalidationRects[k];
        const ViewRect area{int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)};
        if (k == 0)
            sADMDrawer->SetClipRect(drawer, &area);
        else
            sADMDrawer->UnionClipRect(drawer, &area);
    }
    sADMDrawer->SetDrawMode(drawer, kDrawNormal);
    return drawer;
}

void DrawMarkers(int32_t i, DrawerRef drawer) {
    const PluginGlobals& g = *globals;
    const Settings& s = g.settings;
    const Measurement& m = g.measurements[i];
    const ViewPoint start = Moved(m.start_view, -kRingHalf, -kRingHalf);
    const ViewPoint end = Moved(m.end_view, -kRingHalf, -kRingHalf);
    // Arrows of a finished measure stay only while it shows a distance along its path.
    const bool alongPathShown = (s.annot_fields & kFieldAlongPath) && m.along_path_measured;
    const bool arrowsKept = !s.keep_arrows || alongPathShown;

    // Only earlier measures are checked, so where several share an endpoint the first of them
    // draws the ring and the rest leave it out.
    if (m.start_highlight && RingPositionFree(start, i)) DrawRing(drawer, start);
    if (m.start_on_path && s.show_arrows && (IsLive(i) || arrowsKept))
        DrawArrow(drawer, m.start_hit.hoverDirIndex, start);
    // The limit i keeps RingPositionFree from looking at this measure's own start, hence the
    // separate test for a start ring at the same pixel.
    if (m.end_highlight && RingPositionFree(end, i) && !(m.start_highlight && Same(end, start)))
        DrawRing(drawer, end);
    // The live measure gets no end arrow here; DrawCursor draws one at the cursor from the current
    // snap. An end that coincides with a start on a path is left out, as the start's arrow takes
    // that place.
    if (!IsLive(i) && m.end_on_path && !m.end_constrained && s.show_arrows && arrowsKept &&
        !(m.start_on_path && Same(end, start)))
        DrawArrow(drawer, m.end_hit.hoverDirIndex, end);
}

// Sets both colour and mode on every call, because the drawer is shared and still carries the
// state of the measure drawn before.
void SetLineColor(int32_t i, bool dimAll, DrawerRef drawer) {
    const PluginGlobals& g = *globals;
    const bool dimmed = dimAll || i == g.alt_label_index;
    int32_t mode = kDrawNormal;
    DrawerColor color;
    if (g.settings.red_line) {
        color = dimmed ? kPinkColor : kRedColor;
    } else if (dimmed) {
        color = kLightGreyColor;
    } else {
        // Black inverts what it crosses so that it shows on dark artwork too; over a label it
        // is drawn plain, so that the thick strokes do not cancel each other out.
        color = kBlackColor;
        mode = g.label_index >= 0 ? kDrawNormal : kDrawXor;
    }
    sADMDrawer->SetColor(drawer, color);
    sADMDrawer->SetDrawMode(drawer, mode);
}

// The status passed in is handed back unless a live label has to ask for more redraw area, in
// which case the result of that request takes its place.
HostErr DrawMeasure(int32_t i, const AnnotatorMessage* message, DocumentViewHandle view,
                    DrawerRef drawer, HostErr status) {
    PluginGlobals& g = *globals;
    const Settings& s = g.settings;
    Measurement& m = g.measurements[i];
    const bool dimAll = DimAll();
    if (!dimAll && i != g.alt_label_index) DrawMarkers(i, drawer);

    // Clipping first keeps the converted coordinates within range.
    RealRect shown{};
    sDocumentView->GetDocumentViewBounds(message->view, &shown);
    // Clipping works on copies, so the stored measurement keeps its true endpoints. The label
    // further down is placed by end_view, the unclipped end, and not by ve.
    RealPoint from = m.start;
    RealPoint to = m.end;
    const bool visible = ClipLineToView(&from, &to, &shown);
    const ViewPoint vs = ToViewPoint(view, from);
    const ViewPoint ve = ToViewPoint(view, to);
    // Stored before the early return, so the area is kept up to date for finished measures whose
    // lines are not drawn.
    m.line_rect = LineArea(vs, ve);

    if (!IsLive(i) && !g.show_retained) return status;
    SetLineColor(i, dimAll, drawer);
    const bool thick = g.label_index >= 0;
    if (visible) {
        DrawStroke(drawer, vs, ve, thick);
        if (s.measure_dir_indicator && !Same(vs, ve)) {
            ViewPoint a{}, b{}, c{};
            DirectionChevron(i, &a, &b, &c);
            DrawStroke(drawer, a, b, thick);
            DrawStroke(drawer, b, c, thick);
        }
    }
    // Labels and the next measure's icons go through the same drawer and would be inverted if the
    // line's XOR mode were still set.
    sADMDrawer->SetDrawMode(drawer, kDrawNormal);
    const bool labelsAlways = (s.annot_mode & kAnnotShow) && (s.annot_mode & kAnnotContinuously);
    if (labelsAlways || g.show_retained)
        DrawReadoutLabel(&m.text, m.end_view.h, m.end_view.v, i, 0, dimAll, view, drawer);
    if (IsLive(i)) {
        // The tool's redraw area is a guess at the label's size; a label that outgrew it
        // asks for the rest.
        if (Grew(m.label_rect, m.drawn_label_rect))
            status = InvalidateRect(message->view, m.label_rect);
        // Must follow the comparison: recorded earlier, the rectangle would be compared with
        // itself and growth would never be noticed.
        m.drawn_label_rect = m.label_rect;
    }
    return status;
}

// Needs a valid grab_index, which DrawAnnotations checks. For an endpoint at (200, 150) the icon
// goes to (186, 136) and ring_rect becomes 182, 132, 218, 168, which is 18 pixels to each side of
// the point.
void DrawGrabMarker(DrawerRef drawer) {
    PluginGlobals& g = *globals;
    const Measurement& m = g.measurements[g.grab_index];
    const ViewPoint at = Moved(g.grab_start ? m.start_view : m.end_view, -kGrabHalf, -kGrabHalf);
    DrawIcon(drawer, g.ring_icons[kGrabMarker], at);
    g.ring_rect = {at.h - 4, at.v - 4, at.h + 32, at.v + 32};
}

// On a segment, Shift and Alt work independently and can both draw. At an anchor either key will
// do, and each side gets its normal only if its own radius is above zero.
void DrawHoverNormals(DocumentViewHandle view, DrawerRef drawer) {
    const PluginGlobals& g = *globals;
    const Settings& s = g.settings;
    if ((g.hoverKind & kHoverSegment) && g.hoverRadius >= 0 && s.hover_seg_normals) {
        if (g.hover_shift) DrawNormals(0.0f, kNormalsAlongSegment, view, drawer, 0);
        if (g.hover_alt) DrawNormals(g.snap.hoverT, kNormalAtPoint, view, drawer, 0);
    } else if ((g.hoverKind & kHoverAnchor) && (s.hover_pt_mode & kPointNormals) &&
               (g.hoverRadiusIn > 0 || g.hoverRadiusOut > 0) && (g.hover_shift || g.hover_alt)) {
        if (g.hoverRadiusIn > 0) DrawNormals(0.5f, kNormalAnchorIn, view, drawer, 0);
        if (g.hoverRadiusOut > 0) DrawNormals(0.5f, kNormalAnchorOut, view, drawer, 0);
    }
}

HostErr DrawCursor(const AnnotatorMessage* message, DocumentViewHandle view, DrawerRef drawer,
                   HostErr status) {
    PluginGlobals& g = *globals;
    const Settings& s = g.settings;
    const ViewPoint cursor = ToViewPoint(view, g.cursor_point);
    if (g.cursor_highlight || s.show_arrows) {
        const ViewPoint at = Moved(cursor, -kRingHalf, -kRingHalf);
        g.ring_rect = {at.h - 4, at.v - 4, at.h + 32, at.v + 32};
        // The limit is the full count, so the cursor's ring gives way to a ring of any measure at
        // the same pixel, the live one included.
        if (g.cursor_highlight && RingPositionFree(at, g.measure_count)) DrawRing(drawer, at);
        if (s.show_arrows && (g.hoverKind & kHoverOnPath))
            DrawArrow(drawer, g.snap.hoverDirIndex, at);
    }
    // The ring and arrow above do not depend on this test, since cursor_highlight can be set with
    // nothing hovered.
    if (!(g.hoverKind & kHoverAny)) return status;
    if (!g.measuring) DrawHoverNormals(view, drawer);
    if (g.hover_text.count > 0) {
        DrawReadoutLabel(&g.hover_text, cursor.h, cursor.v, 0, 1, 0, view, drawer);
        if (Grew(g.hover_label_rect, g.drawn_hover_label_rect))
            status = InvalidateRect(message->view, g.hover_label_rect);
        g.drawn_hover_label_rect = g.hover_label_rect;
    }
    return status;
}

} // namespace

// The big setting picks the dialog font over the palette font, and bold picks the heavier variant
// of either. CreateDrawer gives the result to each new drawer.
int32_t AnnotationFont() {
    const Settings& s = globals->settings;
    if (s.annot_big) return s.annot_bold ? kBoldDialogFont : kDialogFont;
    return s.annot_bold ? kBoldPaletteFont : kPaletteFont;
}

// Takes the icon's top left corner, not its centre, and matches exact pixels against the view
// points that DrawAnnotations refreshes. Only indices below limit are examined, so a limit of 0
// always returns 1.
int32_t RingPositionFree(ViewPoint point, int32_t limit) {
    const PluginGlobals& g = *globals;
    for (int32_t k = 0; k < limit; ++k) {
        // DrawMeasure draws no markers for this measure, so its endpoints must not suppress anyone
        // else's ring.
        if (k == g.alt_label_index) continue;
        const Measurement& m = g.measurements[k];
        if (m.start_highlight && Same(m.start_view, Moved(point, kRingHalf, kRingHalf))) return 0;
        if (m.end_highlight && Same(Moved(m.end_view, -kRingHalf, -kRingHalf), point)) return 0;
    }
    return 1;
}

HostErr DrawAnnotations(AnnotatorMessage* message) {
    PluginGlobals& g = *globals;
    if (!sDocumentView || !sADMDrawer) return kNoErr;
    DocumentViewHandle view = nullptr;
    HostErr status = sDocumentView->GetNthDocumentView(0, &view);
    // Measurements belong to one view; other document windows are left unpainted.
    if (!ShouldDraw() || message->view != g.measure_view) return status;

    // Scrolling or zooming moves the view points, so all are converted anew before anything is
    // drawn or compared. This comes ahead of the drawer, so they are current even when none can be
    // created.
    for (int32_t i = 0; i < g.measure_count; ++i) {
        Measurement& m = g.measurements[i];
        m.start_view = ToViewPoint(view, m.start);
        m.end_view = ToViewPoint(view, m.end);
        SaturateViewPoints(m);
    }

    DrawerRef drawer = CreateDrawer(message);
    if (!drawer) return status;
    for (int32_t i = 0; i < g.measure_count; ++i)
        status = DrawMeasure(i, message, view, drawer, status);
    if (g.grab_index >= 0 && g.grab_index < g.measure_count) DrawGrabMarker(drawer);
    // The cursor's ring, normals and label stay away while an endpoint is grabbed or a label is
    // singled out. Otherwise they come last and lie over the measures.
    if (g.grab_index == kNoIndex && g.alt_label_index == kNoIndex)
        status = DrawCursor(message, view, drawer, status);
    // No return may be added between CreateDrawer's null check and this call, or the drawer would
    // leak.
    sADMDrawer->Destroy(drawer);
    return status;
}
