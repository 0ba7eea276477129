#pragma once
// Lays the packed entries out as one archive: header, table of contents, payloads.

#include "hostapi/resource_format.h"

#include <filesystem>
#include <vector>

namespace gw::respack {

struct ArchiveEntry {
    resources::TypeCode type;
    int id = 0;
    std::vector<unsigned char> payload;
};

std::vector<unsigned char> layOutArchive(const std::vector<ArchiveEntry>& entries);

// Writes through a temporary file and a rename, so a failed run never leaves a half archive
// that the build would take as up to date.
void writeFileAtomically(const std::filesystem::path& file,
                         const std::vector<unsigned char>& bytes);

} // namespace gw::respack
