// Any bytes as a preference file: a store or a reason, and a store read survives its own file.
#include "host/runtime/preference_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto parsed = gw::PreferenceStore::parse(bytes);
    const auto* store = std::get_if<gw::PreferenceStore>(&parsed);
    if (!store) return 0;
    const QByteArray written = store->serialize();
    auto reread = gw::PreferenceStore::parse(written);
    const auto* again = std::get_if<gw::PreferenceStore>(&reread);
    if (!again || again->serialize() != written) std::abort();
    return 0;
}
