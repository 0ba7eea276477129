// What the preferences dialog draws itself: the pictures beside controls that have none, the
// "1:" before the scale field, and the live preview of the readout.
#pragma once

#include "hostapi/hostapi.h"

// Draw procedure of the frame dialog: the line samples (General), the ring wells (Highlighting).
void DrawPreferencePictures(DialogRef dialog, DrawerRef drawer);
// Draw procedure of the scale label: its picture, grey while disabled.
void DrawScaleLabel(ItemRef item, DrawerRef drawer);
// Draw procedure of the "Preview:" frame: a sample measurement with its readout as the dialog's
// controls stand now, not as the settings are stored.
void DrawPreview(ItemRef item, DrawerRef drawer);
