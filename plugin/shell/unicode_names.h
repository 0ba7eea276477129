// Names the module hands to the host: the host's Unicode strings made from 8-bit texts, and the
// UTF-16 form the text engine takes.
#pragma once

#include "shell/suites.h"

// Runs use with a host Unicode string of the 8-bit name and disposes of the string after; the
// result is use's, or the string's creation error.
template <class Use> HostErr WithUnicodeName(const char* name, Use use) {
    if (!sUnicodeString) return kBadParameterErr;
    UnicodeStringHandle text = nullptr;
    HostErr status = sUnicodeString->NewFromLatin1(name, &text);
    if (status == kNoErr) status = use(text);
    if (text) sUnicodeString->Dispose(text);
    return status;
}

// Names art; nothing happens when the name cannot be made.
void NameArt(ArtHandle art, const char* name);

// The name as NUL-terminated UTF-16 in a buffer of units code units; empty when it cannot be
// converted.
void Utf16Name(const char* name, char16_t* out, int32_t units);
