// The Windows module's resource file carries every resource of the archive under the same id,
// its type's four characters as the type's name, and the same bytes.

#include "module_file_fixture.h"

#include <QProcess>
#include <QStringList>

#include <cctype>
#include <map>
#include <set>
#include <tuple>

namespace gw::resources::testing {
namespace {

using Key = std::pair<std::string, int>; // type name, id

// Runs the packer on the sources; returns its error text, empty on success.
std::string pack(const std::string& format, const std::filesystem::path& output,
                 const std::vector<std::filesystem::path>& sources) {
    QStringList arguments{"--format", QString::fromStdString(format), "--output",
                          QString::fromStdString(output.string())};
    for (const auto& source : sources)
        arguments << QString::fromStdString(source.string());
    QProcess packer;
    packer.start(GW_RESPACK, arguments);
    if (!packer.waitForFinished(30000)) return "the packer did not finish";
    const std::string error = packer.readAllStandardError().toStdString();
    // Callers take an empty text as success, so a failure that printed nothing must still return
    // some text. With exit code 0, output on the error stream is ignored.
    return packer.exitCode() == 0 ? "" : error.empty() ? "failed" : error;
}

std::vector<std::filesystem::path> moduleSources() {
    // A source with an extension not listed here is left out of both packed files, so a new
    // resource kind must be added to this set to be tested.
    const std::set<std::string> kinds = {".pipl", ".str", ".menu", ".dlg", ".cur", ".png"};
    std::vector<std::filesystem::path> sources;
    // The directory order is unspecified. That does no harm, since the results are compared
    // through maps keyed by type and id.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(GW_SOURCE_DIR "/plugin/resources"))
        if (kinds.count(entry.path().extension().string())) sources.push_back(entry.path());
    return sources;
}

// Reads the archive as a file of its own, so payload offsets count from byte 0. Two entries with
// the same type and id would merge in the map, which the caller notices by comparing the size with
// the number of sources.
std::map<Key, Bytes> archiveEntries(const Bytes& archive) {
    std::map<Key, Bytes> entries;
    const uint32_t count = loadU32(archive, 8);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + i * kTocEntrySize;
        const std::string type(reinterpret_cast<const char*>(&archive[at]), 4);
        const auto id = static_cast<int>(loadU32(archive, at + 4));
        const uint32_t offset = loadU32(archive, at + 8), size = loadU32(archive, at + 12);
        entries[{type, id}] = Bytes(archive.begin() + offset, archive.begin() + offset + size);
    }
    return entries;
}

uint16_t loadU16(const Bytes& bytes, size_t offset) {
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

// A name or ordinal field of a resource header: 0xFFFF and a number, or UTF-16 up to a 0.
std::string nameField(const Bytes& res, size_t& at) {
    // Moves `at` past the field, so that the next call reads the next one. The bytes FF FF 80 3E
    // give "#16000" and advance by 4; a text of four characters advances by 10, its terminator
    // included.
    if (loadU16(res, at) == 0xFFFF) {
        std::string ordinal = "#";
        ordinal += std::to_string(loadU16(res, at + 2));
        at += 4;
        return ordinal;
    }
    std::string name;
    for (; loadU16(res, at) != 0; at += 2)
        name += char(loadU16(res, at));
    at += 2;
    return name;
}

struct ResEntry {
    std::string type, name;
    uint16_t language;
    Bytes data;
};

std::vector<ResEntry> resEntries(const Bytes& res) {
    std::vector<ResEntry> entries;
    // An entry starts with two 4-byte sizes, so fewer than 8 remaining bytes end the walk.
    for (size_t at = 0; at + 8 <= res.size();) {
        const uint32_t dataSize = loadU32(res, at), headerSize = loadU32(res, at + 4);
        size_t field = at + 8;
        ResEntry entry;
        entry.type = nameField(res, field);
        entry.name = nameField(res, field);
        // The names can end off a 4-byte boundary, and 16 bytes of fixed fields follow the
        // padding. With a four-letter type and a numeric id the names end at 8 + 10 + 4 = 22,
        // which rounds up to 24; the language is at 30 and the header ends at 40.
        field = (field + 3) / 4 * 4;
        entry.language = loadU16(res, field + 6);
        EXPECT_EQ(field + 16, at + headerSize) << "header of " << entry.type << " " << entry.name;
        const size_t data = at + headerSize;
        entry.data = Bytes(res.begin() + data, res.begin() + data + dataSize);
        entries.push_back(entry);
        // The data size leaves out the padding before the next entry: data from 40 with 5 bytes
        // ends at 45, and the next entry starts at 48.
        at = (data + dataSize + 3) / 4 * 4;
    }
    return entries;
}

class WindowsResources : public ScratchFolder {};

TEST_F(WindowsResources, CarryTheArchiveEntriesUnderTheSameIds) {
    const auto sources = moduleSources();
    ASSERT_EQ(pack("gwres", path("module.gwres"), sources), "");
    ASSERT_EQ(pack("res", path("module.res"), sources), "");
    const std::map<Key, Bytes> archive = archiveEntries(readBytes(path("module.gwres")));
    const std::vector<ResEntry> res = resEntries(readBytes(path("module.res")));
    // Each source file must give exactly one resource.
    ASSERT_EQ(archive.size(), sources.size());

    // A .res file opens with an empty entry that marks it as 32-bit.
    ASSERT_EQ(res.size(), archive.size() + 1);
    EXPECT_EQ(res[0].type, "#0");
    EXPECT_TRUE(res[0].data.empty());

    std::map<Key, Bytes> fromRes;
    for (size_t i = 1; i < res.size(); ++i) {
        EXPECT_EQ(res[i].language, 0) << "neutral, so every look-up finds it first";
        // substr(1) drops the '#' that nameField puts before a number. A name stored as text would
        // make stoi throw or give the wrong id, and the test would fail.
        fromRes[{res[i].type, std::stoi(res[i].name.substr(1))}] = res[i].data;
    }
    for (const auto& [key, payload] : archive) {
        // The resource file holds type names in upper case, while the archive keeps them as
        // written, so the key is converted before the look-up. The cast matters because toupper is
        // undefined for negative char values.
        std::string upper = key.first;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        SCOPED_TRACE(key.first + " " + std::to_string(key.second));
        const auto found = fromRes.find({upper, key.second});
        ASSERT_NE(found, fromRes.end());
        EXPECT_EQ(found->second, payload);
    }
}

// The archive stores ids in 32 bits, but a numeric id in a .res file has 16. Cut to that size,
// 70000 would silently become 4464, so the packer must refuse it and write no file.
TEST_F(WindowsResources, RefuseAnIdBeyondSixteenBits) {
    writeText(path("16000-test.pipl"), "property ADBE kind 0 SPEA\n");
    writeText(path("70000-test.menu"), "name \"A\"\nentry 1 \"A\"\n");
    const std::string error =
        pack("res", path("out.res"), {path("16000-test.pipl"), path("70000-test.menu")});
    EXPECT_NE(error.find("resource 70000 does not fit a Windows resource id (1..65535)"),
              std::string::npos)
        << error;
    EXPECT_FALSE(std::filesystem::exists(path("out.res")));
}

} // namespace
} // namespace gw::resources::testing
