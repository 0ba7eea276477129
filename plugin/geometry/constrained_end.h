// The end of a measurement as Shift constrains it.
#pragma once

#include "shell/plugin_globals.h"

// With Shift held, moves the end to the nearest horizontal, vertical or diagonal direction
// from the start; true when it moved.
bool ConstrainEnd(Measurement* measurement);
