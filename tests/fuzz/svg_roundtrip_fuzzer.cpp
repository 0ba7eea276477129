// What imports also exports, and the exported file imports again to the same drawing: the same
// art tree, as the document dump shows it.
#include "host/session/document_dump.h"
#include "host/svg/svg_export.h"
#include "host/svg/svg_import.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Imports the input, exports it, imports the export and compares the two documents as indented
// JSON text. Input that is no drawing is passed over, while an export that fails to import, or
// that gives a different dump, aborts so that the fuzzer keeps the input. Only differences that
// the dump shows can be found.
QByteArray dumped(const gw::doc::Document& document) {
    return QJsonDocument(gw::session::dumpDocument(document)).toJson(QJsonDocument::Indented);
}

// Both texts go to stderr before the abort, as the input alone doesn't show where the drawings
// part.
[[noreturn]] void fail(const std::string& what, const QByteArray& first, const QByteArray& second) {
    std::fprintf(stderr, "%s\n--- first:\n%s\n--- second:\n%s\n", what.c_str(), first.constData(),
                 second.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto original =
        gw::svg::importSvg({reinterpret_cast<const char*>(data), size}, "fuzz.svg");
    if (!original) return 0;
    const std::string exported = gw::svg::exportSvg(*original.document);
    const auto reread = gw::svg::importSvg(exported, "exported.svg");
    if (!reread) fail("the export does not import: " + reread.error->text(), exported.c_str(), "");
    const QByteArray before = dumped(*original.document), after = dumped(*reread.document);
    if (before != after) fail("the export reads back as another drawing", before, after);
    return 0;
}
