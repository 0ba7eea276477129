/*
 * Looks up one section by name in a little-endian ELF shared library and hands back its bytes.
 * findElfSection checks the identification bytes, picks the 32-bit or 64-bit header layout and
 * lets scanSections walk the section table; the range it returns is what readFileRange takes.
 * CheckedFile does the reading for both and tests offsets found in the file against its size. Each
 * public function opens the file anew, so they share no state.
 */
#include "host/runtime/resources/elf_section.h"

#include "host/runtime/resources/module_resources.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <string>

namespace gw::resources {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the section headers are read in place, which needs a little-endian host");

// Reads checked ranges of one file; every failure names the file and what was being read.
class CheckedFile {
  public:
    explicit CheckedFile(const std::filesystem::path& file) : path_(file) {
        // A pipe or device would block or never end; only plain files can be modules.
        std::error_code error;
        // The error_code overload does not throw. A missing file, or a status query that reports
        // an error, goes on to the open below, whose failure message carries the errno text.
        const auto type = std::filesystem::status(file, error).type();
        if (type == std::filesystem::file_type::directory) fail("is a folder, not a module file");
        if (type != std::filesystem::file_type::not_found &&
            type != std::filesystem::file_type::regular && !error)
            fail("is not a regular file, so it cannot be a module");
        in_.open(file, std::ios::binary);
        if (!in_) fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
        in_.seekg(0, std::ios::end);
        size_ = static_cast<uint64_t>(in_.tellg());
    }

    uint64_t size() const { return size_; }

    std::vector<unsigned char> read(uint64_t offset, uint64_t length, std::string_view what) {
        // Comparing with size_ - offset avoids the sum offset + length, which could wrap for huge
        // values in a damaged header. With size_ 100 and offset 90, a length of 10 passes and 11
        // fails. The test comes before the vector is sized, so a bogus length cannot ask for more
        // memory than the file has bytes.
        if (offset > size_ || length > size_ - offset)
            fail("damaged module file: the file ends inside the " + std::string(what) +
                 " (truncated?)");
        std::vector<unsigned char> bytes(length);
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
        if (!in_) fail("the " + std::string(what) + " cannot be read");
        return bytes;
    }

    [[noreturn]] void fail(const std::string& reason) const {
        throw ModuleFileError(path_.string(), reason);
    }

  private:
    std::filesystem::path path_;
    std::ifstream in_;
    uint64_t size_ = 0;
};

// Copies instead of casting, since a position inside the byte vector need not be aligned for T.
// There is no bounds check here: the caller ensures that offset + sizeof(T) fits.
template <class T> T loadAt(const std::vector<unsigned char>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <class Ehdr, class Shdr>
std::optional<FileRange> scanSections(CheckedFile& file, std::string_view wanted) {
    const auto header = loadAt<Ehdr>(file.read(0, sizeof(Ehdr), "file header"), 0);
    if (header.e_type != ET_DYN)
        file.fail("not a module file: an ELF file, but not a shared library (type " +
                  std::to_string(header.e_type) + ")");
    if (header.e_shoff == 0 || header.e_shnum == 0)
        file.fail("damaged module file: it has no section headers");
    // Larger entries are accepted, because sectionAt steps by e_shentsize and reads just the
    // leading Shdr. Smaller ones would let the last loadAt run past the headers buffer.
    if (header.e_shentsize < sizeof(Shdr))
        file.fail("damaged module file: section header size " + std::to_string(header.e_shentsize) +
                  " is too small");
    if (header.e_shstrndx >= header.e_shnum)
        file.fail("damaged module file: the section name table index is out of range");

    // Both factors are 16-bit and would multiply as int, which 65535 * 65535 overflows, so one is
    // widened first.
    const auto headers =
        file.read(header.e_shoff, uint64_t(header.e_shnum) * header.e_shentsize, "section headers");
    auto sectionAt = [&](unsigned index) {
        return loadAt<Shdr>(headers, size_t(index) * header.e_shentsize);
    };
    const Shdr nameSection = sectionAt(header.e_shstrndx);
    const auto names = file.read(nameSection.sh_offset, nameSection.sh_size, "section names");

    for (unsigned index = 0; index < header.e_shnum; ++index) {
        const Shdr section = sectionAt(index);
        if (section.sh_name >= names.size())
            file.fail("damaged module file: section " + std::to_string(index) +
                      " has its name outside the section name table");
        const auto* start = reinterpret_cast<const char*>(names.data()) + section.sh_name;
        const size_t room = names.size() - section.sh_name;
        // room is at least 1 after the check above. strnlen gives room when it finds no NUL, so an
        // unterminated last name is refused instead of being read past the table.
        const size_t length = strnlen(start, room);
        if (length == room)
            file.fail("damaged module file: the section name table is not terminated");
        // The first section with exactly this name wins; headers after it are not examined.
        if (std::string_view(start, length) != wanted) continue;
        // A SHT_NOBITS section occupies no space in the file, so its offset and size describe
        // nothing to read.
        if (section.sh_type == SHT_NOBITS)
            file.fail("damaged module file: section " + std::string(wanted) + " holds no bytes");
        if (section.sh_offset > file.size() || section.sh_size > file.size() - section.sh_offset)
            file.fail("damaged module file: the file ends inside section " + std::string(wanted) +
                      " (truncated?)");
        return FileRange{section.sh_offset, section.sh_size};
    }
    return std::nullopt;
}

} // namespace

std::optional<FileRange> findElfSection(const std::filesystem::path& path, std::string_view name) {
    CheckedFile file(path);
    if (file.size() == 0) file.fail("not a module file: the file is empty");
    if (file.size() < EI_NIDENT) file.fail("not a module file: too short for an ELF header");
    const auto ident = file.read(0, EI_NIDENT, "file header");
    if (std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0)
        file.fail("not a module file: no ELF header (it does not begin with 0x7F 'ELF')");
    // Tested before scanSections runs, because loadAt copies multi-byte fields without swapping
    // them.
    if (ident[EI_DATA] != ELFDATA2LSB)
        file.fail("not a module for this host: its byte order is not little-endian");
    switch (ident[EI_CLASS]) {
    case ELFCLASS64:
        return scanSections<Elf64_Ehdr, Elf64_Shdr>(file, name);
    case ELFCLASS32:
        return scanSections<Elf32_Ehdr, Elf32_Shdr>(file, name);
    default:
        file.fail("damaged module file: unknown ELF class " + std::to_string(ident[EI_CLASS]));
    }
}

std::vector<unsigned char> readFileRange(const std::filesystem::path& path, FileRange range) {
    CheckedFile file(path);
    return file.read(range.offset, range.size, "resource section");
}

} // namespace gw::resources
