// AI Path Style Suite: the paint of paths and the style new paths get.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

// Both GetPathStyle and SetPathStyle use this test, so what can be read can also be written. Other
// live art, such as a group, gets kBadParameterErr.
bool hasPaint(const doc::Art& art) {
    return art.type() == doc::ArtType::Path || art.type() == doc::ArtType::CompoundPath ||
           art.type() == doc::ArtType::TextFrame;
}

HostErr GetPathStyle(ArtHandle handle, PathStyle* style) {
    if (!style) return kBadParameterErr;
    doc::Art* art = liveArt(handle);
    // refusal() is for a handle that did not check out; live art of the wrong type is reported
    // separately by the next check.
    if (!art) return refusal();
    if (!hasPaint(*art)) return kBadParameterErr;
    *style = toSuite(art->style());
    return kNoErr;
}

HostErr SetPathStyle(ArtHandle handle, const PathStyle* style) {
    if (!style) return kBadParameterErr;
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    if (!hasPaint(*art)) return kBadParameterErr;
    // The document makes the change, not the art itself. It is present at this point because
    // liveArt found the art in it.
    currentDocument()->setStyle(art, toModel(*style));
    return kNoErr;
}

// This reads the document's stored style, not that of any object, so no art handle is needed.
HostErr GetCurrentPathStyle(PathStyle* style) {
    if (!style) return kBadParameterErr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *style = toSuite(document->resources().currentPathStyle);
    return kNoErr;
}

constexpr AIPathStyleSuite kSuite = [] {
    AIPathStyleSuite s{};
    s.GetPathStyle = guarded<GetPathStyle>;
    s.SetPathStyle = guarded<SetPathStyle>;
    s.GetCurrentPathStyle = guarded<GetCurrentPathStyle>;
    return s;
}();

} // namespace

const AIPathStyleSuite& pathStyleSuite() {
    return kSuite;
}

} // namespace gw::docsuites
