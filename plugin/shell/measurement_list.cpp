/*
 * Keeps the records packed at the front of a fixed array: a removal closes the gap and corrects
 * the indexes the tool holds into it. Removing the last record and clearing the list end in the
 * same reset.
 */
#include "shell/measurement_list.h"

namespace {

constexpr ViewRect kEmptyLabelRect{0, 0, 8, 8};

void ResetEmptiedList() {
    globals->measuring = 0;
    globals->show_retained = 0;
    globals->measurements[0].drawn_label_rect = kEmptyLabelRect;
}

// Keeps an index held by the tool naming the same record once record `removed` is gone.
void ShiftIndexDown(int32_t* index, int32_t removed) {
    // With record 2 removed, an index of 2 becomes kNoIndex, 3 becomes 2 and 1 stays. kNoIndex
    // itself, being -1, is never shifted.
    if (*index == removed)
        *index = kNoIndex;
    else if (*index > removed)
        --*index;
}

} // namespace

Measurement* LatestMeasurement() {
    if (globals->measure_count < 1) return nullptr;
    return &globals->measurements[globals->measure_count - 1];
}

void RemoveMeasurement(int32_t index) {
    PluginGlobals& g = *globals;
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
    globals->grab_index = kNoIndex;
    globals->alt_label_index = kNoIndex;
    globals->label_index = kNoIndex;
    ResetEmptiedList();
}
