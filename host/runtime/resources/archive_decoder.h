#pragma once
// Turns the bytes of a module's resource section into typed resources, checking every field.

#include "host/runtime/resources/resource_types.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace gw::resources {

struct ResourceSet {
    PluginProperties properties;
    std::map<int, std::vector<unsigned char>> pictures; // PNG bytes
    std::map<int, Cursor> cursors;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, Menu> menus;
    std::map<int, StringList> stringLists;
};

// Throws ModuleFileError naming `file` and, for a damaged entry, the resource it belongs to.
ResourceSet decodeArchive(std::span<const unsigned char> archive, const std::string& file);

} // namespace gw::resources
