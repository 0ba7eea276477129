#pragma once
// Lays the packed entries out as a Windows resource file (.res), which the resource compiler
// turns into the .rsrc section of the Windows module. Each entry keeps its payload, its id and
// its type; the type's four characters become the resource type's name.

#include "tools/respack/archive_writer.h"

#include <string>
#include <vector>

namespace gw::respack {

// The name a resource type is stored under: upper case, as the Windows resource compiler
// stores every name and as the loader's look-up, which ignores case, expects ("PiPL" -> "PIPL").
std::string windowsTypeName(const resources::TypeCode& type);

// Throws when an id does not fit the 16 bits a Windows resource id has.
std::vector<unsigned char> layOutWindowsResources(const std::vector<ArchiveEntry>& entries);

} // namespace gw::respack
