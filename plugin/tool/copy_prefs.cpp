// Which of angle and distance are copied to the host, and how the Alt key changes that.
#include "tool/copy_prefs.h"

#include "shell/plugin_globals.h"
#include "view/view_areas.h"

namespace {

bool RotationKeysHeld(int32_t modifiers) {
    const bool shiftOk = !globals->settings.shift_required || (modifiers & kShiftKey);
    return (modifiers & kAltKey) && shiftOk;
}

} // namespace

void RotateOnAlt() {
    PluginGlobals& g = *globals;
    const int32_t modifiers = HeldModifiers();
    if (g.alt_latched) {
        // The latch holds until every key of the press is up.
        const bool shiftUp = !g.settings.shift_required || !(modifiers & kShiftKey);
        if (!(modifiers & kAltKey) && shiftUp) g.alt_latched = 0;
        return;
    }
    if (!RotationKeysHeld(modifiers)) return;
    g.alt_latched = 1;
    if (g.skip_next_rotation) {
        // The Alt that grabbed an endpoint is not a request to rotate.
        g.skip_next_rotation = 0;
        return;
    }
    const int32_t angle = g.settings.set_angle;
    const int32_t distance = g.settings.set_distance;
    if (angle == kCopyAltRotation && distance == kCopyAltRotation) {
        g.copy_state = (g.copy_state + 1) & kCopyStateBoth;
        return;
    }
    // "Always" keeps its bit set, "Use Alt key rotation" flips it, off leaves it alone.
    if (angle & kCopyAlways) g.copy_state |= kCopyStateAngle;
    if (distance & kCopyAlways) g.copy_state |= kCopyStateDistance;
    if (angle & kCopyAltRotation) g.copy_state ^= kCopyStateAngle;
    if (distance & kCopyAltRotation) g.copy_state ^= kCopyStateDistance;
    g.copy_state &= kCopyStateBoth;
}
