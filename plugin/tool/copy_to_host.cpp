// Writing the measured angle and distance into the host's own preferences.
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "tool/copy_prefs.h"
#include "view/view_areas.h"

#include <cmath>

namespace {

HostErr PutHostReal(const char* key, double value) {
    return sPreference->PutRealPreference(nullptr, key, value);
}

} // namespace

HostErr CopyToHostPreferences(float angle, float distance) {
    // Both values come from the math suite; without it there is nothing true to write.
    if (!sPreference || !sMath) return kNoErr;
    // A measurement of no length has no direction, and a Keyboard Increment of 0 would stop
    // the arrow keys: such a measurement copies nothing.
    if (!(distance > 0.0f) || !std::isfinite(distance)) return kNoErr;
    const int32_t state = globals->copy_state;
    HostErr status = kNoErr;
    if (state & kCopyStateAngle) {
        InvalidateDocumentViews(true);
        status = PutHostReal("constrain/angle", sMath->RadianToDegree(angle));
        if (status != kNoErr) return status;
        status = PutHostReal("constrain/cos", sMath->RealCos(angle));
        if (status != kNoErr) return status;
        status = PutHostReal("constrain/sin", sMath->RealSin(angle));
        if (status != kNoErr) return status;
    }
    if (state & kCopyStateDistance) status = PutHostReal("cursorKeyLength", distance);
    return status;
}

void ResetHostPreferences() {
    if (!globals->settings.reset_on_select || !(HeldModifiers() & kAltKey)) return;
    if (sPreference) {
        PutHostReal("cursorKeyLength", 1);
        PutHostReal("constrain/angle", 0);
        PutHostReal("constrain/cos", 1);
        PutHostReal("constrain/sin", 0);
    }
    if (OpenDocumentCount() > 0) InvalidateDocumentViews(true);
}
