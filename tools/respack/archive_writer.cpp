/*
 * Turns packed entries into the bytes of one archive and puts finished bytes on disk.
 * layOutArchive walks the entries twice, first for the table and then for the payloads, and both
 * walks must keep the same order.
 */
#include "tools/respack/archive_writer.h"

#include "tools/respack/byte_writer.h"

#include <fstream>
#include <stdexcept>

namespace gw::respack {

std::vector<unsigned char> layOutArchive(const std::vector<ArchiveEntry>& entries) {
    using namespace resources;
    ByteWriter out;
    out.code(kArchiveMagic);
    out.u32(kArchiveVersion);
    out.u32(static_cast<uint32_t>(entries.size()));
    out.u32(0);

    // Payloads start 4-aligned after the table, in the order given.
    uint32_t offset = kHeaderSize + kTocEntrySize * static_cast<uint32_t>(entries.size());
    for (const ArchiveEntry& entry : entries) {
        out.code(entry.type);
        out.i32(entry.id);
        out.u32(offset);
        out.u32(static_cast<uint32_t>(entry.payload.size()));
        // Rounds up as padTo does below: a 5-byte payload moves the offset by 8, while the table
        // keeps the true size 5. If the two roundings differed, later offsets would miss their
        // payloads.
        offset += static_cast<uint32_t>((entry.payload.size() + 3) / 4 * 4);
    }
    for (const ArchiveEntry& entry : entries) {
        out.append(entry.payload);
        out.padTo(4);
    }
    return out.take();
}

void writeFileAtomically(const std::filesystem::path& file,
                         const std::vector<unsigned char>& bytes) {
    // Lies in the same folder as the target, so the rename need not cross file systems.
    const auto temporary = std::filesystem::path(file.string() + ".partial");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Thrown before the rename, so an existing target keeps its old content.
        if (!out) throw std::runtime_error(temporary.string() + ": cannot be written");
    }
    std::filesystem::rename(temporary, file);
}

} // namespace gw::respack
