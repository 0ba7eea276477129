#pragma once
// One module the host drives: its file and resources, its library and entry point, and the
// globals slot the host keeps for it across "Unload" and "Reload".

#include "host/runtime/resources/module_resources.h"
#include "hostapi/messages.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gw {

struct LoadedModule {
    std::string name;                                    // the property list's plug-in name
    std::filesystem::path file;                          // empty for a module in this process
    std::optional<resources::ModuleResources> resources; // none for a module in this process
    void* library = nullptr;                             // dlopen handle
    PluginMainProc entry = nullptr;                      // null while unloaded
    void* globals = nullptr;                             // the message's globals slot

    PluginRef ref() const { return reinterpret_cast<PluginRef>(const_cast<LoadedModule*>(this)); }
};

} // namespace gw
