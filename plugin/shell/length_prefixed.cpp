// The host's number formatting speaks length-prefixed texts; the module keeps NUL-terminated ones.
#include "shell/length_prefixed.h"

#include <cstring>

namespace {
constexpr size_t kMaxPrefixedLength = 255;
}

unsigned char* ToLengthPrefixed(char* text) {
    const size_t length = std::strlen(text);
    if (length > kMaxPrefixedLength) return nullptr;
    // The terminator's byte takes the last character, so the text needs no more room.
    std::memmove(text + 1, text, length);
    auto* prefixed = reinterpret_cast<unsigned char*>(text);
    prefixed[0] = static_cast<unsigned char>(length);
    return prefixed;
}

char* FromLengthPrefixed(unsigned char* buffer) {
    const size_t length = buffer[0];
    std::memmove(buffer, buffer + 1, length);
    buffer[length] = '\0';
    return reinterpret_cast<char*>(buffer);
}
