// The mouse button: starting, resuming and finishing measurements, deleting them, turning
// them into artwork, and turning curve normals into paths.
#include "artwork/measure_art.h"
#include "display/normals.h"
#include "tool/measurements.h"
#include "tool/tool.h"
#include "tool/tracking.h"
#include "view/view_areas.h"

namespace {

// Shift converts the series of normals along the segment, Alt the one at the cursor.
HostErr ConvertNormals(int32_t modifiers) {
    const PluginGlobals& g = *globals;
    HostErr status = kNoErr;
    globals->normals_pair_point = 0;
    const bool onSegment = g.hoverRadiusIn == kRadiusNotComputed &&
                           g.hoverRadiusOut == kRadiusNotComputed && g.hoverRadius >= 0.0f;
    if (onSegment) {
        if (modifiers & kShiftKey)
            status = DrawNormals(0.0f, kNormalsAlongSegment, nullptr, nullptr, 1);
        if (modifiers & kAltKey)
            status = DrawNormals(g.snap.hoverT, kNormalAtPoint, nullptr, nullptr, 1);
        return status;
    }
    const bool atAnchor =
        g.hoverRadius == kRadiusNotComputed && (g.hoverRadiusIn > 0.0f || g.hoverRadiusOut > 0.0f);
    if (!atAnchor) return status;
    if (g.hoverRadiusIn > 0.0f) {
        // The outgoing normal then joins the same group.
        globals->normals_pair_point = 1;
        status = DrawNormals(0.5f, kNormalAnchorIn, nullptr, nullptr, 1);
    }
    if (g.hoverRadiusOut > 0.0f) status = DrawNormals(0.5f, kNormalAnchorOut, nullptr, nullptr, 1);
    return status;
}

} // namespace

HostErr OnMouseDown(ToolMessage* message) {
    PluginGlobals& g = *globals;
    DocumentViewHandle view = FirstDocumentView();
    if (g.settings.click_drag != 1) return kNoErr;
    if (g.alt_label_index != kNoIndex || g.label_index != kNoIndex) return kNoErr;
    const bool keys = HeldModifiers() & (kShiftKey | kAltKey);
    // A press that will convert normals on release starts nothing.
    if (NormalsTargetUnderCursor() && !g.measuring && keys) return kNoErr;
    StartMeasurement(view);
    UpdateInfoPanel();
    return UpdateModifiers(message);
}

HostErr OnMouseUp(ToolMessage*) {
    PluginGlobals& g = *globals;
    DocumentViewHandle view = FirstDocumentView();
    const int32_t modifiers = HeldModifiers();

    if (g.alt_label_index >= 0) {
        if (modifiers & kShiftKey)
            ClearMeasurements();
        else
            RemoveMeasurement(g.alt_label_index);
        const HostErr status = InvalidateRect(view, g.view_rect);
        g.alt_label_index = kNoIndex;
        // The Alt still held made this deletion; it is no request to rotate the copy state.
        g.alt_latched = 1;
        return status;
    }
    if (g.label_index >= 0) {
        const HostErr made = CreateMeasureArt();
        g.label_index = kNoIndex;
        const HostErr redrawn = InvalidateRect(view, g.view_rect);
        // The result is what the user is shown: a failed conversion must not pass for done.
        return made != kNoErr ? made : redrawn;
    }
    if (NormalsTargetUnderCursor() && !g.measuring && g.grab_index == kNoIndex &&
        (modifiers & (kShiftKey | kAltKey))) {
        return ConvertNormals(modifiers);
    }
    if (!g.measuring) {
        StartMeasurement(view);
        return kNoErr;
    }
    return FinishMeasurement(view);
}
