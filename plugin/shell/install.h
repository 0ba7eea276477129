// Making the plug-in known to the host at Startup: tool, annotator, timer, notifiers.
#pragma once

#include "hostapi/hostapi.h"

HostErr InstallAll(const SPMessageData* message);
HostErr InstallTool(const SPMessageData* message);
HostErr InstallAnnotator(const SPMessageData* message);
HostErr InstallTimer(const SPMessageData* message);
HostErr InstallNotifiers(const SPMessageData* message);
