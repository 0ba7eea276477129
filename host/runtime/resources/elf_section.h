#pragma once
// Finds a named section of an ELF shared library through its section headers, without
// loading the library: the host learns about a module before trusting any of its code.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace gw::resources {

struct FileRange {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// Where section `name` lies in the file, or nullopt when the file has no such section.
// Throws ModuleFileError when the file is not an ELF shared library or its headers are damaged.
std::optional<FileRange> findElfSection(const std::filesystem::path& file, std::string_view name);

// The bytes of `range`; throws ModuleFileError when they cannot be read.
std::vector<unsigned char> readFileRange(const std::filesystem::path& file, FileRange range);

} // namespace gw::resources
