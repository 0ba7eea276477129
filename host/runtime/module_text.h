#pragma once
// Module texts are 8-bit ISO 8859-1 (0xB0 degree, 0xB5 micro); the host works in Unicode.

#include <QString>

#include <string>

namespace gw {

inline QString fromModuleText(const char* text) {
    return QString::fromLatin1(text ? text : "");
}

// Characters outside ISO 8859-1 become "?".
inline std::string toModuleText(const QString& text) {
    return text.toLatin1().toStdString();
}

// Copies text into a module's buffer of `size` bytes, cut to fit, always NUL-terminated.
void copyToModuleBuffer(const std::string& text, char* buffer, int size);

} // namespace gw
