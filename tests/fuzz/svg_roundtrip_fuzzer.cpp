// What imports also exports, and the exported file imports again to the same drawing: exported
// once more it reads byte for byte as the first export.
#include "host/svg/svg_export.h"
#include "host/svg/svg_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "%s\n--- first export:\n%s\n--- second:\n%s\n", what, first.c_str(),
                 second.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto original =
        gw::svg::importSvg({reinterpret_cast<const char*>(data), size}, "fuzz.svg");
    if (!original) return 0;
    const std::string exported = gw::svg::exportSvg(*original.document);
    const auto reread = gw::svg::importSvg(exported, "exported.svg");
    if (!reread)
        fail(("the export does not import: " + reread.error->text()).c_str(), exported, "");
    const std::string again = gw::svg::exportSvg(*reread.document);
    if (again != exported)
        fail("the export does not read back to the same drawing", exported, again);
    return 0;
}
