/*
 * Each accessor hands out a constant table of function pointers, and registerDocumentSuites passes
 * the address of that table to the registry. An accessor must therefore return an object that
 * outlives the registration, not a local one. A new suite needs its declaration here, its
 * definition and a line in registerDocumentSuites.
 */
#pragma once
// The suite tables through which modules read and change documents; registered by
// registerDocumentSuites.

#include "hostapi/ai_suites.h"
#include "hostapi/ate_suites.h"

namespace gw::docsuites {

const AIArtSuite& artSuite();
const AIArtSetSuite& artSetSuite();
const AILayerSuite& layerSuite();
const AIPathSuite& pathSuite();
const AIPathStyleSuite& pathStyleSuite();
const AIDocumentSuite& documentSuite();
const AIDocumentViewSuite& documentViewSuite();
const AIHitTestSuite& hitTestSuite();
const AICursorSnapSuite& cursorSnapSuite();
const AITextFrameSuite& textFrameSuite();
const AIUndoSuite& undoSuite();
const AIArtStyleSuite& artStyleSuite();
const AIArtboardSuite& artboardSuite();
const AIPluginGroupSuite& pluginGroupSuite();
const AITransformArtSuite& transformArtSuite();

const ATEDocumentTextResourcesSuite& documentTextResourcesSuite();
const ATECharStyleSuite& charStyleSuite();
const ATECharFeaturesSuite& charFeaturesSuite();
const ATETextRangeSuite& textRangeSuite();

} // namespace gw::docsuites
