/*
 * Appends each value to the end of one growing buffer, with no alignment unless padTo is called.
 */
#include "tools/respack/byte_writer.h"

namespace gw::respack {

void ByteWriter::u8(uint8_t value) {
    bytes_.push_back(value);
}

void ByteWriter::u32(uint32_t value) {
    // Lowest byte first, whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<unsigned char>(value >> shift));
}

void ByteWriter::code(const resources::TypeCode& code) {
    raw(std::string_view(code.data(), code.size()));
}

void ByteWriter::raw(std::string_view data) {
    for (char c : data)
        bytes_.push_back(static_cast<unsigned char>(c));
}

void ByteWriter::append(std::span<const unsigned char> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void ByteWriter::text(std::string_view text) {
    u32(static_cast<uint32_t>(text.size()));
    raw(text);
}

void ByteWriter::padTo(size_t alignment) {
    // Counts from the start of this buffer and adds nothing when already aligned. The alignment
    // must not be zero.
    while (bytes_.size() % alignment != 0)
        bytes_.push_back(0);
}

} // namespace gw::respack
