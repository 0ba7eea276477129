// AI Layer Suite: the current document's layers by handle and by title.

#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

// A null current layer would come back as a null handle with kNoErr, so the caller should check
// the handle as well as the error.
HostErr GetCurrentLayer(LayerHandle* layer) {
    if (!layer) return kBadParameterErr;
    *layer = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *layer = handleOf(document->currentLayer());
    return kNoErr;
}

HostErr SetCurrentLayer(LayerHandle handle) {
    doc::Layer* layer = liveLayer(handle);
    if (!layer) return refusal();
    // currentDocument() needs no null check here: liveLayer has just found the layer, which takes
    // a current document. The other setters in this suite rely on the same order.
    currentDocument()->setCurrentLayer(layer);
    return kNoErr;
}

// prep matters only for placements relative to another layer. AboveAll and BelowAll work with a
// null prep, and a prep that is not live is then treated as null instead of being refused.
HostErr InsertLayer(LayerHandle prep, int16_t paintOrder, LayerHandle* layer) {
    if (!layer) return kBadParameterErr;
    *layer = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    const auto placement = static_cast<doc::Placement>(paintOrder);
    // Any paintOrder other than these two counts as relative, including a number that names no
    // placement, so it cannot go on without a live prep.
    const bool needsReference =
        placement != doc::Placement::AboveAll && placement != doc::Placement::BelowAll;
    doc::Layer* reference = liveLayer(prep);
    if (needsReference && !reference) return kBadParameterErr;
    doc::Layer* inserted = document->insertLayer(reference, placement);
    // insertLayer can still turn the request down by returning null; the output then stays null
    // and the caller gets kBadParameterErr.
    if (!inserted) return kBadParameterErr;
    *layer = handleOf(inserted);
    return kNoErr;
}

// The layer is checked before the title, so when both are bad the caller sees the layer's error.
// An empty but live string passes this check, since only a missing string is refused.
HostErr SetLayerTitle(LayerHandle handle, UnicodeStringHandle title) {
    doc::Layer* layer = liveLayer(handle);
    if (!layer) return refusal();
    const auto text = liveString(title);
    if (!text) return kBadParameterErr;
    currentDocument()->setLayerTitle(layer, *text);
    return kNoErr;
}

HostErr GetLayerVisible(LayerHandle handle, int32_t* visible) {
    if (!visible) return kBadParameterErr;
    doc::Layer* layer = liveLayer(handle);
    if (!layer) return refusal();
    *visible = layer->visible() ? 1 : 0;
    return kNoErr;
}

// Any non-zero value shows the layer, and GetLayerVisible reports it as exactly 1, so compare the
// two as flags and not as numbers.
HostErr SetLayerVisible(LayerHandle handle, int32_t visible) {
    doc::Layer* layer = liveLayer(handle);
    if (!layer) return refusal();
    currentDocument()->setLayerVisible(layer, visible != 0);
    return kNoErr;
}

HostErr GetLayerEditable(LayerHandle handle, int32_t* editable) {
    if (!editable) return kBadParameterErr;
    doc::Layer* layer = liveLayer(handle);
    if (!layer) return refusal();
    *editable = layer->editable() ? 1 : 0;
    return kNoErr;
}

// Like visibility, this takes any non-zero value as true. Art in a layer that is not editable
// makes inLockedLayer true, so switching this off affects where new art may be added.
HostErr SetLayerEditable(LayerHandle handle, int32_t editable) {
    doc::Layer* layer = liveLayer(handle);
    if (!layer) return refusal();
    currentDocument()->setLayerEditable(layer, editable != 0);
    return kNoErr;
}

// No layer of that title is not an error: the layer comes back null.
HostErr GetLayerByTitle(LayerHandle* layer, UnicodeStringHandle title) {
    if (!layer) return kBadParameterErr;
    *layer = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    const auto text = liveString(title);
    // Only a title string that was never made or is already disposed of is an error here. A usable
    // title that matches no layer goes on to handleOf, which turns the null layer into a null
    // handle.
    if (!text) return kBadParameterErr;
    *layer = handleOf(document->layerByTitle(*text));
    return kNoErr;
}

// The table starts value-initialised, so an entry that is not assigned below does not hold a stray
// address.
constexpr AILayerSuite kSuite = [] {
    AILayerSuite s{};
    s.GetCurrentLayer = guarded<GetCurrentLayer>;
    s.SetCurrentLayer = guarded<SetCurrentLayer>;
    s.InsertLayer = guarded<InsertLayer>;
    s.SetLayerTitle = guarded<SetLayerTitle>;
    s.GetLayerVisible = guarded<GetLayerVisible>;
    s.SetLayerVisible = guarded<SetLayerVisible>;
    s.GetLayerEditable = guarded<GetLayerEditable>;
    s.SetLayerEditable = guarded<SetLayerEditable>;
    s.GetLayerByTitle = guarded<GetLayerByTitle>;
    return s;
}();

} // namespace

const AILayerSuite& layerSuite() {
    return kSuite;
}

} // namespace gw::docsuites
