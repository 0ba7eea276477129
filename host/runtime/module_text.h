#pragma once
// Module texts are 8-bit ISO 8859-1 (0xB0 degree, 0xB5 micro), with one exception: the byte
// 0xBC is the module's delta sign and reads as "Δ", not as the "¼" that ISO 8859-1 makes of it.
// The host works in Unicode.

#include <QString>

#include <string>

namespace gw {

QString fromModuleText(const char* text);
// Characters the module has no byte for become "?".
std::string toModuleText(const QString& text);
// A text of the module's resources: UTF-8 of the same characters, U+00BC for the delta sign.
QString fromModuleResourceText(const std::string& utf8);

// Copies text into a module's buffer of `size` bytes, cut to fit, always NUL-terminated.
void copyToModuleBuffer(const std::string& text, char* buffer, int size);

} // namespace gw
