#pragma once
// Templates place items in dialog units; the dialog manager lays them out in pixels.

#include "host/runtime/resources/resource_types.h"
#include "hostapi/types.h"

#include <cmath>

namespace gw::dialogs {

inline constexpr double kPixelsPerUnitAcross = 1.75;
inline constexpr double kPixelsPerUnitDown = 1.625;

inline int unitsToPixelsAcross(int units) {
    return int(std::lround(units * kPixelsPerUnitAcross));
}
inline int unitsToPixelsDown(int units) {
    return int(std::lround(units * kPixelsPerUnitDown));
}

// Each edge is rounded on its own so that neighbouring items keep meeting where they meet.
inline ViewRect toPixels(const resources::DialogUnitRect& rect) {
    return {unitsToPixelsAcross(rect.left), unitsToPixelsDown(rect.top),
            unitsToPixelsAcross(rect.left + rect.width), unitsToPixelsDown(rect.top + rect.height)};
}

} // namespace gw::dialogs
