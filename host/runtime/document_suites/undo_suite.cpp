// AI Undo Suite: what the module changes after this call undoes as one step.

#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

HostErr SetUndoText(const char* /*text*/) {
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    document->beginStep();
    return kNoErr;
}

constexpr AIUndoSuite kSuite = [] {
    AIUndoSuite s{};
    s.SetUndoText = guarded<SetUndoText>;
    return s;
}();

} // namespace

const AIUndoSuite& undoSuite() {
    return kSuite;
}

} // namespace gw::docsuites
