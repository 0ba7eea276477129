/*
 * Starts from the running executable's real path, so neither the working directory nor a symlink
 * used to start the host affects which module is found.
 */
#include "apps/gaugewren-host/default_module.h"

#include <system_error>

std::filesystem::path defaultModule() {
    namespace fs = std::filesystem;
    // With an error_code the filesystem calls report failure here instead of throwing, so an
    // unreadable candidate counts as absent.
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path folder = executable.parent_path();
    const fs::path installed = folder / "../lib/gaugewren/plug-ins/Gaugewren.aip";
    if (fs::is_regular_file(installed, error)) return installed.lexically_normal();
#ifdef GW_BUILT_MODULE_FROM_HOST
    const fs::path built = folder / GW_BUILT_MODULE_FROM_HOST;
    if (fs::is_regular_file(built, error)) return built.lexically_normal();
#endif
    return {};
}
