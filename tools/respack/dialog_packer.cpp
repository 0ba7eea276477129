/*
 * Packs a dialog description: title, size, font, item count, then the items. packDialog reads the
 * lines in order and hands each item line to packItem, which appends to a shared writer and
 * records the id in a shared set. That set also tells whether an item has been seen yet and how
 * many there are. The header lines may come in any order among themselves, but before the first
 * item.
 */
#include "tools/respack/byte_writer.h"
#include "tools/respack/packers.h"

#include <optional>
#include <set>

namespace gw::respack {
namespace {

constexpr long kLargestUnit = 10000; // dialog units, far beyond any screen

// An empty optional means that the line has not been seen. This serves both to refuse a second one
// and to find a missing one at the end.
struct DialogHeader {
    std::optional<std::string> title;
    std::optional<std::pair<long, long>> size;
    std::optional<std::pair<std::string, long>> font;
};

// Reads what follows the word 'item'. The fields are consumed from left to right, so the order of
// the calls is the order in the source line.
void packItem(LineFields& fields, std::set<long>& ids, ByteWriter& items) {
    const long id = fields.integer("the item's id", 1, 32767);
    // insert reports false in second when the id is already in the set.
    if (!ids.insert(id).second) fields.fail("item id " + std::to_string(id) + " is used twice");
    const std::string kindWord = fields.word("the item's kind");
    const auto kind = resources::itemKindFromName(kindWord);
    if (!kind) {
        std::string known;
        // Built from the table of names, so a new kind appears in the message by itself.
        for (const auto& entry : resources::kItemKindNames)
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        fields.fail("unknown item kind '" + kindWord + "' (known kinds: " + known + ")");
    }
    const std::string text = fields.quoted("the item's text");
    // The edges may be negative; width and height may be zero but not less.
    const long left = fields.integer("the item's left edge", -kLargestUnit, kLargestUnit);
    const long top = fields.integer("the item's top edge", -kLargestUnit, kLargestUnit);
    const long width = fields.integer("the item's width", 0, kLargestUnit);
    const long height = fields.integer("the item's height", 0, kLargestUnit);
    // Zero stands for no menu and cannot clash with a real one, since a given id must be at least
    // 1.
    long menu = 0;
    if (!fields.atEnd()) {
        if (fields.word("'menu'") != "menu") fields.fail("only 'menu ID' may follow the position");
        menu = fields.integer("the menu id", 1, 32767);
    }
    fields.expectEnd();
    if (*kind == resources::ItemKind::Popup && menu == 0)
        fields.fail("a popup needs 'menu ID' after its position");
    if (*kind != resources::ItemKind::Popup && menu != 0) fields.fail("only a popup takes a menu");

    items.i32(static_cast<int32_t>(id));
    items.u32(static_cast<uint32_t>(*kind));
    items.text(text);
    for (long value : {left, top, width, height})
        items.i32(static_cast<int32_t>(value));
    // Written for every item, as 0 when it is not a popup, so all items have the same fields.
    items.i32(static_cast<int32_t>(menu));
}

} // namespace

// title "TEXT" / size WIDTH HEIGHT / font "NAME" POINTS, then one line per item:
// item ID KIND "TEXT" LEFT TOP WIDTH HEIGHT [menu ID], all in dialog units.
Payload packDialog(const SourceFile& source) {
    DialogHeader header;
    // Kept apart because the item count goes in front of the items and is known only at the end.
    ByteWriter items;
    std::set<long> ids;
    for (const SourceLine& line : source.lines) {
        LineFields fields(source, line);
        const std::string keyword = fields.word("a keyword");
        if (keyword == "item") {
            packItem(fields, ids, items);
            // packItem has already checked that the line ends, so the shared check below is
            // skipped.
            continue;
        }
        if (!ids.empty()) fields.fail("'" + keyword + "' must come before the first item");
        // A repeated keyword fails its own test here and falls through to the 'given twice'
        // branch, which must therefore stay below these three.
        if (keyword == "title" && !header.title) {
            header.title = fields.quoted("the dialog's title");
        } else if (keyword == "size" && !header.size) {
            const long width = fields.integer("the dialog's width", 1, kLargestUnit);
            header.size = {width, fields.integer("the dialog's height", 1, kLargestUnit)};
        } else if (keyword == "font" && !header.font) {
            std::string name = fields.quoted("the font's name");
            header.font = {name, fields.integer("the font's size in points", 1, 144)};
        } else if (keyword == "title" || keyword == "size" || keyword == "font") {
            fields.fail("'" + keyword + "' is given twice");
        } else {
            fields.fail("unknown keyword '" + keyword + "' (expected title, size, font or item)");
        }
        fields.expectEnd();
    }
    if (!header.title) source.fail("the dialog has no 'title' line");
    if (!header.size) source.fail("the dialog has no 'size' line");
    if (!header.font) source.fail("the dialog has no 'font' line");
    if (ids.empty()) source.fail("the dialog has no items");

    ByteWriter out;
    out.text(*header.title);
    out.u32(static_cast<uint32_t>(header.size->first));
    out.u32(static_cast<uint32_t>(header.size->second));
    out.text(header.font->first);
    out.u32(static_cast<uint32_t>(header.font->second));
    // Equals the number of items, because each adds one id and a duplicate is an error.
    out.u32(static_cast<uint32_t>(ids.size()));
    out.append(items.bytes());
    return out.take();
}

} // namespace gw::respack
