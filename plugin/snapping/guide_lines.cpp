#include "geometry/constrained_end.h"
#include "shell/host_values.h"
#include "shell/measurement_list.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "snapping/snapping.h"

#include <cstdlib>

namespace {

// Closer than this to the start on both axes, the line has no direction worth guiding.
constexpr int32_t kGuideDeadZonePixels = 3;
constexpr int32_t kGuideLineCount = 4;
constexpr int32_t kGuideLineCountWithShift = 5;
const char kNoLabel[] = "";

bool ShiftHeld() {
    return sADMTracker && (sADMTracker->GetModifiers(nullptr) & kShiftKey) != 0;
}

// Direction of the line as Shift would constrain it, in the host's constrained frame.
float ConstrainedLineAngle(Measurement* live) {
    // ConstrainEnd changes live->end itself, so the real end is kept aside and put back before
    // returning.
    const RealPoint kept = live->end;
    ConstrainEnd(live);
    const double constrainAngle = ReadHostReal("constrain/angle", 0, -360, 360);
    const float angle =
        sMath->RadianToDegree(sMath->PointAngle(&live->end, &live->start)) - float(constrainAngle);
    live->end = kept;
    return angle;
}

} // namespace

void UpdateGuideLines(DocumentViewHandle view) {
    if (!sCursorSnap) return;
    sCursorSnap->ClearCustom();
    Measurement* live = globals->measuring ? LatestMeasurement() : nullptr;
    if (!live || !sDocumentView || !sMath) return;
    if (live->end.x == live->start.x && live->end.y == live->start.y) return;
    ViewPoint end{};
    sDocumentView->ArtworkPointToViewPoint(view, &live->end, &end);
    // Measured in view pixels, so the zone looks equally large at every zoom. An offset of (3, 3)
    // gives no lines; (4, 0) does.
    if (std::abs(end.h - live->start_view.h) <= kGuideDeadZonePixels &&
        std::abs(end.v - live->start_view.v) <= kGuideDeadZonePixels)
        return;

    const float angles[kGuideLineCountWithShift] = {0, 45, 90, 135, ConstrainedLineAngle(live)};
    ConstraintRecord lines[kGuideLineCountWithShift];
    for (int i = 0; i < kGuideLineCountWithShift; ++i)
        lines[i] = {kLineConstraint, 0, live->start, angles[i], kNoLabel};
    // The constrained direction sits last in the array, so passing a count of 4 drops exactly that
    // line.
    sCursorSnap->SetCustom(ShiftHeld() ? kGuideLineCountWithShift : kGuideLineCount, lines);
}
