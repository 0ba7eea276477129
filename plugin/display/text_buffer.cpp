/*
 * Both builders keep the terminator within kTextBytes; CopyText empties the buffer first and then
 * appends, so both cut alike.
 */
#include "display/text_buffer.h"

#include <cstring>

void AppendText(char* out, const char* text) {
    size_t used = std::strlen(out);
    size_t room = kTextBytes - 1 - used;
    size_t n = std::strlen(text);
    if (n > room) n = room;
    std::memcpy(out + used, text, n);
    out[used + n] = 0;
}

void CopyText(char* out, const char* text) {
    out[0] = 0;
    AppendText(out, text);
}
