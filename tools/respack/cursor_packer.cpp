/*
 * Turns a cursor written as text into its payload: width, height, hot spot, then one byte per
 * pixel, row by row. The hot spot line is read field by field, but the rows are taken raw because
 * their spaces are pixels. The pixels wait in their own writer until the row count has been
 * checked.
 */
#include "tools/respack/byte_writer.h"
#include "tools/respack/packers.h"

#include <optional>

namespace gw::respack {
namespace {

// Returns nothing for an unknown character, so that the caller can name the line in its message.
std::optional<resources::CursorPixel> pixelFor(char c) {
    using resources::CursorPixel;
    switch (c) {
    case '#':
        return CursorPixel::Black;
    case '.':
        return CursorPixel::White;
    case ' ':
        return CursorPixel::Transparent;
    default:
        return std::nullopt;
    }
}

} // namespace

// hotspot X Y, then 32 rows written between bars, '#' black, '.' white, ' ' see-through.
// The bars keep editors from eating the see-through spaces at the end of a row.
Payload packCursor(const SourceFile& source) {
    constexpr int size = resources::kCursorSize;
    if (source.lines.empty()) source.fail("a cursor needs a hotspot line and 32 rows");
    LineFields header(source, source.lines.front());
    if (header.word("'hotspot'") != "hotspot") header.fail("a cursor begins with 'hotspot X Y'");
    const long hotX = header.integer("the hot spot's x", 0, size - 1);
    const long hotY = header.integer("the hot spot's y", 0, size - 1);
    header.expectEnd();

    ByteWriter pixels;
    int rows = 0;
    for (size_t i = 1; i < source.lines.size(); ++i, ++rows) {
        const SourceLine& line = source.lines[i];
        // Tested before the row is read, so a 33rd row is reported at its own line. Too few rows
        // can only be noticed after the loop.
        if (rows == size) source.fail(line, "a cursor has only 32 rows");
        const std::string& raw = line.raw;
        // 32 pixels and two bars make 34 characters. The length is tested first because front and
        // back need a non-empty string.
        if (raw.size() != size + 2 || raw.front() != '|' || raw.back() != '|')
            source.fail(line, "a row is 32 pixels between two '|'");
        // Starts at 1 to step over the opening bar.
        for (int x = 1; x <= size; ++x) {
            const char c = raw[size_t(x)];
            const auto pixel = pixelFor(c);
            if (!pixel)
                source.fail(line, std::string("pixel '") + c +
                                      "' is none of '#' (black), '.' (white), ' ' (see-through)");
            pixels.u8(static_cast<uint8_t>(*pixel));
        }
    }
    if (rows != size) source.fail("a cursor has 32 rows, this one has " + std::to_string(rows));

    ByteWriter out;
    out.u32(size);
    out.u32(size);
    out.u32(static_cast<uint32_t>(hotX));
    out.u32(static_cast<uint32_t>(hotY));
    out.append(pixels.bytes());
    return out.take();
}

} // namespace gw::respack
