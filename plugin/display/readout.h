// The readout texts shown beside measurements.
#pragma once

#include "shell/plugin_globals.h"

// The lines of a measurement's readout as `fields` selects them; live is 1 for the measurement
// being made, the only one whose distance along a path is worked out.
void BuildMeasureText(int32_t fields, ReadoutText* text, int32_t precision, int32_t big,
                      RealPoint start, RealPoint end, int32_t live);
