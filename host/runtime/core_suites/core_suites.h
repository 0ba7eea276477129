#pragma once
// The suites the runtime itself offers; registerCoreSuites (suite_registry.h) adds them all.

#include "hostapi/hostapi.h"

namespace gw::core {

// The basic suite that comes with every message.
const SPBasicSuite* basicSuite();

extern const SPBlocksSuite kBlocksTable;
extern const AIPreferenceSuite kPreferenceTable;
extern const AIRuntimeSuite kRuntimeTable;
extern const AIUserSuite kUserTable;
extern const AIRealMathSuite kRealMathTable;
extern const AIRealBezierSuite kRealBezierTable;
extern const AIToolSuite kToolTable;
extern const AITimerSuite kTimerTable;
extern const AINotifierSuite kNotifierTable;
extern const AIAnnotatorSuite kAnnotatorTable;
extern const AIDocumentListSuite kDocumentListTable;
extern const AIUnicodeStringSuite kUnicodeStringTable;
extern const ADMBasicSuite kADMBasicTable;
extern const ADMTrackerSuite kTrackerTable;

} // namespace gw::core
