// Bounded text building in the module's fixed buffers: every readout, label and name text is
// at most this long, terminator included.
#pragma once

#include <cstddef>

constexpr size_t kTextBytes = 128;

// Appends text to out (a kTextBytes buffer), cutting it short rather than overrunning.
void AppendText(char* out, const char* text);
// out = text, cut short likewise.
void CopyText(char* out, const char* text);
