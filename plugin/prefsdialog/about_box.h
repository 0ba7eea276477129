// The About box: the plug-in's name, version and logo.
#pragma once

#include "hostapi/hostapi.h"

// Runs the About box modally; always 0, whatever the dialog reports.
HostErr ShowAboutBox(PluginRef self);
HostErr InitAboutBox(DialogRef dialog);
void DrawAboutBox(DialogRef dialog, DrawerRef drawer);
