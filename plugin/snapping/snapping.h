// Where the cursor snaps and what lies under it: candidate paths, the nearest point, and the
// snap itself with the hover target it leaves in the plug-in globals.
#pragma once

#include "hostapi/types.h"

// The host's art type of `art`; 0, no type, without art or when the host cannot tell.
int16_t ArtTypeOf(ArtHandle art);
bool IsPathArt(ArtHandle art);

// Candidate paths for the nearest-point search.
void AddPluginArtPaths(ArtHandle art, ArtSetHandle set);
void AddChildPaths(ArtHandle container, ArtSetHandle set);
void CollectSelectedCandidates();
int32_t CollectVisibleCandidates(ArtSetHandle set);
bool IsVisibleCandidatePath(ArtHandle art);

// The anchor or handle point nearest to the cursor within +-tolerance view pixels; 1 when one
// was found. The outputs are written only then.
int32_t FindNearestPoint(DocumentViewHandle view, const int32_t* tolerance, const RealPoint* cursor,
                         int16_t* artType, int32_t* kind, int16_t* index, ArtHandle* art,
                         RealPoint* point);

// Snaps the cursor (x, y) and fills the snap record and hover fields; 1 when it snapped.
int32_t SnapCursor(float x, float y, RealPoint* point, int32_t* kind, DocumentViewHandle view,
                   ToolEventHandle event);

// Steps of SnapCursor: the guide lines through a live measurement's start, and the hover
// target of a path hit (hit is null when the own search found the point).
void UpdateGuideLines(DocumentViewHandle view);
void FillHoverTarget(HitHandle hit, int32_t kind);
