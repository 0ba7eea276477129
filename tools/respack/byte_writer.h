/*
 * Collects bytes in the order they are written. A packer can fill a second writer for parts whose
 * count must precede them, append its bytes() later, and finish with take().
 */
#pragma once
// Builds the little-endian payload of one archive entry.

#include "hostapi/resource_format.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gw::respack {

class ByteWriter {
  public:
    void u8(uint8_t value);
    void u32(uint32_t value);
    // The cast keeps the bit pattern, so -1 becomes four FF bytes.
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void code(const resources::TypeCode& code);
    void raw(std::string_view data);
    void append(std::span<const unsigned char> data);
    void text(std::string_view text); // length, then the bytes
    void padTo(size_t alignment);

    const std::vector<unsigned char>& bytes() const { return bytes_; }
    // Moves the buffer out, so call it last.
    std::vector<unsigned char> take() { return std::move(bytes_); }

  private:
    std::vector<unsigned char> bytes_;
};

} // namespace gw::respack
