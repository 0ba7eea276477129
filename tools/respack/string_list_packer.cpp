#include "tools/respack/byte_writer.h"
#include "tools/respack/packers.h"

namespace gw::respack {

// INDEX "TEXT" lines; the indexes count up from 0 so that the reader of a source sees exactly
// which entry the module asks for.
Payload packStringList(const SourceFile& source) {
    ByteWriter strings;
    long expected = 0;
    for (const SourceLine& line : source.lines) {
        LineFields fields(source, line);
        const long index = fields.integer("the entry's index", 0, 65535);
        if (index != expected)
            fields.fail("entry " + std::to_string(index) + " is out of order, expected entry " +
                        std::to_string(expected));
        strings.text(fields.quoted("the entry's text"));
        fields.expectEnd();
        ++expected;
    }
    ByteWriter out;
    out.u32(static_cast<uint32_t>(expected));
    out.append(strings.bytes());
    return out.take();
}

} // namespace gw::respack
