// To be filled by the measure-art issue: until then a Shift-click on a label makes no artwork.
#include "artwork/measure_art.h"

HostErr CreateMeasureArt() {
    return kNoErr;
}
