// Measuring: starting, resuming and ending the live measurement, and the texts of all records.
#pragma once

#include "shell/measurement_list.h"

// Starts a new measurement at cursor_point, or resumes the grabbed one by its free end.
void StartMeasurement(DocumentViewHandle view);
// Ends the live measurement: it is retained or the list is cleared. The result is that of
// copying to the host's preferences, or of the redraw request when nothing is copied.
HostErr FinishMeasurement(DocumentViewHandle view);
// The readout text of every record again, from the settings as they stand (never live).
void RebuildMeasureTexts();
// Drops the live record, if any.
void DiscardLive();
