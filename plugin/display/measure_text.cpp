// To be filled by the readout-text issue: until then a readout has no lines.
#include "display/readout.h"

void BuildMeasureText(int32_t, ReadoutText* text, int32_t, int32_t, RealPoint, RealPoint, int32_t) {
    text->count = 0;
}
