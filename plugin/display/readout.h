// The readout texts shown beside measurements and beside the cursor.
#pragma once

#include "shell/plugin_globals.h"

// The lines of a measurement's readout as `fields` selects them; live is 1 for the measurement
// being made, the only one whose distance along a path is worked out.
void BuildMeasureText(int32_t fields, ReadoutText* text, int32_t precision, int32_t big,
                      RealPoint start, RealPoint end, int32_t live);
// The Glidescan lines for what lies under the cursor, into hover_text.
void BuildHoverText();
