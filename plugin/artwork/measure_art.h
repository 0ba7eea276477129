// Measurements turned into document artwork.
#pragma once

#include "hostapi/hostapi.h"

// Builds a group with line, arrowheads and label for every measurement on screen, on the
// plug-in's own layer, then clears the measurements.
HostErr CreateMeasureArt();
