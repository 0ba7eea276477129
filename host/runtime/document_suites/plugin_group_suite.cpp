// AI Plugin Group Suite: the ordinary art that shows a plug-in art object.

#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

HostErr GetPluginArtResultArt(ArtHandle handle, ArtHandle* resultGroup) {
    if (!resultGroup) return kBadParameterErr;
    *resultGroup = nullptr;
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    if (!art->resultGroup()) return kBadParameterErr;
    *resultGroup = handleOf(art->resultGroup());
    return kNoErr;
}

constexpr AIPluginGroupSuite kSuite = [] {
    AIPluginGroupSuite s{};
    s.GetPluginArtResultArt = guarded<GetPluginArtResultArt>;
    return s;
}();

} // namespace

const AIPluginGroupSuite& pluginGroupSuite() {
    return kSuite;
}

} // namespace gw::docsuites
