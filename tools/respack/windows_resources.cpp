#include "tools/respack/windows_resources.h"

#include "tools/respack/byte_writer.h"

#include <cctype>
#include <stdexcept>

namespace gw::respack {
namespace {

constexpr uint16_t kOrdinalMark = 0xFFFF;
constexpr uint16_t kMoveablePure = 0x0030;
constexpr uint16_t kLanguageNeutral = 0;

void u16(ByteWriter& out, uint16_t value) {
    out.u8(static_cast<uint8_t>(value));
    out.u8(static_cast<uint8_t>(value >> 8));
}

// The names are plain ASCII, so each character is one UTF-16 unit.
void utf16Name(ByteWriter& out, const std::string& name) {
    for (char c : name)
        u16(out, static_cast<unsigned char>(c));
    u16(out, 0);
}

void ordinal(ByteWriter& out, uint16_t value) {
    u16(out, kOrdinalMark);
    u16(out, value);
}

// One resource: the header (sizes, type, name, then the fixed fields), the data, padding.
void resource(ByteWriter& out, const std::string* typeName, uint16_t typeOrdinal, uint16_t id,
              std::span<const unsigned char> data) {
    ByteWriter names;
    if (typeName != nullptr)
        utf16Name(names, *typeName);
    else
        ordinal(names, typeOrdinal);
    ordinal(names, id);
    names.padTo(4);

    constexpr uint32_t kSizeFields = 8;   // data size, header size
    constexpr uint32_t kFixedFields = 16; // data version, flags, language, version, characteristics
    out.u32(static_cast<uint32_t>(data.size()));
    out.u32(kSizeFields + static_cast<uint32_t>(names.bytes().size()) + kFixedFields);
    out.append(names.bytes());
    out.u32(0);
    u16(out, kMoveablePure);
    u16(out, kLanguageNeutral);
    out.u32(0);
    out.u32(0);
    out.append(data);
    out.padTo(4);
}

} // namespace

std::string windowsTypeName(const resources::TypeCode& type) {
    std::string name;
    for (char c : type)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::vector<unsigned char> layOutWindowsResources(const std::vector<ArchiveEntry>& entries) {
    ByteWriter out;
    // A .res file begins with an empty resource that marks it as 32-bit.
    resource(out, nullptr, 0, 0, {});
    for (const ArchiveEntry& entry : entries) {
        if (entry.id < 1 || entry.id > 0xFFFF)
            throw std::runtime_error("resource " + std::to_string(entry.id) +
                                     " does not fit a Windows resource id (1..65535)");
        const std::string typeName = windowsTypeName(entry.type);
        resource(out, &typeName, 0, static_cast<uint16_t>(entry.id), entry.payload);
    }
    return out.take();
}

} // namespace gw::respack
