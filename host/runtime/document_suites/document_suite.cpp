// AI Document Suite: the current document's ruler units, area and text resources.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/document_suites/text_engine_objects.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

// units is written only on success, so after an error the caller's variable still holds whatever
// it held before; GetDocumentTextResources, by contrast, clears its output first.
HostErr GetDocumentRulerUnits(int16_t* units) {
    if (!units) return kBadParameterErr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *units = static_cast<int16_t>(document->rulerUnits());
    return kNoErr;
}

// With no current document the call returns kNoDocumentErr and leaves the caller's rectangle as it
// was.
HostErr GetDocumentMaxArtboardBounds(RealRect* bounds) {
    if (!bounds) return kBadParameterErr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *bounds = toSuite(document->documentRect());
    return kNoErr;
}

// The output is nulled before the document check, so a failed call cannot leave an old reference
// behind. On success the new object starts with a count of 1 and is entered in the ledger, and the
// module owes one release for it. The object keeps a plain document pointer.
HostErr GetDocumentTextResources(TextResourcesRef* resources) {
    if (!resources) return kBadParameterErr;
    *resources = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *resources = newReference(textResourcesObjects(), {document});
    return kNoErr;
}

constexpr AIDocumentSuite kDocumentSuite = [] {
    AIDocumentSuite s{};
    s.GetDocumentRulerUnits = guarded<GetDocumentRulerUnits>;
    s.GetDocumentMaxArtboardBounds = guarded<GetDocumentMaxArtboardBounds>;
    s.GetDocumentTextResources = guarded<GetDocumentTextResources>;
    return s;
}();

} // namespace

const AIDocumentSuite& documentSuite() {
    return kDocumentSuite;
}

} // namespace gw::docsuites
