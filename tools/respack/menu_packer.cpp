/*
 * Packs a menu as its name, the entry count, then an id and text for each entry. The first line
 * must be the name; every later line must be an entry.
 */
#include "tools/respack/byte_writer.h"
#include "tools/respack/packers.h"

#include <set>

namespace gw::respack {

// name "NAME", then one line per entry: entry ID "TEXT".
Payload packMenu(const SourceFile& source) {
    if (source.lines.empty()) source.fail("a menu needs a name line and at least one entry");
    ByteWriter out;
    {
        LineFields fields(source, source.lines.front());
        if (fields.word("'name'") != "name") fields.fail("a menu begins with its name line");
        // Goes straight into out, because the name precedes the count.
        out.text(fields.quoted("the menu's name"));
        fields.expectEnd();
    }
    // Held back until the count is known.
    ByteWriter entries;
    std::set<long> ids;
    for (size_t i = 1; i < source.lines.size(); ++i) {
        LineFields fields(source, source.lines[i]);
        if (fields.word("'entry'") != "entry") fields.fail("expected an 'entry' line");
        const long id = fields.integer("the entry's id", 1, 32767);
        // Refusing duplicates also keeps ids.size() equal to the number of entries, which is what
        // gets written as the count.
        if (!ids.insert(id).second)
            fields.fail("entry id " + std::to_string(id) + " is used twice");
        entries.i32(static_cast<int32_t>(id));
        entries.text(fields.quoted("the entry's text"));
        fields.expectEnd();
    }
    if (ids.empty()) source.fail("a menu needs at least one entry");
    out.u32(static_cast<uint32_t>(ids.size()));
    out.append(entries.bytes());
    return out.take();
}

} // namespace gw::respack
