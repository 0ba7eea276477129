// What the tool tells the host besides the drawing: the Info panel and the cursor.
#include "shell/suites.h"
#include "tool/copy_prefs.h"
#include "tool/measurements.h"
#include "tool/tracking.h"
#include "view/view_areas.h"

#include <cmath>

namespace {

// The host's Info variable numbers.
constexpr int32_t kInfoDeltaX = 2;
constexpr int32_t kInfoDeltaY = 3;
constexpr int32_t kInfoDistance = 4;
constexpr int32_t kInfoAngle = 5;
constexpr int32_t kInfoCursorX = 15;
constexpr int32_t kInfoCursorY = 16;
// The host call gets no count, so this entry closes the variable list; the value arrays hold no
// partner for it.
constexpr int32_t kInfoEnd = -1;

// Cursor resources 16000..16003: the cross-hair, then with the distance, angle or both signs.
constexpr int32_t kCrosshairCursor = 16000;

} // namespace

// Reads hoverKind, which SnapCursor resets on each tracked move, so the answer belongs to the last
// tracked position.
bool NormalsTargetUnderCursor() {
    const PluginGlobals& g = *globals;
    return ((g.hoverKind & kHoverSegment) && g.settings.hover_seg_normals) ||
           ((g.hoverKind & kHoverAnchor) && (g.settings.hover_pt_mode & kPointNormals));
}

HostErr UpdateInfoPanel() {
    if (!sTool) return kNoErr;
    const PluginGlobals& g = *globals;
    const Measurement* latest = LatestMeasurement();
    // Without a live measurement there are no deltas, angle or distance to give, so only the
    // cursor position goes out.
    if (!g.measuring || !latest) {
        const int32_t vars[] = {kInfoCursorX, kInfoCursorY, kInfoEnd};
        const float values[] = {g.cursor_point.x, g.cursor_point.y};
        return sTool->SetToolInfoVarValues(vars, values);
    }
    float angle = 0.0f;
    float distance = 0.0f;
    if (sMath) {
        angle = sMath->RadianToDegree(sMath->PointAngle(&latest->start, &latest->end));
        distance = sMath->PointLength(&latest->start, &latest->end);
    }
    // Values pair with variables by position, so both lists must keep one order: angle stands
    // before distance here although its number, 5, is the higher.
    const int32_t vars[] = {kInfoCursorX, kInfoCursorY,  kInfoDeltaX, kInfoDeltaY,
                            kInfoAngle,   kInfoDistance, kInfoEnd};
    const float values[] = {g.cursor_point.x,
                            g.cursor_point.y,
                            std::fabs(latest->end.x - latest->start.x),
                            -std::fabs(latest->start.y - latest->end.y),
                            angle,
                            distance};
    return sTool->SetToolInfoVarValues(vars, values);
}

HostErr UpdateModifiers(ToolMessage* message) {
    PluginGlobals& g = *globals;
    const bool targetUnderCursor =
        g.grab_index >= 0 || g.alt_label_index >= 0 || NormalsTargetUnderCursor();
    // hoverKind can be set during a measurement too; testing measuring as well keeps Alt rotating
    // the copy state while the end is over a path.
    if (!g.measuring && targetUnderCursor) {
        // The keys belong to the target: they grab, delete or show normals, not rotate.
        const int32_t modifiers = HeldModifiers();
        g.hover_shift = (modifiers & kShiftKey) ? 1 : 0;
        g.hover_alt = (modifiers & kAltKey) ? 1 : 0;
    } else {
        RotateOnAlt();
    }
    if (!sADMBasic) return kNoErr;
    // Comes after RotateOnAlt so that a new press shows at once; a copy_state of 3, for example,
    // gives cursor 16003.
    return sADMBasic->SetPlatformCursor(message->d.self, kCrosshairCursor + g.copy_state);
}
