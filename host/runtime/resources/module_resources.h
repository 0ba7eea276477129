#pragma once
// The resources of one module file, read from the file itself without loading its code.

#include "host/runtime/resources/archive_decoder.h"
#include "host/runtime/resources/resource_types.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gw::resources {

// A file that is not a module, or a module whose resources are damaged. what() reads
// "FILE: REASON" so that it can be shown as it stands.
class ModuleFileError : public std::runtime_error {
  public:
    ModuleFileError(std::string file, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    std::string reason_;
};

class ModuleResources {
  public:
    // Reads and checks every resource of the file; throws ModuleFileError.
    static ModuleResources open(const std::filesystem::path& moduleFile);

    const std::filesystem::path& file() const { return file_; }
    const PluginProperties& properties() const { return set_.properties; }

    // Each lookup gives nullptr when the module has no such resource.
    const std::vector<unsigned char>* picture(int id) const;
    const Cursor* cursor(int id) const;
    const DialogTemplate* dialog(int id) const;
    const Menu* menu(int id) const;
    const StringList* stringList(int id) const;

    // Entry `index` of string list `listId`; empty beyond the list's end, as hosts do.
    std::string string(int listId, int index) const;

  private:
    ModuleResources(std::filesystem::path file, ResourceSet set)
        : file_(std::move(file)), set_(std::move(set)) {}

    std::filesystem::path file_;
    ResourceSet set_;
};

} // namespace gw::resources
