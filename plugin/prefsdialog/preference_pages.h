// The four pages of the preferences dialog: each fills its controls from the settings when the
// dialog opens and reads them back when the person presses OK.
#pragma once

#include "hostapi/hostapi.h"

void InitGeneralPage(DialogRef dialog);
void ReadGeneralPage(DialogRef dialog);
void InitHighlightingPage(DialogRef dialog);
void ReadHighlightingPage(DialogRef dialog);
void InitOnScreenDisplayPage(DialogRef dialog);
void ReadOnScreenDisplayPage(DialogRef dialog);
void InitGlidescanPage(DialogRef dialog);
void ReadGlidescanPage(DialogRef dialog);

// The scale field's number-to-text procedure: six decimals, then trailing zeros and a
// trailing point dropped ("5000", "0.25").
int32_t FormatScaleText(ItemRef item, float value, char* text, int32_t maxLength);
