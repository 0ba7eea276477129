/*
 * Converts text between the module's 8-bit form and QString by swapping the delta sign and the
 * Latin-1 character in its place, and cuts texts to fit a module's buffer.
 */
#include "host/runtime/module_text.h"

#include <algorithm>
#include <cstring>

namespace gw {
namespace {

constexpr char16_t kDeltaByte = 0xBC;
constexpr char16_t kDeltaSign = 0x0394;

QString withDeltaSigns(QString text) {
    return text.replace(QChar(kDeltaByte), QChar(kDeltaSign));
}

} // namespace

QString fromModuleText(const char* text) {
    return withDeltaSigns(QString::fromLatin1(text ? text : ""));
}

std::string toModuleText(const QString& text) {
    return QString(text).replace(QChar(kDeltaSign), QChar(kDeltaByte)).toLatin1().toStdString();
}

QString fromModuleResourceText(const std::string& utf8) {
    return withDeltaSigns(QString::fromStdString(utf8));
}

void copyToModuleBuffer(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    // One byte stays reserved for the NUL: "hello" into 4 bytes becomes "hel".
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace gw
