// The Startup and Shutdown handlers: the plug-in globals' whole life.
#pragma once

#include "hostapi/hostapi.h"

HostErr StartupPlugin(SPMessageData* message);
HostErr ShutdownPlugin(SPMessageData* message);
