/*
 * Adds up the whole segments before `to`, then the part of `to` up to t. The result is 0 without
 * the suites, a measurement or a path, and a segment that cannot be fetched adds nothing.
 */
#include "geometry/bezier.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"

namespace {

constexpr float kFlatness = 0.01f;

} // namespace

float LengthAlongPath(int16_t from, int16_t to, float t) {
    float total = 0.0f;
    if (!sPath || !sBezier || globals->measure_count < 1) return total;
    const ArtHandle path = globals->measurements[globals->measure_count - 1].start_hit.hoverArt;
    if (!path) return total;
    Bezier segment{};
    for (int16_t i = from; i < to; ++i) {
        if (sPath->GetPathBezier(path, i, &segment) == kNoErr)
            total += sBezier->Length(&segment, kFlatness);
    }
    // Divide splits at t, and the first piece is the part already travelled.
    if (t > 0.0f && sPath->GetPathBezier(path, to, &segment) == kNoErr) {
        Bezier first{};
        Bezier second{};
        sBezier->Divide(&segment, t, &first, &second);
        total += sBezier->Length(&first, kFlatness);
    }
    return total;
}
