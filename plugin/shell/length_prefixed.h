// Conversions in place between NUL-terminated texts and the host's length-prefixed texts
// (one length byte, at most 255 characters, no terminator).
#pragma once

// Null, and the text left as it was, when it has 256 characters or more.
unsigned char* ToLengthPrefixed(char* text);
char* FromLengthPrefixed(unsigned char* buffer);
