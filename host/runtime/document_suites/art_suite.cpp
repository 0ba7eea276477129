// AI Art Suite: the art tree as the module walks and grows it. The host's sibling order runs
// from the frontmost child down.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

// The arguments are checked before createArt runs, so a refusal by any of these checks leaves the
// document as it was and newArt null.
HostErr NewArt(int16_t type, int16_t paintOrder, ArtHandle prep, ArtHandle* newArt) {
    if (!newArt) return kBadParameterErr;
    *newArt = nullptr;
    // Used below without a null test of its own: liveArt gives null when there is no current
    // document, so a live reference proves that document is set.
    doc::Document* document = currentDocument();
    doc::Art* reference = liveArt(prep);
    if (!reference) return refusal();
    if (inLockedLayer(*reference)) return kLockedLayerErr;
    if (artCreationFails(static_cast<doc::ArtType>(type))) return kInjectedFaultErr;
    doc::Art* art = document->createArt(static_cast<doc::ArtType>(type),
                                        static_cast<doc::Placement>(paintOrder), reference);
    // A null from createArt doesn't say why. Depth is asked about afterwards so that this one
    // cause gets logged; the module receives kBadParameterErr either way.
    if (!art && document->nestsTooDeep(static_cast<doc::Placement>(paintOrder), reference))
        return refuseTooDeep(*reference);
    if (!art) return kBadParameterErr;
    // The id has to come before the log record, which names the art by it; in the other order art
    // without an id would be logged with an empty one.
    giveArtAnId(*document, *art);
    logArtChange("create", *art, {{"parent", artId(*reference)}, {"order", paintOrder}});
    *newArt = handleOf(art);
    return kNoErr;
}

HostErr DisposeArt(ArtHandle handle) {
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    if (!currentDocument()->removeArt(art)) return kBadParameterErr;
    // Removed art stays readable: undo keeps it.
    logArtChange("remove", *art);
    return kNoErr;
}

// Hands out the layer's own group, not the first object inside it. A walk goes down from there
// with GetArtFirstChild, then along with GetArtSibling until that gives null.
HostErr GetFirstArtOfLayer(LayerHandle handle, ArtHandle* art) {
    if (!art) return kBadParameterErr;
    *art = nullptr;
    doc::Layer* layer = liveLayer(handle);
    if (!layer) return refusal();
    *art = handleOf(layer->group());
    return kNoErr;
}

HostErr GetArtType(ArtHandle handle, int16_t* type) {
    if (!type) return kBadParameterErr;
    // The node entry already holds the type, so the art object itself is not asked for.
    const doc::NodeEntry* node = liveNode(handle);
    if (!node) return refusal();
    *type = static_cast<int16_t>(node->type);
    return kNoErr;
}

// Bits outside whichAttr come back as 0 whether or not they are set: attributes 0b0011 asked with
// 0b0110 give 0b0010.
HostErr GetArtUserAttr(ArtHandle handle, int32_t whichAttr, int32_t* attr) {
    if (!attr) return kBadParameterErr;
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    *attr = static_cast<int32_t>(art->attributes() & static_cast<uint32_t>(whichAttr));
    return kNoErr;
}

HostErr SetArtUserAttr(ArtHandle handle, int32_t whichAttr, int32_t attr) {
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    currentDocument()->setAttributes(art, static_cast<uint32_t>(whichAttr),
                                     static_cast<uint32_t>(attr));
    return kNoErr;
}

// Null together with kNoErr means that the art has no parent. A bad handle also leaves null but
// returns an error, so callers must look at the code to tell the two apart; the child and sibling
// calls work the same way.
HostErr GetArtParent(ArtHandle handle, ArtHandle* parent) {
    if (!parent) return kBadParameterErr;
    *parent = nullptr;
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    *parent = handleOf(art->parent());
    return kNoErr;
}

HostErr GetArtFirstChild(ArtHandle handle, ArtHandle* child) {
    if (!child) return kBadParameterErr;
    *child = nullptr;
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    *child = handleOf(art->topmostChild());
    return kNoErr;
}

HostErr GetArtSibling(ArtHandle handle, ArtHandle* sibling) {
    if (!sibling) return kBadParameterErr;
    *sibling = nullptr;
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    *sibling = handleOf(art->nextBelow());
    return kNoErr;
}

// Empty art (a group with nothing in it, a path without anchors) has an empty rectangle at the
// origin, as a host reports it.
HostErr GetArtBounds(ArtHandle handle, RealRect* bounds) {
    if (!bounds) return kBadParameterErr;
    // Unlike the handle results above, bounds is not cleared first, so after an error it still
    // holds what the caller had in it.
    const doc::NodeEntry* node = liveNode(handle);
    if (!node) return refusal();
    *bounds = toSuite(currentDocument()->bounds(*node).value_or(doc::ArtRect{}));
    return kNoErr;
}

HostErr GetArtName(ArtHandle handle, char* buffer, int32_t size) {
    // At least one byte is needed because the terminator is written before the handle is checked;
    // a bad handle thus leaves an empty string. The size includes that terminator, so 4 bytes hold
    // at most 3 characters.
    if (!buffer || size <= 0) return kBadParameterErr;
    buffer[0] = '\0';
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    utf8ToLatin1(art->name(), buffer, size);
    return kNoErr;
}

HostErr SetArtName(ArtHandle handle, UnicodeStringHandle name) {
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    // A string that is not live is refused before the name is touched, while a live but empty one
    // passes and sets an empty name.
    const auto text = liveString(name);
    if (!text) return kBadParameterErr;
    currentDocument()->setName(art, *text);
    logArtChange("name", *art, {{"name", QString::fromStdString(*text)}});
    return kNoErr;
}

// Built at compile time, so the table is ready before any static initialiser runs. Each function
// goes in through guarded, and a new one must be assigned here too for the module to reach it.
constexpr AIArtSuite kSuite = [] {
    AIArtSuite s{};
    s.NewArt = guarded<NewArt>;
    s.DisposeArt = guarded<DisposeArt>;
    s.GetFirstArtOfLayer = guarded<GetFirstArtOfLayer>;
    s.GetArtType = guarded<GetArtType>;
    s.GetArtUserAttr = guarded<GetArtUserAttr>;
    s.SetArtUserAttr = guarded<SetArtUserAttr>;
    s.GetArtParent = guarded<GetArtParent>;
    s.GetArtFirstChild = guarded<GetArtFirstChild>;
    s.GetArtSibling = guarded<GetArtSibling>;
    s.GetArtBounds = guarded<GetArtBounds>;
    s.GetArtName = guarded<GetArtName>;
    s.SetArtName = guarded<SetArtName>;
    return s;
}();

} // namespace

const AIArtSuite& artSuite() {
    return kSuite;
}

} // namespace gw::docsuites
