// The list of measurements in the plug-in globals: the live one last, the retained ones before
// it, oldest first.
#pragma once

#include "shell/plugin_globals.h"

// The record at measure_count - 1; null when the list is empty.
Measurement* LatestMeasurement();
// Removes one record; the others keep their order.
void RemoveMeasurement(int32_t index);
void ClearMeasurements();
