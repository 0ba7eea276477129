// Files in a plug-ins folder that are not modules, or are damaged, must be refused with the
// file's name and a reason a person can act on, and never crash the host.

#include "module_file_fixture.h"

#include <algorithm>
#include <functional>
#include <random>
#include <sys/stat.h>

namespace gw::resources::testing {
namespace {

using Patch = std::function<void(Bytes& file, size_t section)>;

// The built module with `patch` applied to its bytes; `section` is where .gwres begins.
Bytes patchedModule(const Patch& patch) {
    // Each call reads the built file afresh, so one case's damage cannot reach another and the
    // module on disk stays as built. The section is located in that undamaged file; the module
    // must have one, as the range is used unchecked.
    Bytes file = readBytes(kModuleFile);
    const auto range = findElfSection(kModuleFile, kSectionName);
    patch(file, size_t(range->offset));
    return file;
}

// Where the payload of resource (type, id) begins, read from the archive's table.
size_t payloadOf(const Bytes& file, size_t section, const TypeCode& type, int id) {
    // The entry count lies 8 bytes into the section and the table follows the header. In an entry
    // the type code comes first, the id at +4 and the payload's offset at +8, counted from the
    // start of the section, not of the file.
    const uint32_t count = loadU32(file, section + 8);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = section + kHeaderSize + i * kTocEntrySize;
        if (std::equal(type.begin(), type.end(), file.begin() + long(entry)) &&
            loadU32(file, entry + 4) == uint32_t(id))
            return section + loadU32(file, entry + 8);
    }
    // Reached when no entry matches. The failure is recorded and a valid offset returned, so the
    // calling patch still writes inside the file.
    ADD_FAILURE() << "the built module has no resource " << id;
    return section;
}

// Overwrites in place, so both texts must have the same length, as ".gwres" and ".other" or "wx86"
// and "wx87" have. A longer replacement would spoil the bytes behind it. The search goes on after
// the copied text, so a replacement is not searched again.
void replaceAll(Bytes& file, const std::string& from, const std::string& to) {
    for (auto at = file.begin();
         (at = std::search(at, file.end(), from.begin(), from.end())) != file.end();)
        at = std::copy(to.begin(), to.end(), at);
}

// make() puts the faulty thing at the target path, or nothing at all for a missing file. The name
// becomes part of the test's name, so it must be unique and hold only letters and digits.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& target)> make;
    const char* reason; // a part of the reason that must be given
};

void fromModule(const std::filesystem::path& target, const Patch& patch) {
    writeBytes(target, patchedModule(patch));
}

// The cases go from the file system through the ELF structure to the archive's contents. Each
// patched one spoils a single thing in a good module, so the reason looked for is the one the
// reader meets. The pipe has no writer: a plain blocking open for reading would hang on it.
const DamageCase kDamageCases[] = {
    {"MissingFile", [](const auto&) {}, "cannot be opened (No such file or directory)"},
    {"Folder", [](const auto& target) { std::filesystem::create_directory(target); },
     "is a folder"},
    {"Pipe", [](const auto& target) { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); },
     "is not a regular file"},
    {"EmptyFile", [](const auto& target) { writeText(target, ""); }, "the file is empty"},
    {"TextFile",
     [](const auto& target) { writeText(target, "#!/bin/sh\necho this is a script\n"); },
     "not a module file: no ELF header"},
    {"Truncated",
     [](const auto& target) {
         Bytes file = readBytes(kModuleFile);
         // The first half still has a good ELF header, but the section header table it points to
         // is cut off.
         file.resize(file.size() / 2);
         writeBytes(target, file);
     },
     "the file ends inside the section headers"},
    {"NotSharedLibrary",
     [](const auto& target) {
         // Byte 16, right after the 16 identification bytes, is the low byte of the little-endian
         // e_type. A shared library has 3 there.
         fromModule(target, [](Bytes& file, size_t) { file[16] = 2; }); // e_type ET_EXEC
     },
     "not a shared library"},
    {"NoResourceSection",
     [](const auto& target) {
         // The new name is as long as the old one, so the other section names keep their offsets
         // and the file stays a readable ELF.
         fromModule(target, [](Bytes& file, size_t) { replaceAll(file, ".gwres", ".other"); });
     },
     "no resource section (.gwres)"},
    {"WrongMagic",
     [](const auto& target) {
         fromModule(target, [](Bytes& file, size_t section) { file[section] = 'X'; });
     },
     "damaged resource section: it does not begin with the archive magic"},
    {"NewerFormat",
     [](const auto& target) {
         fromModule(target, [](Bytes& file, size_t section) { storeU32(file, section + 4, 9); });
     },
     "format version is 9, this host reads version 1"},
    {"TableRunsPastSection",
     [](const auto& target) {
         // 0x10000000 is the 268435456 of the message. With entries of 16 bytes or more the
         // table's size no longer fits in 32 bits, so the bounds check must not wrap.
         fromModule(target,
                    [](Bytes& file, size_t section) { storeU32(file, section + 8, 0x10000000); });
     },
     "table of 268435456 entries runs past the end of the section"},
    {"PropertyValueCutShort",
     [](const auto& target) {
         fromModule(target, [](Bytes& file, size_t section) {
             const size_t list = payloadOf(file, section, kPropertyListType, kPropertyListId);
             // Skips the 4 bytes ahead of the first property and the 12 bytes of its fields before
             // the length. The new length of 65535 runs past the end of the list.
             storeU32(file, list + 4 + 12, 0xFFFF); // the first property's length
         });
     },
     "damaged property list 16000: property value is cut short"},
    {"EntryPointMissing",
     [](const auto& target) {
         // The property stays well formed under another key, so the list itself can be read and
         // only the search for the entry point fails.
         fromModule(target, [](Bytes& file, size_t) { replaceAll(file, "wx86", "wx87"); });
     },
     "damaged property list 16000: it has no 'wx86' property"},
    {"DialogItemKindUnknown",
     [](const auto& target) {
         fromModule(target, [](Bytes& file, size_t section) {
             // Texts are stored as a 4-byte length and their characters without padding. The sum
             // is 49 bytes, of which 4 + 15 are the title and 4 + 6 the font name, so a new title
             // or font in this dialog changes the offset.
             const size_t dialog = payloadOf(file, section, kDialogType, 16050);
             // title "About Gaugewren", width, height, font "Tahoma", size, count, first id
             const size_t firstKind = dialog + 4 + 15 + 4 + 4 + 4 + 6 + 4 + 4 + 4;
             storeU32(file, firstKind, 77);
         });
     },
     "damaged dialog 16050: item 1 has the unknown kind 77"},
};

// GoogleTest finds this by argument type and shows the case's name in place of the struct's raw
// bytes.
void PrintTo(const DamageCase& test, std::ostream* out) {
    *out << test.name;
}

class ModuleFileErrors : public ScratchFolder, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ModuleFileErrors, NamesTheFileAndTheReason) {
    const auto target = path("module.aip");
    GetParam().make(target);
    try {
        // Faults inside a dialog or property list must surface here too, so open() has to decode
        // those resources at once and not on first use. An exception of another type is not caught
        // and fails the test.
        ModuleResources::open(target);
        FAIL() << "opened a file that should have been refused";
    } catch (const ModuleFileError& error) {
        EXPECT_EQ(error.file(), target.string());
        EXPECT_NE(error.reason().find(GetParam().reason), std::string::npos) << error.reason();
        EXPECT_EQ(std::string(error.what()), target.string() + ": " + error.reason());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleFileErrors, ::testing::ValuesIn(kDamageCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ModuleFile, BuiltModuleCarriesItsResourceSection) {
    // The section must exist and hold more than its bare header. patchedModule relies on its
    // existence without checking.
    const auto range = findElfSection(kModuleFile, kSectionName);
    ASSERT_TRUE(range.has_value());
    EXPECT_GT(range->size, kHeaderSize);
    EXPECT_NO_THROW(ModuleResources::open(kModuleFile));
}

// Whatever bytes of the archive are spoilt, the reader either reads it or refuses it; it never
// reads outside the section (the sanitizer build checks that).
TEST(ModuleFile, SpoiltArchiveBytesAreRefusedNeverMisread) {
    const auto range = findElfSection(kModuleFile, kSectionName);
    ASSERT_TRUE(range.has_value());
    const Bytes pristine = readFileRange(kModuleFile, *range);
    // A fixed seed gives the same sequence in each run, so a failing round can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 2000; ++round) {
        Bytes archive = pristine;
        // Two of the three flips may hit the same bit and cancel out, and some changes still leave
        // a readable archive, so decoding without an error is accepted as well.
        for (int flips = 0; flips < 3; ++flips)
            archive[random() % archive.size()] ^= static_cast<unsigned char>(1u << (random() % 8));
        // Every tenth round, from round 0 on, also cuts the archive to a length between 0 and one
        // byte less than the whole, so an empty archive is possible.
        if (round % 10 == 0) archive.resize(random() % archive.size());
        try {
            decodeArchive(archive, "spoilt.aip");
        } catch (const ModuleFileError& error) {
            EXPECT_EQ(error.file(), "spoilt.aip");
            EXPECT_FALSE(error.reason().empty());
        }
    }
}

} // namespace
} // namespace gw::resources::testing
