#pragma once
// One packer per kind of resource source: each reads its file and returns the entry's payload
// in the archive layout, or throws SourceError pointing at the offending line.

#include "tools/respack/source_text.h"

#include <filesystem>
#include <vector>

namespace gw::respack {

using Payload = std::vector<unsigned char>;

Payload packPropertyList(const SourceFile& source);     // .pipl
Payload packStringList(const SourceFile& source);       // .str
Payload packMenu(const SourceFile& source);             // .menu
Payload packDialog(const SourceFile& source);           // .dlg
Payload packCursor(const SourceFile& source);           // .cur
Payload packPicture(const std::filesystem::path& file); // .png, taken as it is

} // namespace gw::respack
