// Curve normals of the hovered segment or anchor, drawn or turned into paths.
#pragma once

#include "hostapi/hostapi.h"

// Normal modes.
constexpr int32_t kNormalsAlongSegment = 0;
constexpr int32_t kNormalAtPoint = 1;
constexpr int32_t kNormalAnchorIn = 2;
constexpr int32_t kNormalAnchorOut = 3;

// Draws the normals of a mode into the drawer, or with toPaths 1 (view and drawer null) adds
// them to the document as paths. t is used by kNormalAtPoint only.
HostErr DrawNormals(float t, int32_t mode, DocumentViewHandle view, DrawerRef drawer,
                    int32_t toPaths);
