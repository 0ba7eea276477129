// gw-respack: packs the module's resource sources into the archive that the build places in a
// section of the module file, or into the Windows resource file of the Windows module. Each
// source's file name begins with its resource id; its extension says what it is.

#include "tools/respack/archive_writer.h"
#include "tools/respack/packers.h"
#include "tools/respack/windows_resources.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <string_view>

namespace {

using namespace gw;
using namespace gw::respack;

// Ties a file extension to the resource type and to the packer for its text. A null packText marks
// a source that is not text and goes to packPicture.
struct SourceKind {
    std::string_view extension;
    resources::TypeCode type;
    Payload (*packText)(const SourceFile&);
};

constexpr SourceKind kSourceKinds[] = {
    {".pipl", resources::kPropertyListType, packPropertyList},
    {".str", resources::kStringListType, packStringList},
    {".menu", resources::kMenuType, packMenu},
    {".dlg", resources::kDialogType, packDialog},
    {".cur", resources::kCursorType, packCursor},
    {".png", resources::kPictureType, nullptr},
};

// Reads the digits at the front of the name: both 16051-tool-icon.png and 16051.png give 16051.
int resourceIdOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    int id = 0;
    const auto [stop, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // A number too large for int sets error. from_chars accepts a minus sign, hence the test for
    // id <= 0. When the whole name is digits, stop points at the string's closing null, which may
    // be read and is refused here.
    if (error != std::errc() || stop == name.data() || (*stop != '-' && *stop != '.') || id <= 0)
        throw SourceError(file, 0,
                          "the file name must begin with the resource id, as in "
                          "16051-tool-icon.png");
    return id;
}

ArchiveEntry packSource(const std::filesystem::path& file) {
    const auto extension = file.extension().string();
    // The comparison is exact, so .PNG in capitals counts as an unknown kind.
    const auto kind = std::find_if(std::begin(kSourceKinds), std::end(kSourceKinds),
                                   [&](const SourceKind& k) { return k.extension == extension; });
    if (kind == std::end(kSourceKinds))
        throw SourceError(file, 0,
                          "unknown kind of resource source '" + extension +
                              "' (known: .pipl .str .menu .dlg .cur .png)");
    ArchiveEntry entry{kind->type, resourceIdOf(file), {}};
    // Text sources are split into lines by SourceFile first; a picture is passed on as a path,
    // because its bytes must stay as they are.
    entry.payload = kind->packText ? kind->packText(SourceFile::read(file)) : packPicture(file);
    return entry;
}

// Returns the exit code so that main can return the call itself. Wrong usage gives 2, a failed run
// 1.
int usage() {
    std::cerr << "usage: gw-respack [--format gwres|res] --output FILE SOURCE...\n"
                 "Packs resource sources (.pipl .str .menu .dlg .cur .png) into one archive\n"
                 "(gwres, the default) or into a Windows resource file (res).\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path output;
    bool windowsResources = false;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        // An option matches only together with its value. A trailing '--output' or an unknown
        // format therefore drops to the '-' test below and ends in the usage text. A repeated
        // option overrides the earlier one.
        if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            output = argv[++i];
        else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc &&
                 (std::strcmp(argv[i + 1], "gwres") == 0 || std::strcmp(argv[i + 1], "res") == 0))
            windowsResources = std::strcmp(argv[++i], "res") == 0;
        else if (argv[i][0] == '-')
            return usage();
        else
            sources.emplace_back(argv[i]);
    }
    if (output.empty() || sources.empty()) return usage();

    try {
        std::vector<ArchiveEntry> entries;
        // The key is type and id together, so a picture and a cursor may share a number but two
        // pictures may not.
        std::set<std::pair<resources::TypeCode, int>> seen;
        for (const auto& file : sources) {
            ArchiveEntry entry = packSource(file);
            if (!seen.insert({entry.type, entry.id}).second)
                throw SourceError(file, 0,
                                  "resource " + std::to_string(entry.id) +
                                      " of this kind is already given by another source");
            // The entry is moved away here, so its type and id must have been used before this.
            entries.push_back(std::move(entry));
        }
        // A property list under another id does not count. The test needs all sources packed,
        // since they may be given in any order.
        if (!seen.count({resources::kPropertyListType, resources::kPropertyListId}))
            throw std::runtime_error("no property list source (16000-*.pipl) was given; the host "
                                     "cannot load a module without one");
        // Reached only when every source has packed, so an error in one of them leaves an earlier
        // output file untouched. Both formats start from the same entries, in command line order.
        writeFileAtomically(output, windowsResources ? layOutWindowsResources(entries)
                                                     : layOutArchive(entries));
    } catch (const std::exception& error) {
        std::cerr << "gw-respack: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
