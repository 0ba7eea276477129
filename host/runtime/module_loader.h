#pragma once
// Finding module files and loading them: the property list is read and checked from the file
// before any of its code is mapped, so a file that is not a module never runs.

#include "host/runtime/loaded_module.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gw {

struct HostOptions;

// What the host expects of a module it can drive.
inline constexpr const char kModuleKind[] = "SPEA";
inline constexpr uint32_t kModuleInterfaceVersion = 2;

struct ModuleLoadFailure {
    std::filesystem::path file;
    std::string reason;
};

// The module files named by the options, then every file of the plug-ins folder (sorted,
// hidden files left out); folderProblem says when the folder cannot be read.
std::vector<std::filesystem::path> moduleFiles(const HostOptions& options,
                                               std::optional<ModuleLoadFailure>& folderProblem);

std::variant<std::unique_ptr<LoadedModule>, ModuleLoadFailure>
loadModule(const std::filesystem::path& file);

// Maps the module's library again after it was unloaded; the reason when that fails.
std::optional<std::string> reopenLibrary(LoadedModule& module);
void closeLibrary(LoadedModule& module);

} // namespace gw
