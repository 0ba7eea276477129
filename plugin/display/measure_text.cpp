// The readout beside a measure: distance, angle, offsets and the distance along a path.
#include "display/format.h"
#include "display/readout.h"
#include "display/text_buffer.h"
#include "geometry/bezier.h"
#include "shell/measurement_list.h"
#include "shell/suites.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr char kDeltaX[] = {char(0xBC), 'X', ':', ' ', 0};
constexpr char kDeltaY[] = {char(0xBC), 'Y', ':', ' ', 0};
// Hosts before this major version show the delta sign; later ones want plain letters.
constexpr int kPlainLabelsFromVersion = 12;

struct PathDistances {
    float forward;
    float backward;
};

// Compares the version as a number, so that "9.0" counts as older than "12.0".
bool HostShowsDeltaSign() {
    const char* version = nullptr;
    if (!sRuntime || sRuntime->GetAppVersion(&version) != kNoErr || !version) return false;
    return std::atoi(version) < kPlainLabelsFromVersion;
}

// Both ends on one path with at least one segment, and the end where the cursor put it.
bool CanMeasureAlongPath(int32_t fields, const Measurement& latest) {
    const PluginGlobals& g = *globals;
    return (fields & kFieldAlongPath) && latest.start_on_path && (g.hoverKind & kHoverOnPath) &&
           !latest.end_constrained && latest.start_hit.hoverArt == g.snap.hoverArt &&
           latest.start_hit.hoverSegCount >= 2;
}

// Forward runs with the path's direction from start to end, backward the other way round a
// closed path.
PathDistances MeasureAlongPath(const Measurement& latest) {
    const SnapResult& start = latest.start_hit;
    const SnapResult& end = globals->snap;
    const int16_t from =
        start.hoverSegStart < end.hoverSegStart ? start.hoverSegStart : end.hoverSegStart;
    const float a = LengthAlongPath(from, start.hoverSegStart, start.hoverT);
    const float b = LengthAlongPath(from, end.hoverSegStart, end.hoverT);
    const float along = std::fabs(a - b);
    if (!start.hoverClosed) return {along, 0.0f};
    const bool endAhead = start.hoverSegStart < end.hoverSegStart ||
                          (start.hoverSegStart == end.hoverSegStart && end.hoverT > start.hoverT);
    const float around = start.hoverPathLength - along;
    return endAhead ? PathDistances{along, around} : PathDistances{around, along};
}

char* NextLine(ReadoutText* text, const char* label) {
    char* line = text->lines[text->count++];
    CopyText(line, label);
    return line;
}

void AddLengthLine(ReadoutText* text, const char* label, float length) {
    char value[kTextBytes];
    FormatLength(length, value);
    AppendText(NextLine(text, label), value);
}

} // namespace

void BuildMeasureText(int32_t fields, ReadoutText* text, int32_t, int32_t big, RealPoint start,
                      RealPoint end, int32_t live) {
    float distance = 0.0f;
    float angle = 0.0f;
    if (sMath) {
        distance = sMath->PointLength(&start, &end);
        angle = sMath->RadianToDegree(sMath->PointAngle(&start, &end));
    }
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;

    PathDistances along{0.0f, 0.0f};
    Measurement* latest = live ? LatestMeasurement() : nullptr;
    if (latest) {
        if (globals->measuring) latest->along_path_measured = 0;
        if (CanMeasureAlongPath(fields, *latest)) {
            latest->along_path_measured = 1;
            if (distance != 0.0f) along = MeasureAlongPath(*latest);
        }
    }

    text->count = 0;
    if (fields & kFieldDistance) AddLengthLine(text, "", distance);
    if (fields & kFieldAngle) {
        char degrees[kTextBytes];
        FormatDegrees(angle, 3, degrees);
        CopyText(NextLine(text, ""), degrees);
    }
    const bool deltaSign = big || HostShowsDeltaSign();
    if (fields & kFieldDeltaX) AddLengthLine(text, deltaSign ? kDeltaX : "dX: ", dx);
    if (fields & kFieldDeltaY) AddLengthLine(text, deltaSign ? kDeltaY : "dY: ", dy);

    if (!latest || !(fields & kFieldAlongPath) || !latest->along_path_measured) return;
    if (latest->start_hit.hoverClosed && along.forward > 0.0f) {
        AddLengthLine(text, "DWP: ", along.forward);
        AddLengthLine(text, "DAP: ", along.backward);
    } else {
        AddLengthLine(text, "DP: ", along.forward);
    }
}
