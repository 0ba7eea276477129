#include "shell/suites.h"
#include "snapping/snapping.h"

int16_t ArtTypeOf(ArtHandle art) {
    int16_t type = 0;
    if (!sArt || !art || sArt->GetArtType(art, &type) != kNoErr) return 0;
    return type;
}

bool IsPathArt(ArtHandle art) {
    return ArtTypeOf(art) == kPathArt;
}
