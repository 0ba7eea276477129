#include "host/runtime/module_text.h"

#include <algorithm>
#include <cstring>

namespace gw {

void copyToModuleBuffer(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace gw
