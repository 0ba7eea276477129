/*
 * Publishes the runtime's built-in suites in one registry, pairing each suite's name and version
 * with the function table that implements it. The basic suite is not among them: modules receive
 * it with every message and use it to acquire the ones registered here.
 */
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/suite_registry.h"

namespace gw {

// The registry is given addresses of namespace-scope constants, which last for the whole run, so
// nothing here has to be freed.
void registerCoreSuites(SuiteRegistry& registry) {
    using namespace core;
    registry.add(kSPBlocksSuite, kSPBlocksSuiteVersion, &kBlocksTable);
    registry.add(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kPreferenceTable);
    registry.add(kAIRuntimeSuite, kAIRuntimeSuiteVersion, &kRuntimeTable);
    registry.add(kAIUserSuite, kAIUserSuiteVersion, &kUserTable);
    registry.add(kAIRealMathSuite, kAIRealMathSuiteVersion, &kRealMathTable);
    registry.add(kAIRealBezierSuite, kAIRealBezierSuiteVersion, &kRealBezierTable);
    registry.add(kAIToolSuite, kAIToolSuiteVersion, &kToolTable);
    registry.add(kAITimerSuite, kAITimerSuiteVersion, &kTimerTable);
    registry.add(kAINotifierSuite, kAINotifierSuiteVersion, &kNotifierTable);
    registry.add(kAIAnnotatorSuite, kAIAnnotatorSuiteVersion, &kAnnotatorTable);
    registry.add(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &kDocumentListTable);
    registry.add(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &kUnicodeStringTable);
    registry.add(kADMBasicSuite, kADMBasicSuiteVersion, &kADMBasicTable);
    registry.add(kADMTrackerSuite, kADMTrackerSuiteVersion, &kTrackerTable);
}

} // namespace gw
