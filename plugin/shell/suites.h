// The host suites the module calls, valid between acquisition and release around each
// message. A suite whose acquisition failed silently is null: check before calling.
#pragma once

#include "hostapi/hostapi.h"

// StartupPlugin allocates the globals block through this pointer and fails with kSuiteNotFoundErr
// if it is null. FreeGlobals acquires the same suite separately.
extern const SPBlocksSuite* sBlocks;
extern const SPAccessSuite* sAccess;
extern const AIPluginSuite* sPlugin;
extern const AIPluginGroupSuite* sPluginGroup;
extern const AIMdMemorySuite* sMdMemory;
extern const AIRealMathSuite* sMath;
extern const AIRealBezierSuite* sBezier;
extern const AIArtSuite* sArt;
extern const AIArtSetSuite* sArtSet;
extern const AILayerSuite* sLayer;
extern const AIRuntimeSuite* sRuntime;
extern const AIUserSuite* sUser;
extern const AIPathSuite* sPath;
extern const AIPathStyleSuite* sPathStyle;
// LoadSettings uses this pointer, whereas SaveSettings acquires the suite for itself.
extern const AIPreferenceSuite* sPreference;
extern const AIDocumentSuite* sDocument;
extern const AIDocumentViewSuite* sDocumentView;
extern const AIDocumentListSuite* sDocumentList;
extern const AIUndoSuite* sUndo;
extern const AIAnnotatorSuite* sAnnotator;
extern const AIHitTestSuite* sHitTest;
extern const AICursorSnapSuite* sCursorSnap;
// While this is null, WithUnicodeName returns kBadParameterErr without running its callback, so
// NameArt does nothing and Utf16Name gives an empty text.
extern const AIUnicodeStringSuite* sUnicodeString;
extern const AITextFrameSuite* sTextFrame;
extern const AIFontSuite* sFont;
extern const AITransformArtSuite* sTransformArt;
extern const AIArtStyleSuite* sArtStyle;
extern const ATEDocumentTextResourcesSuite* sDocumentTextResources;
extern const ATECharStyleSuite* sCharStyle;
extern const ATECharFeaturesSuite* sCharFeatures;
extern const ATETextRangeSuite* sTextRange;
extern const AIArtboardSuite* sArtboard;
extern const AIMenuSuite* sMenu;
extern const AIToolSuite* sTool;
extern const AITimerSuite* sTimer;
extern const AINotifierSuite* sNotifier;
// Also decides how AcquireSuites handles a failed row: with this pointer set, it shows an alert
// and stops.
extern const ADMBasicSuite* sADMBasic;
extern const ADMDialogSuite* sADMDialog;
extern const ADMItemSuite* sADMItem;
extern const ADMListSuite* sADMList;
extern const ADMEntrySuite* sADMEntry;
extern const ADMIconSuite* sADMIcon;
// Without this suite the guide lines treat Shift as not held, so the constrained direction is left
// out.
extern const ADMTrackerSuite* sADMTracker;
extern const ADMDrawerSuite* sADMDrawer;
extern const ADMNotifierSuite* sADMNotifier;
