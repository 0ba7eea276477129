/*
 * Turns the handles that the module passes in into model objects, and supplies the errors, ids and
 * log records that go with them. A suite function looks its handle up first and, on null, returns
 * refusal(), which works out the error from whether a document is current. Changes are made in the
 * model by the suites and then reported through logArtChange, which relies on the art having an id
 * by then.
 */
#include "host/runtime/document_suites/document_access.h"

#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/log.h"
#include "host/runtime/preference_store.h"
#include "host/runtime/unicode_string.h"

#include <cstdio>

namespace gw::docsuites {

doc::Art* livePath(ArtHandle art) {
    doc::Art* node = liveArt(art);
    return node && node->type() == doc::ArtType::Path ? node : nullptr;
}

// A layer handle is the pointer itself, not a key as for art, so it is given back only once the
// current document confirms that it contains that layer.
doc::Layer* liveLayer(LayerHandle layer) {
    doc::Document* document = currentDocument();
    auto* node = reinterpret_cast<doc::Layer*>(layer);
    return document && node && document->contains(node) ? node : nullptr;
}

doc::DocumentView* liveView(DocumentViewHandle view) {
    if (!view) return firstView();
    auto* wanted = reinterpret_cast<doc::DocumentView*>(view);
    return documentOf(*wanted) ? wanted : nullptr;
}

doc::DocumentView* firstView() {
    doc::Document* document = currentDocument();
    return document && !document->views().empty() ? document->views().front().get() : nullptr;
}

// Matches by address over the views of all open documents, so a view of a document that is not
// current is found too.
doc::Document* documentOf(const doc::DocumentView& view) {
    if (!Host::running()) return nullptr;
    for (auto& document : Host::current().workspace().documents())
        for (auto& candidate : document->views())
            if (candidate.get() == &view) return document.get();
    return nullptr;
}

// Nullopt and an empty string differ: a live string without text gives "", and the caller decides
// whether that is acceptable.
std::optional<std::string> liveString(UnicodeStringHandle string) {
    if (!Host::running()) return std::nullopt;
    auto& strings = Host::current().objects().unicodeStrings;
    auto it = strings.find(unicodeStringOf(string));
    if (!string || it == strings.end()) return std::nullopt;
    return QString::fromStdU16String(it->second->text).toStdString();
}

HostErr refusal() {
    return currentDocument() ? kBadParameterErr : kNoDocumentErr;
}

QString artId(const doc::Art& art) {
    return QString::fromStdString(art.svgId());
}

void giveArtAnId(doc::Document& document, doc::Art& art) {
    if (!art.svgId().empty()) return;
    // One counter for the session keeps the search short; the check keeps ids unique even in
    // a drawing that already uses the same names.
    static std::size_t next = 1;
    // The counter moves on even when an id is taken: if the drawing already has gw-art-1, the next
    // try is gw-art-2. It is shared by all documents, so numbers within one drawing may have gaps.
    for (;;) {
        const std::string id = "gw-art-" + std::to_string(next++);
        if (!document.findById(id)) {
            document.setSvgId(&art, id);
            return;
        }
    }
}

// The fixed keys are inserted last and replace any of the same name in details.
void logArtChange(const char* op, const doc::Art& art, QJsonObject details) {
    if (!ObservationLog::enabled()) return;
    details.insert("ev", "art");
    details.insert("op", op);
    details.insert("id", artId(art));
    details.insert("type", doc::artTypeName(art.type()));
    ObservationLog::record(details);
}

// The code returned is the same as for other bad arguments, so only the message and the record
// tell this cause apart.
HostErr refuseTooDeep(const doc::Art& parent) {
    const QString text =
        QStringLiteral("art may nest at most %1 levels deep in its layer").arg(doc::kMaxArtDepth);
    std::fprintf(stderr, "gaugewren-host: new art refused: %s\n", qPrintable(text));
    ObservationLog::record({{"ev", "art-refused"}, {"parent", artId(parent)}, {"text", text}});
    return kBadParameterErr;
}

// Needs a running host. A preference that is absent, not an integer, or not above zero falls back
// to the default: 5 is used as it is, 0 and -3 are not.
int selectionTolerancePixels() {
    Host& host = Host::current();
    const PreferenceValue* value = host.preferences().find("", "selectionTolerance");
    if (const int32_t* pixels = value ? std::get_if<int32_t>(value) : nullptr;
        pixels && *pixels > 0)
        return *pixels;
    return host.settings().selectionToleranceDefault;
}

// Only the topmost ancestor's flag counts, so a locked group further down doesn't make this true,
// nor does art whose root is not a layer group.
bool inLockedLayer(const doc::Art& art) {
    const doc::Art* node = &art;
    while (node->parent())
        node = node->parent();
    return node->isLayerGroup() && node->has(doc::attr::Locked);
}

bool artCreationFails(doc::ArtType type) {
    if (!Host::running()) return false;
    const FaultInjection& faults = Host::current().faults();
    return faults.artCreate || faults.artCreateTypes.contains(doc::artTypeName(type));
}

} // namespace gw::docsuites
