// Which of angle and distance are copied to the host, and how the Alt key changes that.
#include "tool/copy_prefs.h"

#include "shell/plugin_globals.h"
#include "tool/tool.h"
#include "tool/view_areas.h"

namespace {

constexpr int32_t kAlways = 1;
constexpr int32_t kAltRotation = 2;

bool RotationKeysHeld(int32_t modifiers) {
    const bool shiftOk = !globals->settings.shift_required || (modifiers & kShiftKey);
    return (modifiers & kAltKey) && shiftOk;
}

} // namespace

// Only "Always" copies from the start; "Use Alt key rotation" starts off.
void InitialCopyState() {
    const Settings& s = globals->settings;
    globals->copy_state = ((s.set_angle & kAlways) ? 2 : 0) + ((s.set_distance & kAlways) ? 1 : 0);
}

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
    if (angle == kAltRotation && distance == kAltRotation) {
        g.copy_state = (g.copy_state + 1) & 3;
        return;
    }
    // "Always" keeps its bit set, "Use Alt key rotation" flips it, off leaves it alone.
    g.copy_state |= 2 * (angle & kAlways);
    g.copy_state |= distance & kAlways;
    g.copy_state ^= angle & kAltRotation;
    g.copy_state ^= (distance >> 1) & 1;
    g.copy_state &= 3;
}
