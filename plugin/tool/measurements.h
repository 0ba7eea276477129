// The list of measurements: the live one last, the retained ones before it, oldest first.
#pragma once

#include "shell/plugin_globals.h"

// Starts a new measurement at cursor_point, or resumes the grabbed one by its free end.
void StartMeasurement(DocumentViewHandle view);
// Ends the live measurement: it is retained or the list is cleared. The result is that of
// copying to the host's preferences, or of the redraw request when nothing is copied.
HostErr FinishMeasurement(DocumentViewHandle view);
// Removes one record; the others keep their order.
void RemoveMeasurement(int32_t index);
void ClearMeasurements();
// The readout text of every record again, from the settings as they stand (never live).
void RebuildMeasureTexts();
// Drops the live record, if any.
void DiscardLive();
// The record at measure_count - 1; null when the list is empty.
Measurement* LatestMeasurement();
// With Shift held, moves the end to the nearest horizontal, vertical or diagonal direction
// from the start; true when it moved.
bool ConstrainEnd(Measurement* measurement);
