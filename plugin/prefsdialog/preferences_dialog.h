// The tool's preferences dialog: four pages in one modal frame, a page chooser with Previous
// and Next, OK storing every page into the settings, Cancel storing nothing.
#pragma once

#include "hostapi/hostapi.h"

// "AI Tool" / "AI Edit Options"; always 0. Refused while the dialog is open already.
HostErr OpenPreferences(ToolMessage* message);
// Init procedure of each page template: out of sight, its items are only copied.
HostErr PlaceTemplateOffscreen(DialogRef dialog);
// Init procedure of the frame: the pages copied into it, filled from the settings, one shown.
HostErr InitPreferencesDialog(DialogRef dialog);
// Shows page 0..3 and hides the others; the chooser follows.
void ShowPage(int32_t page);

// Notification procedures of the chooser and the buttons.
void OnPagePopup(ItemRef item, DialogNotifierRef notifier);
void OnPreviousPage(ItemRef item, DialogNotifierRef notifier);
void OnNextPage(ItemRef item, DialogNotifierRef notifier);
void OnAbout(ItemRef item, DialogNotifierRef notifier);
void OnOK(ItemRef item, DialogNotifierRef notifier);
