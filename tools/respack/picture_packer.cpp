/*
 * Reads a picture file whole and returns its bytes unchanged once they begin with the PNG
 * signature; nothing beyond that is decoded.
 */
#include "tools/respack/packers.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace gw::respack {

Payload packPicture(const std::filesystem::path& file) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file, 0, "cannot be read");
    Payload bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The length is tested first because std::equal reads eight bytes from the front.
    if (bytes.size() < sizeof signature ||
        !std::equal(std::begin(signature), std::end(signature), bytes.begin()))
        throw SourceError(file, 0, "is not a PNG image");
    return bytes;
}

} // namespace gw::respack
