// Handing the last measurement to the host's Constrain Angle and Keyboard Increment.
#pragma once

#include "hostapi/hostapi.h"

// Writes what copy_state selects; angle in radians, distance in points.
HostErr CopyToHostPreferences(float angle, float distance);
// A new Alt press (with Shift when shift_required) turns copy_state on by one step.
void RotateOnAlt();
// Puts the host's Constrain Angle and Keyboard Increment back to their defaults when the
// tool is chosen with Alt held and reset_on_select is on.
void ResetHostPreferences();
