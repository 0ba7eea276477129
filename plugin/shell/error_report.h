// Shows a failing handler's code to the user in the module's error dialog.
#pragma once

#include "hostapi/hostapi.h"

void ReportError(const SPMessageData* message, HostErr code);
