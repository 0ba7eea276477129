#include "host/runtime/faults.h"

#include <charconv>

namespace gw {

std::optional<std::string> addFault(FaultInjection& faults, const std::string& what) {
    auto rest = [&](std::string_view prefix) -> std::optional<std::string> {
        if (!what.starts_with(prefix) || what.size() == prefix.size()) return std::nullopt;
        return what.substr(prefix.size());
    };
    if (auto name = rest("suite:")) {
        faults.suites.insert(*name);
    } else if (auto key = rest("pref-write:")) {
        faults.prefWrites.insert(*key);
    } else if (auto resource = rest("icon:")) {
        int id = 0;
        auto [end, error] =
            std::from_chars(resource->data(), resource->data() + resource->size(), id);
        if (error != std::errc() || end != resource->data() + resource->size())
            return "--fail " + what + ": the icon resource must be a whole number";
        faults.icons.insert(id);
    } else if (what == "tool-add") {
        faults.toolAdd = true;
    } else if (what == "art-create") {
        faults.artCreate = true;
    } else {
        return "--fail " + what +
               ": expected suite:NAME, icon:RESOURCE, tool-add, pref-write:KEY or art-create";
    }
    return std::nullopt;
}

} // namespace gw
