#pragma once
// What a UnicodeStringHandle points to: the host's Unicode string, made and disposed of by the
// AI Unicode String Suite and read by every suite that takes a name or a title.

#include "hostapi/types.h"

#include <string>

namespace gw {

struct UnicodeString {
    std::u16string text;
};

inline UnicodeString* unicodeStringOf(UnicodeStringHandle handle) {
    return reinterpret_cast<UnicodeString*>(handle);
}

inline UnicodeStringHandle handleOf(UnicodeString* string) {
    return reinterpret_cast<UnicodeStringHandle>(string);
}

} // namespace gw
