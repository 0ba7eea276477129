// The Startup and Shutdown handlers: the plug-in globals' whole life.
#pragma once

#include "hostapi/hostapi.h"

struct PluginGlobals;

HostErr StartupPlugin(SPMessageData* message);
HostErr ShutdownPlugin(SPMessageData* message);

// Gives a globals block back to the host; the module's pointer is left to the caller.
HostErr FreeGlobals(const SPBasicSuite* basic, PluginGlobals* block);
