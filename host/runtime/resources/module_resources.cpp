/*
 * Loads a module's resources once and then answers lookups from memory. open finds the section,
 * reads its bytes and decodes them, and an exception from any step means no object is made; the
 * lookups never go back to the file.
 */
#include "host/runtime/resources/module_resources.h"

#include "host/runtime/resources/elf_section.h"

namespace gw::resources {
namespace {

// The result points into the map, so it is valid only as long as the ModuleResources that owns the
// map.
template <class Map> const typename Map::mapped_type* find(const Map& map, int id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

// The base class is built first, while both strings are still intact; only then are they moved
// into the members.
ModuleFileError::ModuleFileError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {
}

ModuleResources ModuleResources::open(const std::filesystem::path& moduleFile) {
    const auto range = findElfSection(moduleFile, kSectionName);
    if (!range)
        throw ModuleFileError(moduleFile.string(),
                              "not a module file: it has no resource section (" +
                                  std::string(kSectionName) + ")");
    const auto archive = readFileRange(moduleFile, *range);
    return ModuleResources(moduleFile, decodeArchive(archive, moduleFile.string()));
}

const std::vector<unsigned char>* ModuleResources::picture(int id) const {
    return find(set_.pictures, id);
}
const Cursor* ModuleResources::cursor(int id) const {
    return find(set_.cursors, id);
}
const DialogTemplate* ModuleResources::dialog(int id) const {
    return find(set_.dialogs, id);
}
const Menu* ModuleResources::menu(int id) const {
    return find(set_.menus, id);
}
const StringList* ModuleResources::stringList(int id) const {
    return find(set_.stringLists, id);
}

std::string ModuleResources::string(int listId, int index) const {
    const StringList* list = stringList(listId);
    // The sign is tested before the cast, since -1 as size_t would be a huge index. An empty
    // result can also be a stored entry that is itself empty.
    if (!list || index < 0 || size_t(index) >= list->strings.size()) return {};
    return list->strings[size_t(index)];
}

} // namespace gw::resources
