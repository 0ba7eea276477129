// The host's views as the handlers and the drawing use them: the first view, conversions to
// pixels, the keys held, and redraw requests for areas of the annotation layer or the artwork.
#pragma once

#include "shell/plugin_globals.h"

// The host's first document view, or null without a document.
DocumentViewHandle FirstDocumentView();
int32_t OpenDocumentCount();
int32_t DocumentViewCount();
// View pixels of an artwork point; (0, 0) when the view cannot convert it.
ViewPoint ToViewPoint(DocumentViewHandle view, RealPoint point);

// The modifier keys held now (kShiftKey, kAltKey).
int32_t HeldModifiers();

// A union of view rectangles that may still be empty.
struct AreaUnion {
    ViewRect rect;
    bool empty;
};
constexpr AreaUnion kNoArea{{0, 0, 0, 0}, true};
void AddArea(AreaUnion* area, const ViewRect& rect);
// The area a measurement line from a to b redraws: its box with room for rings and arrowheads.
ViewRect LineArea(ViewPoint a, ViewPoint b);
// line_rect of records first..last, with their label_rect when labels are shown.
void AddMeasurementAreas(AreaUnion* area, int32_t first, int32_t last);

// Asks the host to redraw the annotation layer inside the area; an empty area asks nothing
// and keeps `status`.
HostErr InvalidateArea(DocumentViewHandle view, const AreaUnion& area, HostErr status);
HostErr InvalidateRect(DocumentViewHandle view, const ViewRect& rect);
// The same in the first view; with no document open there is nothing to redraw, and no failure
// to report.
HostErr InvalidateFirstView(const ViewRect& rect);
// Redraws the whole artwork area of every view of the current document, or only of those
// whose grid is shown (the grid follows the host's Constrain Angle). The result is that of
// the last redraw request.
HostErr InvalidateDocumentViews(bool onlyWithGrid);
