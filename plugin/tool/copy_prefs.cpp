// Copying the measured angle and distance into the host's preferences.
#include "shell/plugin_globals.h"
#include "tool/tool.h"

// Only "Always" (1) copies from the start; "Use Alt key rotation" starts off.
void InitialCopyState() {
    const Settings& s = globals->settings;
    globals->copy_state = ((s.set_angle & 1) ? 2 : 0) + ((s.set_distance & 1) ? 1 : 0);
}
