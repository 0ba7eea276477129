/*
 * While Shift is down, snaps a measurement's end to a multiple of 45 degrees from its start,
 * rewriting the end in place.
 */
#include "geometry/constrained_end.h"

#include "shell/suites.h"

#include <cmath>

namespace {

// tan(22.5°) and tan(67.5°): the ratios of |dx| to |dy| between which a line counts as diagonal.
constexpr float kDiagonalLow = 0.41421356237f;
constexpr float kDiagonalHigh = 2.41421356237f;

} // namespace

bool ConstrainEnd(Measurement* m) {
    if (!sADMTracker || !(sADMTracker->GetModifiers(nullptr) & kShiftKey)) return false;
    const float dx = m->end.x - m->start.x;
    const float dy = m->end.y - m->start.y;
    float ax = std::fabs(dx);
    float ay = std::fabs(dy);
    if (ax == 0.0f || ay == 0.0f || ay == ax) return false;
    const float ratio = ax / ay;
    // For dx 10 and dy 6 the ratio is 1.67, so both lengths become 8; dx 10 and dy 3 give 3.33,
    // and dy drops to 0.
    if (ratio > kDiagonalLow && ratio < kDiagonalHigh)
        ax = ay = (ax + ay) * 0.5f;
    else if (ax > ay)
        ay = 0.0f;
    else
        ax = 0.0f;
    m->end.x = dx < 0.0f ? m->start.x - ax : m->start.x + ax;
    m->end.y = dy < 0.0f ? m->start.y - ay : m->start.y + ay;
    return true;
}
