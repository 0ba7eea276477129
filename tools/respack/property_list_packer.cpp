/*
 * Packs a property list: a count, then for each line the vendor, key, id, value size and the value
 * padded to 4 bytes. The form of the value decides how it is stored: quoted text and
 * four-character codes as their bytes, digits as a 32-bit number. The records gather in one writer
 * while count runs along, and the count goes in front at the end.
 */
#include "tools/respack/byte_writer.h"
#include "tools/respack/packers.h"

#include <cctype>
#include <charconv>
#include <set>

namespace gw::respack {
namespace {

resources::TypeCode fourCharacters(LineFields& fields, const char* what) {
    const std::string word = fields.word(what);
    if (word.size() != 4) fields.fail(std::string(what) + " '" + word + "' is not four characters");
    return {word[0], word[1], word[2], word[3]};
}

// Accepts digits alone, so a sign or a letter makes the word something else: 12ab is taken as a
// four-character code.
bool isNumber(const std::string& word) {
    if (word.empty()) return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

// property VENDOR KEY ID VALUE, where VALUE is a number (32 bits), a four-character code or a
// quoted text.
Payload packPropertyList(const SourceFile& source) {
    ByteWriter properties;
    std::set<std::string> keys;
    uint32_t count = 0;
    for (const SourceLine& line : source.lines) {
        LineFields fields(source, line);
        if (fields.word("'property'") != "property")
            fields.fail("each line must begin with 'property'");
        const auto vendor = fourCharacters(fields, "a vendor code");
        const auto key = fourCharacters(fields, "a property key");
        const auto id = static_cast<uint32_t>(fields.integer("a property id", 0, 0x7FFFFFFF));
        ByteWriter value;
        if (fields.nextIsQuoted()) {
            const std::string text = fields.quoted("a value");
            if (text.empty()) fields.fail("a text value must not be empty");
            // Written without a length of its own, since the record's size field already gives it.
            value.raw(text);
        } else {
            const std::string word = fields.word("a value");
            uint32_t number = 0;
            // Tested before the length, so 1234 is stored as a number; to store those four
            // characters, quote them.
            if (isNumber(word)) {
                // 4294967295 still fits; 4294967296 is refused.
                if (std::from_chars(word.data(), word.data() + word.size(), number).ec !=
                    std::errc())
                    fields.fail("the number " + word + " needs more than 32 bits");
                value.u32(number);
            } else if (word.size() == 4) {
                value.raw(word);
            } else {
                fields.fail("the value '" + word +
                            "' is neither a number, a four-character code nor a quoted text");
            }
        }
        fields.expectEnd();
        // Vendor and key form the identity. The id is left out, so the same pair with another id
        // is still a duplicate.
        if (!keys.insert(std::string(vendor.data(), 4) + std::string(key.data(), 4)).second)
            fields.fail("property " + std::string(key.data(), 4) + " is given twice");
        properties.code(vendor);
        properties.code(key);
        properties.u32(id);
        // The size without padding: a 5-byte text records 5 but takes up 8.
        properties.u32(static_cast<uint32_t>(value.bytes().size()));
        properties.append(value.bytes());
        properties.padTo(4);
        ++count;
    }
    ByteWriter out;
    out.u32(count);
    out.append(properties.bytes());
    return out.take();
}

} // namespace gw::respack
