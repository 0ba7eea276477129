// Handing the last measurement to the host's Constrain Angle and Keyboard Increment.
#pragma once

#include "hostapi/hostapi.h"

// Writes what copy_state selects; angle in radians, distance in points.
HostErr CopyToHostPreferences(float angle, float distance);
