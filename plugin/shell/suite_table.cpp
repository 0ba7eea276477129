// Every suite the module acquires, in the host catalog's order. Suites no code of the module
// calls still get acquired, into idle slots, so the table is walked whole.
#include "shell/suite_table.h"

#include "shell/suites.h"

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
// Indexed by row; only rows without a named suite pointer use theirs.
const void* idle_suites[kSuiteCount];
} // namespace

const SuiteRow suite_table[kSuiteCount] = {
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
    {"ATE ApplicationPaint Suite", 1, &idle_suites[27]},
    {"ATE CompFont Suite", 1, &idle_suites[28]},
    {"ATE CompFontClass Suite", 1, &idle_suites[29]},
    {"ATE CompFontClassSet Suite", 1, &idle_suites[30]},
    {"ATE CompFontComponent Suite", 1, &idle_suites[31]},
    {"ATE CompFontSet Suite", 1, &idle_suites[32]},
    {"ATE GlyphRun Suite", 1, &idle_suites[33]},
    {"ATE GlyphRunsIterator Suite", 1, &idle_suites[34]},
    {"ATE MojiKumi Suite", 1, &idle_suites[35]},
    {"ATE MojiKumiSet Suite", 1, &idle_suites[36]},
    {"ATE TextFrame Suite", 101, &idle_suites[37]},
    {"ATE TextFramesIterator Suite", 1, &idle_suites[38]},
    {"ATE TextLine Suite", 1, &idle_suites[39]},
    {"ATE TextLinesIterator Suite", 1, &idle_suites[40]},
    {"ATE TextResources Suite", 1, &idle_suites[41]},
    {"ATE ApplicationTextResources Suite", 1, &idle_suites[42]},
    {kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion,
     &sDocumentTextResources},
    {"ATE VersionInfo Suite", 1, &idle_suites[44]},
    {"ATE ArrayApplicationPaintRef Suite", 1, &idle_suites[45]},
    {"ATE ArrayReal Suite", 1, &idle_suites[46]},
    {"ATE ArrayBool Suite", 1, &idle_suites[47]},
    {"ATE ArrayInteger Suite", 1, &idle_suites[48]},
    {"ATE ArrayLineCapType Suite", 1, &idle_suites[49]},
    {"ATE ArrayFigureStyle Suite", 1, &idle_suites[50]},
    {"ATE ArrayLineJoinType Suite", 1, &idle_suites[51]},
    {"ATE ArrayWariChuJustification Suite", 1, &idle_suites[52]},
    {"ATE ArrayStyleRunAlignment Suite", 1, &idle_suites[53]},
    {"ATE ArrayAutoKernType Suite", 1, &idle_suites[54]},
    {"ATE ArrayBaselineDirection Suite", 1, &idle_suites[55]},
    {"ATE ArrayLanguage Suite", 1, &idle_suites[56]},
    {"ATE ArrayFontCapsOption Suite", 1, &idle_suites[57]},
    {"ATE ArrayFontBaselineOption Suite", 1, &idle_suites[58]},
    {"ATE ArrayFontOpenTypePositionOption Suite", 1, &idle_suites[59]},
    {"ATE ArrayUnderlinePosition Suite", 1, &idle_suites[60]},
    {"ATE ArrayStrikethroughPosition Suite", 1, &idle_suites[61]},
    {"ATE ArrayParagraphJustification Suite", 1, &idle_suites[62]},
    {"ATE ArrayArrayReal Suite", 1, &idle_suites[63]},
    {"ATE ArrayBurasagariType Suite", 1, &idle_suites[64]},
    {"ATE ArrayPreferredKinsokuOrder Suite", 1, &idle_suites[65]},
    {"ATE ArrayKinsokuRef Suite", 1, &idle_suites[66]},
    {"ATE ArrayMojiKumiRef Suite", 1, &idle_suites[67]},
    {"ATE ArrayMojiKumiSetRef Suite", 1, &idle_suites[68]},
    {"ATE ArrayTabStopsRef Suite", 1, &idle_suites[69]},
    {"ATE ArrayLeadingType Suite", 1, &idle_suites[70]},
    {"ATE ArrayFontRef Suite", 1, &idle_suites[71]},
    {"ATE ArrayGlyphID Suite", 1, &idle_suites[72]},
    {"ATE ArrayRealPoint Suite", 1, &idle_suites[73]},
    {"ATE ArrayRealMatrix Suite", 1, &idle_suites[74]},
    {"ATE ArrayParagraphDirection Suite", 1, &idle_suites[75]},
    {"ATE ArrayJustificationMethod Suite", 1, &idle_suites[76]},
    {"ATE ArrayKashidas Suite", 1, &idle_suites[77]},
    {"ATE ArrayDirOverride Suite", 1, &idle_suites[78]},
    {"ATE ArrayDigitSet Suite", 1, &idle_suites[79]},
    {"ATE ArrayDiacVPos Suite", 1, &idle_suites[80]},
    {kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, &sCharFeatures},
    {"ATE CharInspector Suite", 101, &idle_suites[82]},
    {kATECharStyleSuite, kATECharStyleSuiteVersion, &sCharStyle},
    {"ATE CharStyles Suite", 1, &idle_suites[84]},
    {"ATE CharStylesIterator Suite", 1, &idle_suites[85]},
    {"ATE Find Suite", 101, &idle_suites[86]},
    {"ATE Font Suite", 1, &idle_suites[87]},
    {"ATE Glyph Suite", 1, &idle_suites[88]},
    {"ATE Glyphs Suite", 1, &idle_suites[89]},
    {"ATE GlyphsIterator Suite", 1, &idle_suites[90]},
    {"ATE Kinsoku Suite", 1, &idle_suites[91]},
    {"ATE KinsokuSet Suite", 1, &idle_suites[92]},
    {"ATE ParaFeatures Suite", 101, &idle_suites[93]},
    {"ATE Paragraph Suite", 1, &idle_suites[94]},
    {"ATE ParagraphsIterator Suite", 1, &idle_suites[95]},
    {"ATE ParaInspector Suite", 101, &idle_suites[96]},
    {"ATE ParaStyle Suite", 1, &idle_suites[97]},
    {"ATE ParaStyles Suite", 1, &idle_suites[98]},
    {"ATE ParaStylesIterator Suite", 1, &idle_suites[99]},
    {"ATE Spell Suite", 101, &idle_suites[100]},
    {"ATE Stories Suite", 1, &idle_suites[101]},
    {"ATE Story Suite", 1, &idle_suites[102]},
    {"ATE TabStop Suite", 1, &idle_suites[103]},
    {"ATE TabStops Suite", 1, &idle_suites[104]},
    {"ATE TabStopsIterator Suite", 1, &idle_suites[105]},
    {kATETextRangeSuite, kATETextRangeSuiteVersion, &sTextRange},
    {"ATE TextRanges Suite", 1, &idle_suites[107]},
    {"ATE TextRangesIterator Suite", 1, &idle_suites[108]},
    {"ATE TextRunsIterator Suite", 1, &idle_suites[109]},
    {"ATE WordsIterator Suite", 1, &idle_suites[110]},
    {"ATE ArrayLine Suite", 1, &idle_suites[111]},
    {"ATE ArrayComposerEngine Suite", 1, &idle_suites[112]},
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
