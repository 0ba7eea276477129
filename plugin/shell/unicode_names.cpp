/*
 * Passes 8-bit names to the host through temporary strings that WithUnicodeName creates and
 * disposes of.
 */
#include "shell/unicode_names.h"

void NameArt(ArtHandle art, const char* name) {
    if (!sArt) return;
    WithUnicodeName(name, [art](UnicodeStringHandle text) { return sArt->SetArtName(art, text); });
}

void Utf16Name(const char* name, char16_t* out, int32_t units) {
    // This write is unconditional, so out needs room for at least one unit.
    out[0] = 0;
    const HostErr status = WithUnicodeName(name, [out, units](UnicodeStringHandle text) {
        return sUnicodeString->ToUTF16(text, out, units);
    });
    if (status != kNoErr) out[0] = 0;
}
