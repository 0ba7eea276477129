// AI Text Frame Suite: point text the module makes, and the kinds, paths and text of frames.

#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/document_suites/text_engine_objects.h"
#include "host/runtime/host.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

// Null has two meanings here: the handle names no live art, or it names art that is not a text
// frame. Callers that must report which one ask liveArt again.
doc::Art* liveFrame(ArtHandle handle) {
    doc::Art* art = liveArt(handle);
    return art && art->type() == doc::ArtType::TextFrame ? art : nullptr;
}

// The new frame is placed relative to prep, as paintOrder says. *frame is nulled before the other
// checks, so after any later error the caller holds no stale handle.
HostErr NewPointText(int16_t paintOrder, ArtHandle prep, int32_t orientation, float x, float y,
                     ArtHandle* frame) {
    if (!frame) return kBadParameterErr;
    *frame = nullptr;
    doc::Document* document = currentDocument();
    doc::Art* reference = liveArt(prep);
    if (!reference) return refusal();
    if (inLockedLayer(*reference)) return kLockedLayerErr;
    if (orientation != 0 && orientation != 1) return kBadParameterErr;
    if (!doc::representable(x) || !doc::representable(y)) return kBadParameterErr;
    // Tested after the arguments, so a bad argument still reports its own error while a fault is
    // set, and before creation, so an injected failure adds no art.
    if (artCreationFails(doc::ArtType::TextFrame)) return kInjectedFaultErr;
    doc::Art* art =
        document->createTextFrame(doc::TextKind::Point, static_cast<doc::Placement>(paintOrder),
                                  reference, {x, y}, orientation);
    // A null result does not say why creation failed, so the nesting depth is asked about
    // afterwards to give that case its own error; other failures become kBadParameterErr.
    if (!art && document->nestsTooDeep(static_cast<doc::Placement>(paintOrder), reference))
        return refuseTooDeep(*reference);
    if (!art) return kBadParameterErr;
    giveArtAnId(*document, *art);
    logArtChange("create", *art,
                 {{"parent", artId(*reference)}, {"order", paintOrder}, {"x", x}, {"y", y}});
    *frame = handleOf(art);
    return kNoErr;
}

HostErr GetType(ArtHandle handle, int32_t* type) {
    if (!type) return kBadParameterErr;
    doc::Art* frame = liveFrame(handle);
    // Live art of another type is a bad parameter; a handle without live art gets refusal().
    if (!frame) return liveArt(handle) ? kBadParameterErr : refusal();
    *type = static_cast<int32_t>(frame->text().kind);
    return kNoErr;
}

// Point text owns no path: asking for one is an error and the path comes back null.
HostErr GetPathObject(ArtHandle handle, ArtHandle* path) {
    if (!path) return kBadParameterErr;
    *path = nullptr;
    doc::Art* frame = liveFrame(handle);
    if (!frame) return liveArt(handle) ? kBadParameterErr : refusal();
    if (!frame->framePath()) return kBadParameterErr;
    *path = handleOf(frame->framePath());
    return kNoErr;
}

HostErr GetTextRange(ArtHandle handle, TextRangeRef* range) {
    if (!range) return kBadParameterErr;
    *range = nullptr;
    doc::Art* frame = liveFrame(handle);
    if (!frame) return liveArt(handle) ? kBadParameterErr : refusal();
    // The range starts with one reference that belongs to the caller and is counted in the ledger.
    // Each call makes a new one, so two calls on the same frame need two releases.
    doc::Document* document = currentDocument();
    *range = newReference(textRangeObjects(), {document, document->textRange(frame)});
    return kNoErr;
}

constexpr AITextFrameSuite kSuite = [] {
    AITextFrameSuite s{};
    s.NewPointText = guarded<NewPointText>;
    s.GetType = guarded<GetType>;
    s.GetPathObject = guarded<GetPathObject>;
    s.GetTextRange = guarded<GetTextRange>;
    return s;
}();

} // namespace

const AITextFrameSuite& textFrameSuite() {
    return kSuite;
}

} // namespace gw::docsuites
