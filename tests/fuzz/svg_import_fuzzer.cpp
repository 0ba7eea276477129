// Any bytes as an SVG drawing: the importer gives a document or an error, never anything else.
#include "host/svg/svg_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result = gw::svg::importSvg({reinterpret_cast<const char*>(data), size}, "fuzz.svg");
    if (bool(result) == result.error.has_value()) std::abort(); // exactly one of the two
    return 0;
}
