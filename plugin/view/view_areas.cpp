/*
 * Wraps the host's view, document, annotation and modifier suites so that a null suite pointer
 * gives a plain default: a null view, a count of 0, the point (0, 0), no keys or the status passed
 * in. Annotation redraws start from pixel rectangles merged in an AreaUnion, whose empty flag
 * decides whether the host is asked at all. Artwork redraws go another way, view by view through
 * the document bounds. Stored rectangles and the label setting come from the shared globals.
 */
#include "view/view_areas.h"

#include "shell/suites.h"

#include <algorithm>

DocumentViewHandle FirstDocumentView() {
    DocumentViewHandle view = nullptr;
    // Reset on failure, so callers need to test only for null.
    if (sDocumentView && sDocumentView->GetNthDocumentView(0, &view) != kNoErr) view = nullptr;
    return view;
}

int32_t OpenDocumentCount() {
    int32_t count = 0;
    if (sDocumentList) sDocumentList->Count(&count);
    return count;
}

int32_t DocumentViewCount() {
    int32_t count = 0;
    if (sDocumentView) sDocumentView->CountDocumentViews(&count);
    return count;
}

ViewPoint ToViewPoint(DocumentViewHandle view, RealPoint point) {
    ViewPoint pixels{0, 0};
    if (sDocumentView) sDocumentView->ArtworkPointToViewPoint(view, &point, &pixels);
    return pixels;
}

int32_t HeldModifiers() {
    return sADMTracker ? sADMTracker->GetModifiers(nullptr) : 0;
}

void AddArea(AreaUnion* area, const ViewRect& rect) {
    // The first rectangle replaces the placeholder; merging with kNoArea's zeros would stretch the
    // union to the view's origin.
    if (area->empty) {
        area->rect = rect;
        area->empty = false;
        return;
    }
    area->rect.left = std::min(area->rect.left, rect.left);
    area->rect.top = std::min(area->rect.top, rect.top);
    area->rect.right = std::max(area->rect.right, rect.right);
    area->rect.bottom = std::max(area->rect.bottom, rect.bottom);
}

ViewRect LineArea(ViewPoint a, ViewPoint b) {
    constexpr int32_t kLineMargin = 12;
    // Points (30, 50) and (10, 80) give (-2, 38, 42, 92), whichever end comes first.
    return {std::min(a.h, b.h) - kLineMargin, std::min(a.v, b.v) - kLineMargin,
            std::max(a.h, b.h) + kLineMargin, std::max(a.v, b.v) + kLineMargin};
}

void AddMeasurementAreas(AreaUnion* area, int32_t first, int32_t last) {
    const bool labelsShown = (globals->settings.annot_mode & kAnnotShow) != 0;
    // Clamped to the stored records: first = -1 starts at 0.
    for (int32_t i = std::max(first, 0); i <= last && i < globals->measure_count; ++i) {
        AddArea(area, globals->measurements[i].line_rect);
        if (labelsShown) AddArea(area, globals->measurements[i].label_rect);
    }
}

HostErr InvalidateArea(DocumentViewHandle view, const AreaUnion& area, HostErr status) {
    if (area.empty || !sAnnotator) return status;
    return sAnnotator->InvalAnnotationRect(view, &area.rect);
}

HostErr InvalidateRect(DocumentViewHandle view, const ViewRect& rect) {
    return InvalidateArea(view, AreaUnion{rect, false}, kNoErr);
}

HostErr InvalidateDocumentViews(bool onlyWithGrid) {
    HostErr status = kNoErr;
    if (!sDocumentView) return status;
    // Every view, the first one (index 0) included.
    const int32_t count = DocumentViewCount();
    for (int32_t i = 0; i < count; ++i) {
        DocumentViewHandle view = nullptr;
        // A view that cannot be fetched is skipped and leaves status as it was.
        if (sDocumentView->GetNthDocumentView(i, &view) != kNoErr) continue;
        if (onlyWithGrid) {
            int32_t shown = 0;
            int32_t snaps = 0;
            sDocumentView->GetDocumentViewGridOptions(view, &shown, &snaps);
            if (!shown) continue;
        }
        RealRect bounds{};
        sDocumentView->GetDocumentViewBounds(view, &bounds);
        status = sDocumentView->SetDocumentViewInvalidDocumentRect(view, &bounds);
    }
    return status;
}

HostErr InvalidateFirstView(const ViewRect& rect) {
    DocumentViewHandle view = FirstDocumentView();
    return view ? InvalidateRect(view, rect) : kNoErr;
}
