/*
 * Carries a measurement from press to release in the globals' list, where the live record is the
 * one at measure_count - 1. StartMeasurement appends a record, or moves a grabbed one to the end,
 * and sets measuring. FinishMeasurement settles the end point, keeps or clears the list and passes
 * angle and distance on to the host preferences. The grab and label indices name records by
 * position, so RemoveMeasurement and ClearMeasurements correct them as well.
 */
#include "tool/measurements.h"

#include "display/readout.h"
#include "shell/suites.h"
#include "tool/copy_prefs.h"

#include <cmath>

namespace {

constexpr int32_t kNoRecord = -1;
constexpr int32_t kOnPathBits = kHoverAnchor | kHoverSegment;
constexpr ViewRect kEmptyLabelRect{0, 0, 8, 8};

// tan(22.5°) and tan(67.5°): the ratios of |dx| to |dy| between which a line counts as diagonal.
constexpr float kDiagonalLow = 0.41421356237f;
constexpr float kDiagonalHigh = 2.41421356237f;

void ResetEmptiedList() {
    globals->measuring = 0;
    globals->show_retained = 0;
    globals->measurements[0].drawn_label_rect = kEmptyLabelRect;
}

// Keeps an index held by the tool naming the same record once record `removed` is gone.
void ShiftIndexDown(int32_t* index, int32_t removed) {
    // With record 2 removed, an index of 2 becomes -1, 4 becomes 3, and 1 or -1 stays as it is.
    if (*index == removed)
        *index = kNoRecord;
    else if (*index > removed)
        --*index;
}

void InvalidateWholeView(DocumentViewHandle view, HostErr* status) {
    if (sAnnotator) *status = sAnnotator->InvalAnnotationRect(view, &globals->view_rect);
}

void RebuildLiveText(Measurement* live) {
    const Settings& s = globals->settings;
    BuildMeasureText(s.annot_fields, &live->text, s.precision, s.annot_big, live->start, live->end,
                     1);
}

void StartNewRecord() {
    PluginGlobals& g = *globals;
    ++g.measure_count;
    // The count goes up first, so the list briefly holds one record more than retained_measures
    // and the array needs room for it. With a limit of 3 and 3 records, the count becomes 4, the
    // oldest goes, and the new record takes slot 2. This relies on a limit of at least 1.
    if (g.settings.retained_measures < g.measure_count) RemoveMeasurement(0);
    Measurement& m = g.measurements[g.measure_count - 1];
    m.start = m.end = g.cursor_point;
    m.start_highlight = m.end_highlight = g.cursor_highlight;
    m.start_on_path = (g.hoverKind & kOnPathBits) ? 1 : 0;
    // The slot can still hold an older record's start_hit, so start_on_path must be tested before
    // that field is read.
    if (m.start_on_path) m.start_hit = g.snap;
}

void ResumeRecord(int32_t grabbed) {
    PluginGlobals& g = *globals;
    // RotateOnAlt uses this up at the next Alt press it sees.
    g.skip_next_rotation = 1;
    // The live record must be last. Grabbing A in A, B, C gives A, B, C, A and, after the removal,
    // B, C, A. The copy comes first because the removal overwrites the old slot.
    if (grabbed != g.measure_count - 1) {
        ++g.measure_count;
        g.measurements[g.measure_count - 1] = g.measurements[grabbed];
        RemoveMeasurement(grabbed);
    }
    Measurement& m = g.measurements[g.measure_count - 1];
    if (g.grab_start == 1) {
        // The grabbed start moves, so the old end becomes the fixed start.
        m.start = m.end;
        m.start_view = m.end_view;
        m.start_on_path = m.end_on_path;
        m.start_highlight = m.end_highlight;
        m.start_hit = m.end_hit;
    }
    m.end = g.cursor_point;
    m.end_highlight = g.cursor_highlight;
}

} // namespace

Measurement* LatestMeasurement() {
    if (globals->measure_count < 1) return nullptr;
    return &globals->measurements[globals->measure_count - 1];
}

void StartMeasurement(DocumentViewHandle view) {
    PluginGlobals& g = *globals;
    // A timer tick may have removed records since the grab was seen.
    const int32_t grabbed = g.grab_index;
    if (grabbed >= 0 && grabbed < g.measure_count)
        ResumeRecord(grabbed);
    else
        StartNewRecord();

    Measurement* live = LatestMeasurement();
    // A resumed record may still carry the delay set when it was last finished.
    live->lifetime = 0;
    live->end_constrained = 0; // the end was just put on the cursor
    g.measuring = 1;
    if (g.measure_count == 1) g.show_retained = 0;
    HostErr ignored = kNoErr;
    InvalidateWholeView(view, &ignored);
    RebuildLiveText(live);
    g.grab_index = kNoRecord;
}

HostErr FinishMeasurement(DocumentViewHandle view) {
    PluginGlobals& g = *globals;
    g.measuring = 0;
    g.show_retained = 0;
    Measurement* live = LatestMeasurement();
    if (!live) return kNoErr;
    live->end_on_path = g.hoverKind & kOnPathBits;
    live->end_hit = g.snap;
    // Runs before the angle and distance are taken, so the values copied to the host belong to the
    // end that is kept.
    if (ConstrainEnd(live)) {
        // Shift pressed only for the release: the readout must show the end that is kept.
        live->end_highlight = 0;
        live->end_constrained = 1;
        live->along_path_measured = 0;
        RebuildLiveText(live);
    }
    HostErr status = kNoErr;
    InvalidateWholeView(view, &status);
    float angle = 0.0f;
    float distance = 0.0f;
    // Kept in locals because the list may be cleared before they are copied.
    if (sMath) {
        angle = sMath->PointAngle(&live->start, &live->end);
        distance = sMath->PointLength(&live->start, &live->end);
    }
    const int32_t shown = kAnnotShow | kAnnotAfterMeasure;
    // Both bits are needed to retain the record; otherwise the whole list is cleared, older
    // records included.
    if ((g.settings.annot_mode & shown) == shown) {
        g.show_retained = 1;
        live->lifetime = g.settings.annot_delay;
    }
    if (!g.show_retained) ClearMeasurements();
    if ((g.copy_state & 3) == 0) return status;
    return CopyToHostPreferences(angle, distance);
}

void RemoveMeasurement(int32_t index) {
    PluginGlobals& g = *globals;
    // An index outside the list is ignored, so a caller may pass one that has gone stale.
    if (index < 0 || index >= g.measure_count) return;
    for (int32_t i = index; i + 1 < g.measure_count; ++i)
        g.measurements[i] = g.measurements[i + 1];
    --g.measure_count;
    ShiftIndexDown(&g.grab_index, index);
    ShiftIndexDown(&g.alt_label_index, index);
    ShiftIndexDown(&g.label_index, index);
    if (g.measure_count == 0) ResetEmptiedList();
}

void ClearMeasurements() {
    globals->measure_count = 0;
    globals->grab_index = kNoRecord;
    globals->alt_label_index = kNoRecord;
    globals->label_index = kNoRecord;
    ResetEmptiedList();
}

void RebuildMeasureTexts() {
    PluginGlobals& g = *globals;
    const Settings& s = g.settings;
    for (int32_t i = 0; i < g.measure_count; ++i) {
        Measurement& m = g.measurements[i];
        BuildMeasureText(s.annot_fields, &m.text, s.precision, s.annot_big, m.start, m.end, 0);
    }
}

void DiscardLive() {
    PluginGlobals& g = *globals;
    // Acts only while measuring, so a finished record at the end of the list is not dropped by
    // mistake.
    if (!g.measuring || g.measure_count < 1) return;
    g.measuring = 0;
    --g.measure_count;
    if (g.measure_count == 0) g.show_retained = 0;
}

bool ConstrainEnd(Measurement* m) {
    if (!sADMTracker || !(sADMTracker->GetModifiers(nullptr) & kShiftKey)) return false;
    const float dx = m->end.x - m->start.x;
    const float dy = m->end.y - m->start.y;
    float ax = std::fabs(dx);
    float ay = std::fabs(dy);
    // An end already exactly horizontal, vertical or diagonal needs no move. This also keeps the
    // division below away from zero.
    if (ax == 0.0f || ay == 0.0f || ay == ax) return false;
    const float ratio = ax / ay;
    // An offset of 10 by 6 has ratio 1.67 and becomes 8 by 8, the mean of both; 10 by 2 has ratio
    // 5 and becomes 10 by 0.
    if (ratio > kDiagonalLow && ratio < kDiagonalHigh)
        ax = ay = (ax + ay) * 0.5f;
    else if (ax > ay)
        ay = 0.0f;
    else
        ax = 0.0f;
    // The lengths lost their sign above, so dx and dy, taken before the end moves, put it back on
    // its own side of the start.
    m->end.x = dx < 0.0f ? m->start.x - ax : m->start.x + ax;
    m->end.y = dy < 0.0f ? m->start.y - ay : m->start.y + ay;
    return true;
}
