// Offers the document suites to modules.

#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/suite_registry.h"

namespace gw {

// Each line ties a suite name and version to one table, and these three have to change together: a
// module that asks for that name and version calls through the layout it expects. The registry
// receives the tables' addresses, not copies made here, so they must stay valid for as long as
// modules use them.
void registerDocumentSuites(SuiteRegistry& registry) {
    using namespace docsuites;
    registry.add(kAIArtSuite, kAIArtSuiteVersion, &artSuite());
    registry.add(kAIArtSetSuite, kAIArtSetSuiteVersion, &artSetSuite());
    registry.add(kAILayerSuite, kAILayerSuiteVersion, &layerSuite());
    registry.add(kAIPathSuite, kAIPathSuiteVersion, &pathSuite());
    registry.add(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &pathStyleSuite());
    registry.add(kAIDocumentSuite, kAIDocumentSuiteVersion, &documentSuite());
    registry.add(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &documentViewSuite());
    registry.add(kAIHitTestSuite, kAIHitTestSuiteVersion, &hitTestSuite());
    registry.add(kAICursorSnapSuite, kAICursorSnapSuiteVersion, &cursorSnapSuite());
    registry.add(kAITextFrameSuite, kAITextFrameSuiteVersion, &textFrameSuite());
    registry.add(kAIUndoSuite, kAIUndoSuiteVersion, &undoSuite());
    registry.add(kAIArtStyleSuite, kAIArtStyleSuiteVersion, &artStyleSuite());
    registry.add(kAIArtboardSuite, kAIArtboardSuiteVersion, &artboardSuite());
    registry.add(kAIPluginGroupSuite, kAIPluginGroupSuiteVersion, &pluginGroupSuite());
    registry.add(kAITransformArtSuite, kAITransformArtSuiteVersion, &transformArtSuite());
    // The text engine's suites are offered the same way as the others. Their functions work on
    // counted references, whereas the art and layer suites use handles checked against the current
    // document.
    registry.add(kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion,
                 &documentTextResourcesSuite());
    registry.add(kATECharStyleSuite, kATECharStyleSuiteVersion, &charStyleSuite());
    registry.add(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, &charFeaturesSuite());
    registry.add(kATETextRangeSuite, kATETextRangeSuiteVersion, &textRangeSuite());
}

} // namespace gw
