// Every suite the module acquires: the host catalog's rows in its order. Suites no code of the
// module calls still get acquired, into idle slots, so the table is walked whole.
#include "shell/suite_table.h"

#include "shell/suites.h"

// These definitions match the declarations in suites.h and start out null. AcquireSuites fills
// them through the addresses held in suite_table, and ReleaseSuites sets each one back to null
// once its suite is released. A new suite needs a declaration there, a definition here and a row
// in named_suites.
const SPBlocksSuite* sBlocks = nullptr;
const SPAccessSuite* sAccess = nullptr;
const AIPluginSuite* sPlugin = nullptr;
const AIPluginGroupSuite* sPluginGroup = nullptr;
const AIMdMemorySuite* sMdMemory = nullptr;
const AIRealMathSuite* sMath = nullptr;
const AIRealBezierSuite* sBezier = nullptr;
const AIArtSuite* sArt = nullptr;
const AIArtSetSuite* sArtSet = nullptr;
const AILayerSuite* sLayer = nullptr;
const AIRuntimeSuite* sRuntime = nullptr;
const AIUserSuite* sUser = nullptr;
const AIPathSuite* sPath = nullptr;
const AIPathStyleSuite* sPathStyle = nullptr;
const AIPreferenceSuite* sPreference = nullptr;
const AIDocumentSuite* sDocument = nullptr;
const AIDocumentViewSuite* sDocumentView = nullptr;
const AIDocumentListSuite* sDocumentList = nullptr;
const AIUndoSuite* sUndo = nullptr;
const AIAnnotatorSuite* sAnnotator = nullptr;
const AIHitTestSuite* sHitTest = nullptr;
const AICursorSnapSuite* sCursorSnap = nullptr;
const AIUnicodeStringSuite* sUnicodeString = nullptr;
const AITextFrameSuite* sTextFrame = nullptr;
const AIFontSuite* sFont = nullptr;
const AITransformArtSuite* sTransformArt = nullptr;
const AIArtStyleSuite* sArtStyle = nullptr;
const ATEDocumentTextResourcesSuite* sDocumentTextResources = nullptr;
const ATECharStyleSuite* sCharStyle = nullptr;
const ATECharFeaturesSuite* sCharFeatures = nullptr;
const ATETextRangeSuite* sTextRange = nullptr;
const AIArtboardSuite* sArtboard = nullptr;
const AIMenuSuite* sMenu = nullptr;
const AIToolSuite* sTool = nullptr;
const AITimerSuite* sTimer = nullptr;
const AINotifierSuite* sNotifier = nullptr;
// AcquireSuites tests this pointer after a failed row: once it is set, the failure is shown in an
// alert and the walk ends. While it is null, a failed row just stays null and the walk goes on.
const ADMBasicSuite* sADMBasic = nullptr;
const ADMDialogSuite* sADMDialog = nullptr;
const ADMItemSuite* sADMItem = nullptr;
const ADMListSuite* sADMList = nullptr;
const ADMEntrySuite* sADMEntry = nullptr;
const ADMIconSuite* sADMIcon = nullptr;
const ADMTrackerSuite* sADMTracker = nullptr;
const ADMDrawerSuite* sADMDrawer = nullptr;
const ADMNotifierSuite* sADMNotifier = nullptr;

namespace {

// The suites the module calls, and where each lands.
struct NamedSuite {
    // Matched against the catalog by its text, not by its address.
    const char* name;
    int32_t version;
    // The address of one of the typed pointers above, with its type dropped so that all rows fit
    // one struct. The walk in suite_walk.cpp copies pointer bytes through it.
    void* destination;
};

// The order here does not set the order of acquisition, which follows the catalog; the character
// features row stands before the character style row, unlike their definitions above, without
// effect. If a name appeared twice, the first row would win.
constexpr NamedSuite named_suites[] = {
    {kSPBlocksSuite, kSPBlocksSuiteVersion, &sBlocks},
    {kSPAccessSuite, kSPAccessSuiteVersion, &sAccess},
    {kAIPluginSuite, kAIPluginSuiteVersion, &sPlugin},
    {kAIPluginGroupSuite, kAIPluginGroupSuiteVersion, &sPluginGroup},
    {kAIMdMemorySuite, kAIMdMemorySuiteVersion, &sMdMemory},
    {kAIRealMathSuite, kAIRealMathSuiteVersion, &sMath},
    {kAIRealBezierSuite, kAIRealBezierSuiteVersion, &sBezier},
    {kAIArtSuite, kAIArtSuiteVersion, &sArt},
    {kAIArtSetSuite, kAIArtSetSuiteVersion, &sArtSet},
    {kAILayerSuite, kAILayerSuiteVersion, &sLayer},
    {kAIRuntimeSuite, kAIRuntimeSuiteVersion, &sRuntime},
    {kAIUserSuite, kAIUserSuiteVersion, &sUser},
    {kAIPathSuite, kAIPathSuiteVersion, &sPath},
    {kAIPathStyleSuite, kAIPathStyleSuiteVersion, &sPathStyle},
    {kAIPreferenceSuite, kAIPreferenceSuiteVersion, &sPreference},
    {kAIDocumentSuite, kAIDocumentSuiteVersion, &sDocument},
    {kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &sDocumentView},
    {kAIDocumentListSuite, kAIDocumentListSuiteVersion, &sDocumentList},
    {kAIUndoSuite, kAIUndoSuiteVersion, &sUndo},
    {kAIAnnotatorSuite, kAIAnnotatorSuiteVersion, &sAnnotator},
    {kAIHitTestSuite, kAIHitTestSuiteVersion, &sHitTest},
    {kAICursorSnapSuite, kAICursorSnapSuiteVersion, &sCursorSnap},
    {kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &sUnicodeString},
    {kAITextFrameSuite, kAITextFrameSuiteVersion, &sTextFrame},
    {kAIFontSuite, kAIFontSuiteVersion, &sFont},
    {kAITransformArtSuite, kAITransformArtSuiteVersion, &sTransformArt},
    {kAIArtStyleSuite, kAIArtStyleSuiteVersion, &sArtStyle},
    {kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion,
     &sDocumentTextResources},
    {kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, &sCharFeatures},
    {kATECharStyleSuite, kATECharStyleSuiteVersion, &sCharStyle},
    {kATETextRangeSuite, kATETextRangeSuiteVersion, &sTextRange},
    {kAIArtboardSuite, kAIArtboardSuiteVersion, &sArtboard},
    {kAIMenuSuite, kAIMenuSuiteVersion, &sMenu},
    {kAIToolSuite, kAIToolSuiteVersion, &sTool},
    {kAITimerSuite, kAITimerSuiteVersion, &sTimer},
    {kAINotifierSuite, kAINotifierSuiteVersion, &sNotifier},
    {kADMBasicSuite, kADMBasicSuiteVersion, &sADMBasic},
    {kADMDialogSuite, kADMDialogSuiteVersion, &sADMDialog},
    {kADMItemSuite, kADMItemSuiteVersion, &sADMItem},
    {kADMListSuite, kADMListSuiteVersion, &sADMList},
    {kADMEntrySuite, kADMEntrySuiteVersion, &sADMEntry},
    {kADMIconSuite, kADMIconSuiteVersion, &sADMIcon},
    {kADMTrackerSuite, kADMTrackerSuiteVersion, &sADMTracker},
    {kADMDrawerSuite, kADMDrawerSuiteVersion, &sADMDrawer},
    {kADMNotifierSuite, kADMNotifierSuiteVersion, &sADMNotifier},
};

// Indexed by catalog row; only rows without a named suite use theirs.
const void* idle_suites[kSuiteCount];

// Usable at compile time, which std::strcmp is not guaranteed to be. Both texts must be non-null
// and end in NUL.
constexpr bool SameText(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    // The loop stops at the first difference or at the end of a, so the texts are equal only if
    // both have ended. For "AB" and "ABC" this compares NUL with 'C' and gives false.
    return *a == *b;
}

// Looks at the name alone; the static_assert below takes care of the version. The result points
// into named_suites and is null for a catalog row that the module does not call.
constexpr const NamedSuite* NamedSuiteOf(const SuiteId& suite) {
    for (const NamedSuite& named : named_suites)
        if (SameText(named.name, suite.name)) return &named;
    return nullptr;
}

// Each named suite must be a catalog row of the same version, or the module would ask for a
// suite the host does not offer.
constexpr bool EveryNamedSuiteIsInTheCatalog() {
    for (const NamedSuite& named : named_suites) {
        bool found = false;
        // Name and version must agree in the same catalog row; a name found with another version
        // does not count.
        for (const SuiteId& suite : kSuiteCatalog)
            found = found || (SameText(named.name, suite.name) && named.version == suite.version);
        if (!found) return false;
    }
    return true;
}
// The check goes one way: a catalog row without a named suite is allowed and gets an idle slot,
// but a named suite absent from the catalog stops the build.
static_assert(EveryNamedSuiteIsInTheCatalog());

constexpr std::array<SuiteRow, kSuiteCount> RowsFromCatalog() {
    std::array<SuiteRow, kSuiteCount> rows{};
    for (int i = 0; i < kSuiteCount; ++i) {
        const NamedSuite* named = NamedSuiteOf(kSuiteCatalog[i]);
        // Each unnamed row gets a slot of its own. Row 5 without a named suite, for example, lands
        // in idle_suites[5], where ReleaseSuites finds a non-null pointer and knows that this
        // suite has to be given back.
        rows[i] = {kSuiteCatalog[i].name, kSuiteCatalog[i].version,
                   named ? named->destination : &idle_suites[i]};
    }
    return rows;
}

} // namespace

// constinit makes the build fail unless the table is computed at compile time, so it is complete
// before any dynamic initialisation runs. The table itself is constant; the pointers its rows lead
// to are what change.
constinit const std::array<SuiteRow, kSuiteCount> suite_table = RowsFromCatalog();
