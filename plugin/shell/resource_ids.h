// Resource numbers of the module's own resources.
#pragma once

#include <cstdint>

constexpr int32_t kErrorStringList = 16050;
constexpr int32_t kErrorDialog = 16051;
constexpr int32_t kAboutDialog = 16050;
constexpr int32_t kLogoPicture = 16055;

// Menus filling the preference pages' popups.
constexpr int32_t kPrecisionMenu = 700;
constexpr int32_t kScaleUnitsMenu = 900;

// The icon loader adds its two numbers: base 1 plus index 16050 is picture 16051.
constexpr int32_t kToolIconBase = 1;
constexpr int32_t kToolIconIndex = 16050;
constexpr int32_t kRingIconBase = 16057;
constexpr int32_t kRingIconAltBase = 16099; // the four rings again, then the grab marker
constexpr int32_t kDirectionIconBase = 16063;

// The preferences dialog: its frame, the first of its four page templates, the page chooser's
// menu and the pictures drawn on it.
constexpr int32_t kPreferencesDialog = 16058;
constexpr int32_t kFirstPageTemplate = 16059;
constexpr int32_t kPagesMenu = 800;
constexpr int32_t kBlackLinePicture = 16052;
constexpr int32_t kRedLinePicture = 16053;
constexpr int32_t kFadedLogoPicture = 16056;
constexpr int32_t kRingPictureBase = 16057; // plus the ring style 0..3
constexpr int32_t kScaleLabelPicture = 16061;
constexpr int32_t kScaleLabelDisabledPicture = 16062;
constexpr int32_t kHelpTextPicture = 16104;
