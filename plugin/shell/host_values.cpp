/*
 * Fetches host preferences by key through the preference suite. The fallback also stands in when
 * that suite is absent or the call fails, and it is returned without a range check of its own.
 */
#include "shell/host_values.h"

#include "shell/suites.h"

#include <cmath>

bool IsUsable(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

int32_t ReadHostInteger(const char* key, int32_t fallback, int32_t low, int32_t high) {
    int32_t value = fallback;
    // Returning fallback rather than value makes whatever a failed call left in value irrelevant.
    if (sPreference == nullptr || sPreference->GetIntegerPreference(nullptr, key, &value) != kNoErr)
        return fallback;
    return value >= low && value <= high ? value : fallback;
}

double ReadHostReal(const char* key, double fallback, double low, double high) {
    double value = fallback;
    if (sPreference == nullptr || sPreference->GetRealPreference(nullptr, key, &value) != kNoErr)
        return fallback;
    return IsUsable(value, low, high) ? value : fallback;
}
