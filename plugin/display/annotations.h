// Pieces of the annotation drawing that others reuse: ring placement, the direction chevron,
// line clipping, and the readout font.
#pragma once

#include "shell/plugin_globals.h"

// The drawer font of readouts, from annot_big and annot_bold.
int32_t AnnotationFont();

// 1 when no Measurement below limit (other than the one under an Alt label) already has a
// ring with its top-left corner at point.
int32_t RingPositionFree(ViewPoint point, int32_t limit);

// The three points of the chevron of Measurement index: arm, tip, arm. With index -1, a holds
// the line's start and c its end on entry.
void DirectionChevron(int32_t index, ViewPoint* a, ViewPoint* b, ViewPoint* c);

// Clips the artwork segment p-q to rect in place; 0 when it lies wholly outside.
int32_t ClipLineToView(RealPoint* p, RealPoint* q, const RealRect* rect);
