// Readout labels: a block of lines beside a measure's end, the middle of its line, or below
// the cursor, optionally on a framed white box.
#pragma once

#include "shell/plugin_globals.h"

// Lays out, places, records and draws a label. (h, v) is the anchor point: a measure's
// end_view or the cursor. index is the Measurement (0 for Glidescan), hover 1 for the
// Glidescan label, dim 1 when every measure is dimmed.
void DrawReadoutLabel(const ReadoutText* text, int32_t h, int32_t v, int32_t index, int32_t hover,
                      int32_t dim, DocumentViewHandle view, DrawerRef drawer);

// The offset (h, v) that moves Measurement index's label box from its end point to the middle
// of its line, clear of the line by 8 pixels.
ViewPoint CenteredLabelOffset(const ViewRect* box, DocumentViewHandle view, int32_t index);
