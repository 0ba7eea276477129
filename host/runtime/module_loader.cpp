/*
 * Finds module files, checks them and maps their code. loadModule reads a file's resources and
 * judges its property list before any of its code is loaded, then openLibrary fills in the library
 * and entry point. closeLibrary and reopenLibrary undo and repeat only that last part, so the
 * record keeps its name, resources and globals in between. Failures come back as text, not as
 * exceptions.
 */
#include "host/runtime/module_loader.h"

#include "host/runtime/host.h"

#include <dlfcn.h>

#include <algorithm>

namespace gw {

namespace {

std::string dlError() {
    const char* text = dlerror();
    // dlerror returns null when no error is pending, and a std::string must not be built from
    // null.
    return text ? text : "unknown error";
}

// Why the property list rules the module out; empty when it is fine.
std::string unsuitable(const resources::PluginProperties& properties) {
    if (properties.kind != kModuleKind)
        return "its kind is '" + properties.kind + "', not '" + kModuleKind + "'";
    if (properties.interfaceVersion != kModuleInterfaceVersion)
        return "it is built for interface version " + std::to_string(properties.interfaceVersion) +
               ", this host drives version " + std::to_string(kModuleInterfaceVersion);
    if (properties.entryPoint.empty()) return "its property list names no entry point";
    return {};
}

// Returns the reason for a failure, or nothing on success. The module's fields are set only once
// both library and entry point are found, so a failure leaves them as they were.
std::optional<std::string> openLibrary(LoadedModule& module) {
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps one module's symbols from satisfying another's.
    void* library = dlopen(module.file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return "cannot load its code: " + dlError();
    const std::string& entryName = module.resources->properties().entryPoint;
    auto* entry = reinterpret_cast<PluginMainProc>(dlsym(library, entryName.c_str()));
    if (!entry) {
        // The text is built before dlclose, which may replace the pending error.
        std::string reason = "it has no entry point \"" + entryName + "\": " + dlError();
        dlclose(library);
        return reason;
    }
    module.library = library;
    module.entry = entry;
    return std::nullopt;
}

} // namespace

std::vector<std::filesystem::path> moduleFiles(const HostOptions& options,
                                               std::optional<ModuleLoadFailure>& folderProblem) {
    // Files named in the options come first, in their given order, and are returned even when the
    // folder cannot be read.
    std::vector<std::filesystem::path> files = options.modules;
    if (options.pluginsFolder.empty()) return files;
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(options.pluginsFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".") && entry.is_regular_file()) found.push_back(entry.path());
    }
    if (error)
        folderProblem = ModuleLoadFailure{options.pluginsFolder,
                                          "the plug-ins folder cannot be read: " + error.message()};
    // Directory order is unspecified; sorting makes the order the same on every run.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return files;
}

std::variant<std::unique_ptr<LoadedModule>, ModuleLoadFailure>
loadModule(const std::filesystem::path& file) {
    auto module = std::make_unique<LoadedModule>();
    module->file = file;
    try {
        module->resources = resources::ModuleResources::open(file);
    } catch (const resources::ModuleFileError& error) {
        return ModuleLoadFailure{file, error.reason()};
    } catch (const std::exception& error) {
        return ModuleLoadFailure{file, error.what()};
    }
    const resources::PluginProperties& properties = module->resources->properties();
    if (std::string reason = unsuitable(properties); !reason.empty())
        return ModuleLoadFailure{file, reason};
    module->name = properties.name;
    if (auto reason = openLibrary(*module)) return ModuleLoadFailure{file, *reason};
    return module;
}

std::optional<std::string> reopenLibrary(LoadedModule& module) {
    if (module.file.empty()) return std::nullopt; // in this process: nothing to map
    return openLibrary(module);
}

void closeLibrary(LoadedModule& module) {
    if (module.library) dlclose(module.library);
    module.library = nullptr;
    // An in-process module keeps its entry, since reopenLibrary has no file to find it in again.
    // For the others a null entry makes Host::send refuse the call.
    if (!module.file.empty()) module.entry = nullptr;
}

} // namespace gw
