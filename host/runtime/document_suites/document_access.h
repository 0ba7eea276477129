#pragma once
// How the document suites reach the model: the current document, and handles checked against
// it so that a stale or foreign handle is refused with an error instead of being followed.

#include "host/document/document.h"
#include "host/runtime/host.h"
#include "hostapi/types.h"

#include <QJsonObject>

#include <cstdint>
#include <optional>
#include <string>

namespace gw::docsuites {

inline doc::Document* currentDocument() {
    return Host::running() ? Host::current().workspace().current() : nullptr;
}

// Null when there is no current document or the handle is not live in it.
inline const doc::NodeEntry* liveNode(ArtHandle art) {
    doc::Document* document = currentDocument();
    return document ? document->liveNode(reinterpret_cast<std::uintptr_t>(art)) : nullptr;
}
inline doc::Art* liveArt(ArtHandle art) {
    const doc::NodeEntry* node = liveNode(art);
    return node ? node->art : nullptr;
}
doc::Art* livePath(ArtHandle art); // a live art of type path
doc::Layer* liveLayer(LayerHandle layer);
// A view of any open document; a null handle stands for view 0 of the current document.
doc::DocumentView* liveView(DocumentViewHandle view);
doc::DocumentView* firstView();                           // view 0 of the current document, or null
doc::Document* documentOf(const doc::DocumentView& view); // the open document showing it

// Art handles are node keys, so a handle is checked without following it.
inline ArtHandle handleOf(const doc::Art* art) {
    return art ? reinterpret_cast<ArtHandle>(static_cast<std::uintptr_t>(art->key())) : nullptr;
}
inline LayerHandle handleOf(const doc::Layer* layer) {
    return reinterpret_cast<LayerHandle>(const_cast<doc::Layer*>(layer));
}
inline DocumentViewHandle handleOf(const doc::DocumentView* view) {
    return reinterpret_cast<DocumentViewHandle>(const_cast<doc::DocumentView*>(view));
}

// A name the module passes as a host Unicode string, as UTF-8; null for a string that was
// never made or is already disposed of.
std::optional<std::string> liveString(UnicodeStringHandle string);

// The error for a handle that did not check out: no document at all, or a bad handle.
HostErr refusal();

// The id a log record names art by: its SVG id; art the module made is given one when created.
QString artId(const doc::Art& art);
void giveArtAnId(doc::Document& document, doc::Art& art);

// {"ev":"art","op":op,"id":..,"type":..} plus details, for changes the module makes.
void logArtChange(const char* op, const doc::Art& art, QJsonObject details = {});

// The error for new art that would nest deeper than the document allows; logs
// {"ev":"art-refused","parent":..,"text":..} and says so on stderr.
HostErr refuseTooDeep(const doc::Art& parent);

// The host's integer preference "selectionTolerance" (screen pixels), or its default.
int selectionTolerancePixels();

// New art refused because its layer is locked.
constexpr HostErr kLockedLayerErr = FourCharCode('L', 'O', 'C', 'K');

// True when art sits in a layer that is not editable: nothing may be added next to it.
bool inLockedLayer(const doc::Art& art);

// The injected art-creation failure, for the module's failure paths.
bool artCreationFails(doc::ArtType type);

} // namespace gw::docsuites
