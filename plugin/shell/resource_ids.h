// Resource numbers of the module's own resources.
#pragma once

#include <cstdint>

constexpr int32_t kErrorStringList = 16050;
constexpr int32_t kErrorDialog = 16051;
constexpr int32_t kAboutDialog = 16050;
constexpr int32_t kLogoPicture = 16055;

// The icon loader adds its two numbers: base 1 plus index 16050 is picture 16051.
constexpr int32_t kToolIconBase = 1;
constexpr int32_t kToolIconIndex = 16050;
constexpr int32_t kRingIconBase = 16057;
constexpr int32_t kRingIconAltBase = 16099; // the four rings again, then the grab marker
constexpr int32_t kDirectionIconBase = 16063;
