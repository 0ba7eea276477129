#include "geometry/bezier.h"
#include "shell/plugin_globals.h"

#include <cmath>

int32_t DirectionIconIndex(float angle) {
    float v = angle + 180.0f + 5.0f;
    if (v >= 360.0f) v -= 360.0f;
    // The index picks one of a fixed set of icons, so an angle from outside -180..180 (or no
    // number at all) must still land inside it.
    if (!(v >= 0.0f && v < 360.0f)) {
        v = std::isfinite(v) ? std::fmod(v, 360.0f) : 185.0f;
        if (v < 0.0f) v += 360.0f;
    }
    const int32_t index = static_cast<int32_t>(v / 10.0f);
    return index < kDirectionIconCount ? index : kDirectionIconCount - 1;
}
