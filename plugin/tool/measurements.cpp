/*
 * Keeps the live measurement as the last entry of the list. Starting appends a record or moves a
 * grabbed one to the end, then sets measuring, and tracking moves its end from there. Finishing
 * clears measuring, settles the end, then retains the records or clears the list before angle and
 * distance may go to the host.
 */
#include "tool/measurements.h"

#include "display/readout.h"
#include "geometry/constrained_end.h"
#include "shell/suites.h"
#include "tool/copy_prefs.h"

namespace {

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
    // With a limit of 5 and five records kept, the count reaches 6 and record 0 is dropped to make
    // room.
    if (g.settings.retained_measures < g.measure_count) RemoveMeasurement(0);
    Measurement& m = g.measurements[g.measure_count - 1];
    m.start = m.end = g.cursor_point;
    m.start_highlight = m.end_highlight = g.cursor_highlight;
    m.start_on_path = (g.hoverKind & kHoverOnPath) ? 1 : 0;
    // Off a path start_hit keeps its former content, so it counts only with start_on_path set.
    if (m.start_on_path) m.start_hit = g.snap;
}

void ResumeRecord(int32_t grabbed) {
    PluginGlobals& g = *globals;
    // The grab needed Alt, which RotateOnAlt would take for a new press once measuring is set.
    g.skip_next_rotation = 1;
    // Grabbing record 2 of five copies it to index 5 before the removal, so the array needs one
    // slot beyond the records in use.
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

void StartMeasurement(DocumentViewHandle view) {
    PluginGlobals& g = *globals;
    // A timer tick may have removed records since the grab was seen.
    const int32_t grabbed = g.grab_index;
    if (grabbed >= 0 && grabbed < g.measure_count)
        ResumeRecord(grabbed);
    else
        StartNewRecord();

    Measurement* live = LatestMeasurement();
    // A resumed record may carry a running countdown, which would let OnTimer remove it in
    // mid-measurement.
    live->lifetime = 0;
    live->end_constrained = 0; // the end was just put on the cursor
    g.measuring = 1;
    if (g.measure_count == 1) g.show_retained = 0;
    HostErr ignored = kNoErr;
    InvalidateWholeView(view, &ignored);
    RebuildLiveText(live);
    g.grab_index = kNoIndex;
}

HostErr FinishMeasurement(DocumentViewHandle view) {
    PluginGlobals& g = *globals;
    g.measuring = 0;
    g.show_retained = 0;
    Measurement* live = LatestMeasurement();
    if (!live) return kNoErr;
    live->end_on_path = g.hoverKind & kHoverOnPath;
    live->end_hit = g.snap;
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
    if (sMath) {
        // Taken after ConstrainEnd has settled the end and before ClearMeasurements may empty the
        // list that live points into.
        angle = sMath->PointAngle(&live->start, &live->end);
        distance = sMath->PointLength(&live->start, &live->end);
    }
    const int32_t shown = kAnnotShow | kAnnotAfterMeasure;
    if ((g.settings.annot_mode & shown) == shown) {
        g.show_retained = 1;
        // OnTimer takes one off per tick and removes the record at 0, so a delay of 5 lasts five
        // ticks.
        live->lifetime = g.settings.annot_delay;
    }
    if (!g.show_retained) ClearMeasurements();
    if ((g.copy_state & kCopyStateBoth) == 0) return status;
    return CopyToHostPreferences(angle, distance);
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
    if (!g.measuring || g.measure_count < 1) return;
    g.measuring = 0;
    // The live record is the last, so lowering the count drops it; a resumed one is lost with it.
    --g.measure_count;
    if (g.measure_count == 0) g.show_retained = 0;
}
