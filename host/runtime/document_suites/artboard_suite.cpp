// AI Artboard Suite: the current document's artboards, their bounds and ruler origins.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/document_suites/handle_registry.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

// A list is read when it is used, so it follows the document it was taken from.
struct ArtboardList {
    // Compared with the current document before it is used, never followed on its own.
    doc::Document* document = nullptr;
};

// Properties are a copy taken when they were asked for.
struct ArtboardProperties {
    // Later edits of the artboard do not show here, and the copy stays readable after another
    // document becomes current.
    doc::Artboard artboard;
};

// Lists and properties have separate registries, so each kind of handle is looked up and disposed
// of only among its own kind.
HandleRegistry<ArtboardList, ArtboardListHandle>& lists() {
    static HandleRegistry<ArtboardList, ArtboardListHandle> registry;
    return registry;
}

HandleRegistry<ArtboardProperties, ArtboardPropertiesHandle>& properties() {
    static HandleRegistry<ArtboardProperties, ArtboardPropertiesHandle> registry;
    return registry;
}

// The list's document, while it is still the current one.
doc::Document* listDocument(ArtboardListHandle handle) {
    ArtboardList* list = lists().find(handle);
    // Null for an unknown handle and for a list from a document that is no longer current. The
    // stored pointer is only compared here, so a list left over from a closed document does not
    // cause a read through it.
    return list && list->document == currentDocument() ? list->document : nullptr;
}

HostErr DisposeArtboardProperties(ArtboardPropertiesHandle props) {
    // A handle the registry does not accept is reported as a bad parameter.
    return properties().dispose(props) ? kNoErr : kBadParameterErr;
}

// Reads the copy alone and does not ask for a current document; GetRulerOrigin works the same way.
HostErr GetPosition(ArtboardPropertiesHandle props, RealRect* bounds) {
    ArtboardProperties* found = properties().find(props);
    if (!found || !bounds) return kBadParameterErr;
    *bounds = toSuite(found->artboard.bounds);
    return kNoErr;
}

// Each successful call creates another list object, which lives until ReleaseArtboardList.
HostErr GetArtboardList(ArtboardListHandle* list) {
    if (!list) return kBadParameterErr;
    *list = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *list = lists().create({document});
    return kNoErr;
}

HostErr ReleaseArtboardList(ArtboardListHandle list) {
    return lists().dispose(list) ? kNoErr : kBadParameterErr;
}

HostErr GetActive(ArtboardListHandle list, int32_t* index) {
    if (!index) return kBadParameterErr;
    // Having no document open also ends here as a bad parameter, not as kNoDocumentErr, because
    // listDocument gives null for both cases.
    doc::Document* document = listDocument(list);
    if (!document) return kBadParameterErr;
    *index = document->activeArtboard();
    return kNoErr;
}

// The list's document must be current at the time of this call, but not for later reads of the
// result. Each success creates a new properties object to be given back through
// DisposeArtboardProperties.
HostErr GetArtboardProperties(ArtboardListHandle list, int32_t index,
                              ArtboardPropertiesHandle* props) {
    if (!props) return kBadParameterErr;
    *props = nullptr;
    doc::Document* document = listDocument(list);
    // Indexes count from 0: with two artboards 0 and 1 are accepted, while 2 and -1 are refused
    // with the handle left null.
    if (!document || index < 0 || static_cast<std::size_t>(index) >= document->artboards().size())
        return kBadParameterErr;
    *props = properties().create({document->artboards()[static_cast<std::size_t>(index)]});
    return kNoErr;
}

HostErr GetRulerOrigin(ArtboardPropertiesHandle props, RealPoint* origin) {
    ArtboardProperties* found = properties().find(props);
    if (!found || !origin) return kBadParameterErr;
    *origin = toSuite(found->artboard.rulerOrigin);
    return kNoErr;
}

// Built at compile time, so the table is ready before any code runs that asks for it.
constexpr AIArtboardSuite kSuite = [] {
    AIArtboardSuite s{};
    s.DisposeArtboardProperties = guarded<DisposeArtboardProperties>;
    s.GetPosition = guarded<GetPosition>;
    s.GetArtboardList = guarded<GetArtboardList>;
    s.ReleaseArtboardList = guarded<ReleaseArtboardList>;
    s.GetActive = guarded<GetActive>;
    s.GetArtboardProperties = guarded<GetArtboardProperties>;
    s.GetRulerOrigin = guarded<GetRulerOrigin>;
    return s;
}();

} // namespace

const AIArtboardSuite& artboardSuite() {
    return kSuite;
}

} // namespace gw::docsuites
