// The tool being chosen and left, the annotation layer being invalidated, the one-second
// timer, and the host's document notifications.
#include "display/readout.h"
#include "shell/host_values.h"
#include "shell/length_prefixed.h"
#include "shell/suites.h"
#include "tool/copy_prefs.h"
#include "tool/measurements.h"
#include "tool/tool.h"
#include "tool/tracking.h"
#include "view/view_areas.h"

namespace {

constexpr int32_t kDefaultSelectionTolerance = 6;
// A search box wider than any view is no tolerance; a negative one is none either.
constexpr int32_t kMaxSelectionTolerance = 1000;
constexpr ViewRect kSmallRect{0, 0, 8, 8};

// The notifiers in the order they were installed.
enum Notifier {
    kDocClosed,
    kDocOpened,
    kDocChanged,
    kDocViewChanged,
    kShowHideRulers,
    kRulerUnitChanged,
    kPreferenceChanged,
    kCoordinateSystemChanged,
};

void ReadSelectionTolerance() {
    globals->selection_tolerance = ReadHostInteger("selectionTolerance", kDefaultSelectionTolerance,
                                                   0, kMaxSelectionTolerance);
}

// The separator the host writes into numbers: the second character of its text for 1.75.
void ReadDecimalSeparator() {
    char* separator = globals->decimal_separator;
    separator[0] = '.';
    separator[1] = 0;
    if (!sUser) return;
    unsigned char text[256] = {0};
    if (sUser->NumberToText(1.75f, 2, text) != kNoErr) return;
    const char* number = FromLengthPrefixed(text);
    if (number[0] && number[1]) separator[0] = number[1];
}

int32_t NotifierIndex(NotifierHandle handle) {
    for (int32_t i = 0; i < kNotifierCount; ++i)
        if (handle && globals->notifier_handles[i] == handle) return i;
    return -1;
}

// The first view stays the measurements' view, or takes them with it when it changed.
HostErr FollowFirstView() {
    PluginGlobals& g = *globals;
    if (OpenDocumentCount() == 0) return kNoErr;
    DocumentViewHandle view = FirstDocumentView();
    ComputeViewRect(view);
    if (view == g.measure_view) return InvalidateRect(view, g.view_rect);
    ClearMeasurements();
    g.measure_view = view;
    return kNoErr;
}

HostErr RebuildReadouts() {
    RebuildMeasureTexts();
    return InvalidateFirstView(globals->view_rect);
}

} // namespace

void ComputeViewRect(DocumentViewHandle view) {
    RealRect bounds{};
    if (sDocumentView) sDocumentView->GetDocumentViewBounds(view, &bounds);
    const ViewPoint corner = ToViewPoint(view, {bounds.right, bounds.bottom});
    globals->view_rect = {0, 0, corner.h, corner.v};
}

HostErr OnSelect(ToolMessage*) {
    PluginGlobals& g = *globals;
    g.tool_deselected = 0;
    ReadSelectionTolerance();
    g.measuring = 0;
    if (g.measure_count == 0) ClearMeasurements();
    g.cursor_highlight = 0;
    g.alt_latched = 0;
    g.ring_rect = g.hover_label_rect = g.drawn_hover_label_rect = g.normals_rect = kSmallRect;
    g.hover_shift = g.hover_alt = 0;
    ReadDecimalSeparator();
    HostErr status = kNoErr;
    if (OpenDocumentCount() > 0) {
        g.measure_view = FirstDocumentView();
        ComputeViewRect(g.measure_view);
        status = InvalidateRect(g.measure_view, g.view_rect);
    }
    ResetHostPreferences();
    return status;
}

HostErr OnDeselect(ToolMessage*) {
    PluginGlobals& g = *globals;
    g.tool_deselected = 1;
    g.cursor_highlight = 0;
    g.hoverKind = 0;
    DiscardLive();
    // The drawing decides whether the retained measures stay visible under another tool.
    if (OpenDocumentCount() == 0) return kNoErr;
    return InvalidateDocumentViews(false);
}

HostErr OnIncreaseDiameter(ToolMessage*) {
    // The diameter key switches the Glidescan coordinates between document and artboard.
    globals->artboard_coordinates = 1 - globals->artboard_coordinates;
    return kNoErr;
}

HostErr OnInvalidate(AnnotatorMessage* message) {
    AreaUnion area = kNoArea;
    AddMeasurementAreas(&area, 0, globals->measure_count - 1);
    return InvalidateArea(message->view, area, kNoErr);
}

HostErr OnTimer(TimerMessage* message) {
    PluginGlobals& g = *globals;
    if (message->timer != g.timer_handle) return kNoErr;
    if (g.settings.annot_mode & kAnnotIndefinitely) return kNoErr;
    HostErr status = kNoErr;
    // The live record's lifetime starts at 0 and only goes negative, so it is never removed.
    for (int32_t n = g.measure_count - 1; n >= 0; --n) {
        if (--g.measurements[n].lifetime != 0) continue;
        RemoveMeasurement(n);
        status = InvalidateFirstView(g.view_rect);
    }
    return status;
}

HostErr OnNotify(NotifierMessage* message) {
    PluginGlobals& g = *globals;
    switch (NotifierIndex(message->notifier)) {
    case kDocClosed:
        ClearMeasurements();
        g.measure_view = nullptr;
        return kNoErr;
    case kDocChanged:
    case kDocViewChanged:
        return FollowFirstView();
    case kRulerUnitChanged:
        return RebuildReadouts();
    case kPreferenceChanged:
        ReadSelectionTolerance();
        return kNoErr;
    case kCoordinateSystemChanged:
        g.artboard_coordinates = 1 - g.artboard_coordinates;
        return kNoErr;
    case kDocOpened:
    case kShowHideRulers:
    default:
        return kNoErr;
    }
}
