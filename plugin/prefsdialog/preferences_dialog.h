// The tool's preferences dialog.
#pragma once

#include "hostapi/hostapi.h"

// "AI Tool" / "AI Edit Options"; always 0.
HostErr OpenPreferences(ToolMessage* message);
