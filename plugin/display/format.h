// The one way lengths, numbers and angles become display text.
#pragma once

#include "hostapi/hostapi.h"

// Scale units (scale_units); anything outside 0..10 counts as meters.
constexpr int32_t kScaleMicrometers = 0;
constexpr int32_t kScalePoints = 1;
constexpr int32_t kScaleMillimeters = 2;
constexpr int32_t kScalePicas = 3;
constexpr int32_t kScaleCentimeters = 4;
constexpr int32_t kScaleInches = 5;
constexpr int32_t kScaleFeetInches = 6;
constexpr int32_t kScaleMeters = 7;
constexpr int32_t kScaleKilometers = 8;
constexpr int32_t kScaleMilesFeet = 9;
constexpr int32_t kScaleMiles = 10;

// The number alone with `precision` decimals, trailing zeros dropped, the host's separator.
void FormatNumber(double value, char* out);
// A length in points in the document's ruler units, or in the scale unit when scale
// measuring is on. out holds 128 bytes.
void FormatLength(float length, char* out);
// The host's own text of a length in points in its ruler units, with `precision` decimals for
// the one call; empty without the host's number formatting. out holds 128 bytes.
void FormatHostLength(float length, int32_t precision, char* out);
// The host's text of an angle with that many decimals and the degree sign.
void FormatDegrees(float value, int32_t decimals, char* out);
