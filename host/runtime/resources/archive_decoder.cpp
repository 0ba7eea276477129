/*
 * Decodes the resource archive of a module file into a ResourceSet. decodeArchive first reads the
 * whole table of contents, checking that every entry lies inside the archive and is unique, and
 * then decodes the entries one at a time, each through a ByteReader limited to its own bytes. The
 * decoders read fields strictly in file order, so the order of their statements is the format.
 * They report trouble as DamagedEntry, which knows nothing of the file; decodeArchive adds the
 * file and entry and throws ModuleFileError. One damaged entry gives up the whole set.
 */
#include "host/runtime/resources/archive_decoder.h"

#include "host/runtime/resources/byte_reader.h"
#include "host/runtime/resources/module_resources.h"

#include <algorithm>
#include <set>
#include <utility>

namespace gw::resources {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr TypeCode kAdobeVendor = {'A', 'D', 'B', 'E'};
// Bounds both sides, so a cursor never asks for more than 65,536 pixels.
constexpr int kLargestCursor = 256;

// The bytes are a view into the archive, which must outlive the entry.
struct TocEntry {
    TypeCode type;
    int id;
    std::span<const unsigned char> bytes;
};

std::string codeText(const TypeCode& code) {
    std::string text(code.begin(), code.end());
    // The code comes straight from the file, so bytes outside printable ASCII become "?" before
    // they reach a message: P, 0, N, G reads as 'P?NG'.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    return "'" + text + "'";
}

// Must depend on type and id alone, as readTableOfContents calls it for entries whose bytes are
// not set yet.
std::string describe(const TocEntry& entry) {
    if (entry.type == kPropertyListType) return "property list " + std::to_string(entry.id);
    if (entry.type == kPictureType) return "picture " + std::to_string(entry.id);
    if (entry.type == kCursorType) return "cursor " + std::to_string(entry.id);
    if (entry.type == kStringListType) return "string list " + std::to_string(entry.id);
    if (entry.type == kDialogType) return "dialog " + std::to_string(entry.id);
    if (entry.type == kMenuType) return "menu " + std::to_string(entry.id);
    return "resource " + codeText(entry.type) + " " + std::to_string(entry.id);
}

int nonNegative(int32_t value, const char* what) {
    if (value < 0) throw DamagedEntry(std::string(what) + " is negative");
    return value;
}

std::vector<TocEntry> readTableOfContents(std::span<const unsigned char> archive) {
    ByteReader header(archive);
    const TypeCode magic = header.code("archive header");
    if (magic != kArchiveMagic) throw DamagedEntry("it does not begin with the archive magic GWRS");
    const uint32_t version = header.u32("archive header");
    if (version != kArchiveVersion)
        throw DamagedEntry("its format version is " + std::to_string(version) +
                           ", this host reads version " + std::to_string(kArchiveVersion));
    const uint32_t count = header.u32("archive header");
    header.u32("archive header"); // reserved
    // Divides the room that is left rather than multiplying the count, which could overflow.
    // Testing up front refuses an absurd count before the loop starts.
    if (count > (archive.size() - kHeaderSize) / kTocEntrySize)
        throw DamagedEntry("its table of " + std::to_string(count) +
                           " entries runs past the end of the section");

    std::vector<TocEntry> entries;
    std::set<std::pair<TypeCode, int>> seen;
    for (uint32_t index = 0; index < count; ++index) {
        TocEntry entry;
        entry.type = header.code("table of contents");
        entry.id = header.i32("table of contents");
        const uint32_t offset = header.u32("table of contents");
        const uint32_t size = header.u32("table of contents");
        // The offset is tested first so that the subtraction cannot wrap, and the two are never
        // added, since their 32-bit sum could. In an archive of 100 bytes, offset 90 with size 20
        // is refused because only 10 bytes remain.
        if (offset > archive.size() || size > archive.size() - offset)
            throw DamagedEntry(describe(entry) + " lies beyond the end of the section");
        entry.bytes = archive.subspan(offset, size);
        // The same id may occur under different types. A repeated pair is refused, as the later
        // entry would otherwise silently replace the earlier one in the set.
        if (!seen.insert({entry.type, entry.id}).second)
            throw DamagedEntry(describe(entry) + " appears twice");
        entries.push_back(entry);
    }
    return entries;
}

PluginProperties decodeProperties(ByteReader& in) {
    PluginProperties properties;
    // Flags record what was found, since a missing interface version could not be told from its
    // value.
    bool hasKind = false, hasVersion = false, hasEntryPoint = false, hasName = false;
    const uint32_t count = in.u32("property count");
    for (uint32_t index = 0; index < count; ++index) {
        const TypeCode vendor = in.code("property vendor");
        const TypeCode key = in.code("property key");
        in.u32("property id");
        const uint32_t length = in.u32("property length");
        auto value = in.take(length, "property value");
        // The value and its padding are consumed before the vendor is looked at. A property that
        // is passed over must still be read to its end, or the next one would start at the wrong
        // place.
        in.skipToAlignment(4);
        if (vendor != kAdobeVendor) continue; // other vendors' properties are not ours to read
        const std::string name = codeText(key);
        auto asText = [&] {
            // An embedded NUL is refused because the text would end there wherever it is used as a
            // C string.
            std::string text(reinterpret_cast<const char*>(value.data()), value.size());
            if (text.empty() || text.find('\0') != std::string::npos)
                throw DamagedEntry("property " + name + " is not a plain text");
            return text;
        };
        // Keys not listed here are ignored, and a key that comes twice keeps its last value.
        if (key == TypeCode{'k', 'i', 'n', 'd'}) {
            if (length != 4) throw DamagedEntry("property 'kind' is not four characters long");
            properties.kind = asText();
            hasKind = true;
        } else if (key == TypeCode{'i', 'v', 'r', 's'}) {
            if (length != 4) throw DamagedEntry("property 'ivrs' is not a 32-bit number");
            properties.interfaceVersion = ByteReader(value).u32("property 'ivrs'");
            hasVersion = true;
        } else if (key == TypeCode{'w', 'x', '8', '6'}) {
            properties.entryPoint = asText();
            hasEntryPoint = true;
        } else if (key == TypeCode{'p', 'i', 'n', 'm'}) {
            properties.name = asText();
            hasName = true;
        }
    }
    if (!hasKind) throw DamagedEntry("it has no 'kind' property (the module's kind)");
    if (!hasVersion) throw DamagedEntry("it has no 'ivrs' property (the interface version)");
    if (!hasEntryPoint) throw DamagedEntry("it has no 'wx86' property (the entry point's name)");
    if (!hasName) throw DamagedEntry("it has no 'pinm' property (the plug-in's name)");
    return properties;
}

Cursor decodeCursor(ByteReader& in, int id) {
    Cursor cursor;
    cursor.id = id;
    cursor.width = int(in.u32("width"));
    cursor.height = int(in.u32("height"));
    cursor.hotSpotX = int(in.u32("hot spot"));
    cursor.hotSpotY = int(in.u32("hot spot"));
    // The size is checked before the pixels are taken, because their number is computed from it. A
    // width or height too large for int turns negative in the conversion and fails the lower
    // limit.
    if (cursor.width < 1 || cursor.width > kLargestCursor || cursor.height < 1 ||
        cursor.height > kLargestCursor)
        throw DamagedEntry("its size " + std::to_string(cursor.width) + " x " +
                           std::to_string(cursor.height) + " is not a cursor's");
    if (cursor.hotSpotX >= cursor.width || cursor.hotSpotY >= cursor.height)
        throw DamagedEntry("its hot spot lies outside it");
    for (unsigned char pixel : in.take(size_t(cursor.width) * size_t(cursor.height), "pixels")) {
        // Tested before the cast, with White taken as the highest CursorPixel value; a new value
        // above it would be refused here until this test is changed.
        if (pixel > static_cast<unsigned char>(CursorPixel::White))
            throw DamagedEntry("a pixel is neither black, white nor transparent");
        cursor.pixels.push_back(static_cast<CursorPixel>(pixel));
    }
    return cursor;
}

DialogTemplate decodeDialog(ByteReader& in, int id) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.title = in.text("title");
    dialog.width = int(in.u32("width"));
    dialog.height = int(in.u32("height"));
    dialog.fontName = in.text("font name");
    dialog.fontSize = int(in.u32("font size"));
    const uint32_t count = in.u32("item count");
    for (uint32_t index = 0; index < count; ++index) {
        DialogItem item;
        item.id = in.i32("item id");
        const uint32_t kind = in.u32("item kind");
        // An unknown kind is damage, unlike an unknown resource type, which decodeEntry passes
        // over.
        const auto known = itemKindFromCode(kind);
        if (!known)
            throw DamagedEntry("item " + std::to_string(item.id) + " has the unknown kind " +
                               std::to_string(kind));
        item.kind = *known;
        item.text = in.text("item text");
        // Positions may be negative, sizes may not.
        item.rect.left = in.i32("item position");
        item.rect.top = in.i32("item position");
        item.rect.width = nonNegative(in.i32("item size"), "an item's width");
        item.rect.height = nonNegative(in.i32("item size"), "an item's height");
        item.menuId = in.i32("item menu");
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

Menu decodeMenu(ByteReader& in, int id) {
    Menu menu;
    menu.id = id;
    menu.name = in.text("name");
    const uint32_t count = in.u32("entry count");
    for (uint32_t index = 0; index < count; ++index) {
        MenuEntry entry;
        entry.id = in.i32("entry id");
        entry.text = in.text("entry text");
        // Entries keep the order they have in the archive.
        menu.entries.push_back(std::move(entry));
    }
    return menu;
}

StringList decodeStringList(ByteReader& in, int id) {
    StringList list;
    list.id = id;
    const uint32_t count = in.u32("string count");
    for (uint32_t index = 0; index < count; ++index)
        list.strings.push_back(in.text("string"));
    return list;
}

std::vector<unsigned char> decodePicture(ByteReader& in) {
    auto bytes = in.take(in.remaining(), "picture");
    // The length is tested first because the comparison reads eight bytes. Only the signature is
    // checked here; the image itself is not decoded.
    if (bytes.size() < sizeof kPngSignature ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        throw DamagedEntry("it is not a PNG image");
    // Copies the bytes, so the picture does not depend on the archive's memory.
    return {bytes.begin(), bytes.end()};
}

void decodeEntry(const TocEntry& entry, ResourceSet& set, bool& hasProperties) {
    ByteReader in(entry.bytes);
    if (entry.type == kPropertyListType) {
        // A property list with another id is ignored without being decoded, so it does not count
        // towards hasProperties.
        if (entry.id != kPropertyListId) return;
        set.properties = decodeProperties(in);
        hasProperties = true;
    } else if (entry.type == kPictureType) {
        set.pictures[entry.id] = decodePicture(in);
    } else if (entry.type == kCursorType) {
        set.cursors[entry.id] = decodeCursor(in, entry.id);
    } else if (entry.type == kDialogType) {
        set.dialogs[entry.id] = decodeDialog(in, entry.id);
    } else if (entry.type == kMenuType) {
        set.menus[entry.id] = decodeMenu(in, entry.id);
    } else if (entry.type == kStringListType) {
        set.stringLists[entry.id] = decodeStringList(in, entry.id);
    } else {
        return; // a type this host has no use for
    }
    // Reached only after an entry was decoded, to check that its decoder used up all the bytes.
    // The early returns above skip it, as they read nothing.
    in.expectEnd();
}

} // namespace

ResourceSet decodeArchive(std::span<const unsigned char> archive, const std::string& file) {
    std::vector<TocEntry> entries;
    try {
        // A fault found here concerns the table as a whole, so the message names the section and
        // not an entry.
        entries = readTableOfContents(archive);
    } catch (const DamagedEntry& damage) {
        throw ModuleFileError(file, "damaged resource section: " + std::string(damage.what()));
    }

    ResourceSet set;
    bool hasProperties = false;
    for (const TocEntry& entry : entries) {
        try {
            decodeEntry(entry, set, hasProperties);
        } catch (const DamagedEntry& damage) {
            throw ModuleFileError(file, "damaged " + describe(entry) + ": " + damage.what());
        }
    }
    // Can only be decided after the loop, as the property list may stand anywhere in the table.
    if (!hasProperties)
        throw ModuleFileError(file, "not a module file: it has no property list " +
                                        std::to_string(kPropertyListId));
    return set;
}

} // namespace gw::resources
