// The one module-wide pointer to the plug-in's state.
#include "shell/plugin_globals.h"

PluginGlobals* globals = nullptr;
