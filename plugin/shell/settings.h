// The settings' defaults, their reading and forcing at Startup, their writing at Shutdown.
#pragma once

#include "hostapi/hostapi.h"

// The prefix of every setting in the host's preference store.
constexpr const char kSettingsPrefix[] = "Gaugewren";

HostErr LoadSettings(const SPMessageData* message);
void SaveSettings(const SPMessageData* message);

// copy_state from set_angle and set_distance as they stand now.
void InitialCopyState();
