#pragma once
// Reads the little-endian fields of one archive entry, refusing to step past its end.

#include "hostapi/resource_format.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

namespace gw::resources {

// A field that does not fit; the decoder adds which resource it was.
class DamagedEntry : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::span<const unsigned char> take(size_t count, const char* what) {
        if (count > bytes_.size() - position_)
            throw DamagedEntry(std::string(what) + " is cut short");
        auto part = bytes_.subspan(position_, count);
        position_ += count;
        return part;
    }

    uint32_t u32(const char* what) {
        auto part = take(4, what);
        return uint32_t(part[0]) | uint32_t(part[1]) << 8 | uint32_t(part[2]) << 16 |
               uint32_t(part[3]) << 24;
    }

    int32_t i32(const char* what) { return static_cast<int32_t>(u32(what)); }

    TypeCode code(const char* what) {
        auto part = take(4, what);
        return {char(part[0]), char(part[1]), char(part[2]), char(part[3])};
    }

    // A length-counted UTF-8 text; a NUL inside would cut it short for the module.
    std::string text(const char* what) {
        const uint32_t length = u32(what);
        auto part = take(length, what);
        std::string result(reinterpret_cast<const char*>(part.data()), part.size());
        if (result.find('\0') != std::string::npos)
            throw DamagedEntry(std::string(what) + " holds a NUL character");
        return result;
    }

    void skipToAlignment(size_t alignment) {
        const size_t padding = (alignment - position_ % alignment) % alignment;
        take(padding > remaining() ? remaining() : padding, "padding");
    }

    size_t remaining() const { return bytes_.size() - position_; }

    void expectEnd() const {
        if (remaining() != 0)
            throw DamagedEntry(std::to_string(remaining()) + " unexpected bytes at its end");
    }

  private:
    std::span<const unsigned char> bytes_;
    size_t position_ = 0;
};

} // namespace gw::resources
