// The host's own preferences as the module reads them. A value that is missing, not a finite
// number or outside what the module can use leaves the fallback in place, so nothing a host
// stores can reach the module's arithmetic.
#pragma once

#include "hostapi/hostapi.h"

int32_t ReadHostInteger(const char* key, int32_t fallback, int32_t low, int32_t high);
double ReadHostReal(const char* key, double fallback, double low, double high);

// True for a finite value within low..high.
bool IsUsable(double value, double low, double high);
