// Not built yet: the pages keep their template values until their own files land.
#include "prefsdialog/preference_pages.h"

void InitGeneralPage(DialogRef) {}
void ReadGeneralPage(DialogRef) {}
void InitHighlightingPage(DialogRef) {}
void ReadHighlightingPage(DialogRef) {}
void InitOnScreenDisplayPage(DialogRef) {}
void ReadOnScreenDisplayPage(DialogRef) {}
void InitGlidescanPage(DialogRef) {}
void ReadGlidescanPage(DialogRef) {}
