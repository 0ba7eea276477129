#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "snapping/snapping.h"

namespace {

// Host control strings, passed as the host defines them.
const char kSmartGuidesControl[] = "ATP v i o";
const char kGridControl[] = "ATP i";

// Lets a host snap that leaves the point alone be told from one that moved it.
constexpr float kSnapNudge = 0.00005f;

// What one call found so far; the hit, if any, is released before SnapCursor returns.
struct Snap {
    RealPoint cursor;
    RealPoint* point;
    int32_t* kind;
    DocumentViewHandle view;
    ToolEventHandle event;
    int16_t artType;
    HitHandle hit;
};

bool IsHit(HitHandle hit) {
    return hit && sHitTest->IsHit(hit);
}

void ReleaseHit(Snap& snap) {
    if (snap.hit) sHitTest->Release(snap.hit);
    snap.hit = nullptr;
}

void HitTestAt(Snap& snap, ArtHandle only, const RealPoint& at, int32_t request) {
    ReleaseHit(snap);
    sHitTest->HitTest(only, &at, request, &snap.hit);
}

// Path points and outlines first; fills and text only when nothing of a path is near.
void HitTestPathsThenAnything(Snap& snap, const RealPoint& at) {
    HitTestAt(snap, nullptr, at, kHitPathPoints);
    if (!IsHit(snap.hit)) HitTestAt(snap, nullptr, at, kHitAnything);
}

// Takes kind, art and art type from the current hit.
void TakeHitTarget(Snap& snap) {
    *snap.kind = sHitTest->GetType(snap.hit);
    globals->snap.hoverArt = sHitTest->GetArt(snap.hit);
    snap.artType = ArtTypeOf(globals->snap.hoverArt);
}

int32_t SnapWithSmartGuides(Snap& snap) {
    const RealPoint nudged{snap.cursor.x + kSnapNudge, snap.cursor.y + kSnapNudge};
    RealPoint snapped = nudged;
    sCursorSnap->Track(snap.view, &nudged, snap.event, kSmartGuidesControl, &snapped);
    if (snapped.x == nudged.x && snapped.y == nudged.y) {
        *snap.point = snap.cursor;
        return 0;
    }
    *snap.point = snapped;
    if (sHitTest) {
        HitTestPathsThenAnything(snap, snapped);
        if (IsHit(snap.hit)) TakeHitTarget(snap);
    }
    return 1;
}

// Text in or along a path is measured on its path; point text offers nothing.
int32_t SnapToTextFramePath(Snap& snap) {
    int32_t frameType = kPointTextFrame;
    if (sTextFrame) sTextFrame->GetType(globals->snap.hoverArt, &frameType);
    if (frameType != kInPathTextFrame && frameType != kOnPathTextFrame) return 0;
    ArtHandle path = nullptr;
    sTextFrame->GetPathObject(globals->snap.hoverArt, &path);
    ReleaseHit(snap);
    globals->snap.hoverArt = path;
    if (!path) return 0;
    HitTestAt(snap, path, snap.cursor, kHitAnything);
    if (!IsHit(snap.hit)) return 0;
    TakeHitTarget(snap);
    *snap.point = sHitTest->GetPoint(snap.hit);
    return 1;
}

int32_t SnapToHitOrGrid(Snap& snap) {
    if (sHitTest) {
        HitTestPathsThenAnything(snap, snap.cursor);
        if (IsHit(snap.hit)) {
            TakeHitTarget(snap);
            *snap.point = sHitTest->GetPoint(snap.hit);
            if (snap.artType != kTextFrameArt || SnapToTextFramePath(snap)) return 1;
        }
    }
    int32_t showGrid = 0;
    int32_t snapToGrid = 0;
    if (sDocumentView) sDocumentView->GetDocumentViewGridOptions(snap.view, &showGrid, &snapToGrid);
    *snap.point = snap.cursor;
    if (snapToGrid && sCursorSnap)
        sCursorSnap->Track(snap.view, &snap.cursor, snap.event, kGridControl, snap.point);
    return 0;
}

bool SettingsWantHoverTarget() {
    return (globals->settings.annot_fields & kFieldAlongPath) || globals->settings.show_hover;
}

void ResetHoverFields() {
    globals->hoverKind = 0;
    globals->hoverRadius = kRadiusNotComputed;
    globals->hoverRadiusIn = kRadiusNotComputed;
    globals->hoverRadiusOut = kRadiusNotComputed;
    globals->hoverPathAngle = -1.0f;
}

} // namespace

int32_t SnapCursor(float x, float y, RealPoint* point, int32_t* kind, DocumentViewHandle view,
                   ToolEventHandle event) {
    ResetHoverFields();
    Snap snap{{x, y}, point, kind, view, event, 0, nullptr};
    *point = snap.cursor;
    UpdateGuideLines(view);

    int32_t snapped = 0;
    bool own = false;
    if (sCursorSnap && sCursorSnap->UseSmartGuides(view)) {
        snapped = SnapWithSmartGuides(snap);
    } else if ((globals->settings.ring_mode & kRingWithoutSmartGuides) &&
               FindNearestPoint(view, &globals->selection_tolerance, &snap.cursor, &snap.artType,
                                kind, &globals->snap.hoverIndex, &globals->snap.hoverArt, point)) {
        globals->snap.hoverT = -1.0f;
        own = true;
        snapped = 1;
    } else {
        snapped = SnapToHitOrGrid(snap);
    }

    // A path art type means this call wrote kind as well.
    if (SettingsWantHoverTarget() && snap.artType == kPathArt && *kind >= kAnchorHit &&
        *kind <= kSegmentHit)
        FillHoverTarget(own ? nullptr : snap.hit, *kind);
    ReleaseHit(snap);
    return snapped;
}
