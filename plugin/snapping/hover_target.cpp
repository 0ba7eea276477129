#include "geometry/bezier.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "snapping/snapping.h"

namespace {

constexpr float kFlatness = 0.01f;

AnchorRecord ReadAnchor(ArtHandle path, int16_t index) {
    AnchorRecord anchor{};
    sPath->GetPathSegments(path, index, 1, &anchor);
    return anchor;
}

// The segment from `from` to `to` as it leaves `from` (t = 0).
void MeasureOutgoingSide(const AnchorRecord& from, const AnchorRecord& to) {
    PluginGlobals& g = *globals;
    g.hoverRadiusOut = SegmentCurvature(SegmentBetween(from, to), 0.0f, &g.hoverTangentOut);
    g.hoverOutAnchor = from.p;
    g.hoverOutCentre = g.curveCentre;
}

// The segment from `from` to `to` as it arrives at `to` (t = 1).
void MeasureIncomingSide(const AnchorRecord& from, const AnchorRecord& to) {
    PluginGlobals& g = *globals;
    g.hoverRadiusIn = SegmentCurvature(SegmentBetween(from, to), 1.0f, &g.hoverTangentIn);
    g.hoverInAnchor = to.p;
    g.hoverInCentre = g.curveCentre;
}

// 180 is straight through, smaller values a sharper turn.
float PathAngle(float tangentIn, float tangentOut) {
    // Tangents 0 and 90 give 180 and 270, so d is 90 + 180 = 270 and the result 90. Tangents 170
    // and -170 give 350 and 10, so d is 520, then 160: a turn of 20 degrees across the wrap. Equal
    // tangents give 180.
    const float a = tangentIn + 180.0f;
    const float b = tangentOut + 180.0f;
    float d = (a > b ? a - b : b - a) + 180.0f;
    while (d > 360.0f)
        d -= 360.0f;
    return d > 180.0f ? 360.0f - d : d;
}

void DescribeAnchor(ArtHandle path) {
    PluginGlobals& g = *globals;
    SnapResult& snap = g.snap;
    const int16_t n = snap.hoverSegCount;
    const int16_t i = snap.hoverIndex;
    const bool closed = snap.hoverClosed != 0;
    const AnchorRecord& anchor = snap.hoverSeg;
    g.hoverKind = kHoverAnchor;
    if (n < 2) {
        snap.hoverDirIndex = kNoIndex;
        return;
    }
    if (!closed && i == 0) {
        MeasureOutgoingSide(anchor, ReadAnchor(path, 1));
        snap.hoverDirIndex = DirectionIconIndex(g.hoverTangentOut);
        return;
    }
    if (!closed && i == n - 1) {
        MeasureIncomingSide(ReadAnchor(path, n - 2), anchor);
        snap.hoverDirIndex = DirectionIconIndex(g.hoverTangentIn);
        return;
    }
    const int16_t previous = i == 0 ? n - 1 : i - 1;
    const int16_t next = i == n - 1 ? 0 : i + 1;
    MeasureIncomingSide(ReadAnchor(path, previous), anchor);
    MeasureOutgoingSide(anchor, ReadAnchor(path, next));
    g.hoverPathAngle = PathAngle(g.hoverTangentIn, g.hoverTangentOut);
    // A smooth anchor between curves runs straight through, whatever rounding says.
    if (!anchor.corner && g.hoverRadiusOut > 0.0f && g.hoverRadiusIn > 0.0f) {
        g.hoverTangentOut = g.hoverTangentIn;
        g.hoverPathAngle = 180.0f;
    }
    snap.hoverDirIndex = DirectionIconIndex(g.hoverTangentOut);
}

void DescribeSegmentPoint(ArtHandle path) {
    PluginGlobals& g = *globals;
    SnapResult& snap = g.snap;
    g.hoverKind = kHoverSegment;
    // Index 0 of a closed path ends the closing segment.
    snap.hoverSegStart =
        snap.hoverClosed && snap.hoverIndex == 0 ? snap.hoverSegCount - 1 : snap.hoverIndex - 1;
    sPath->GetPathSegments(path, snap.hoverSegStart, 1, &snap.hoverPrevSeg);
    Bezier segment{};
    if (sBezier && sPath->GetPathBezier(path, snap.hoverSegStart, &segment) == kNoErr)
        g.hoverSegLength = sBezier->Length(&segment, kFlatness);
    g.hoverRadius = SegmentCurvature(SegmentBetween(snap.hoverPrevSeg, snap.hoverSeg), snap.hoverT,
                                     &g.hoverTangent);
    snap.hoverDirIndex = DirectionIconIndex(g.hoverTangent);
}

} // namespace

void FillHoverTarget(HitHandle hit, int32_t kind) {
    if (!sPath) return;
    PluginGlobals& g = *globals;
    SnapResult& snap = g.snap;
    // Without a hit, the index, art and position already in snap are used again, and the path's
    // data is read afresh for them.
    if (hit) {
        snap.hoverIndex = sHitTest->GetSegment(hit);
        snap.hoverArt = sHitTest->GetArt(hit);
        snap.hoverT = sHitTest->GetT(hit);
    }
    const ArtHandle path = snap.hoverArt;
    // Anchors and handles keep this value; DescribeSegmentPoint replaces it with the start of the
    // segment.
    snap.hoverSegStart = snap.hoverIndex;
    sPath->GetPathSegments(path, snap.hoverIndex, 1, &snap.hoverSeg);
    sPath->GetPathSegmentCount(path, &snap.hoverSegCount);
    sPath->GetPathClosed(path, &snap.hoverClosed);
    // The whole path is measured only when one of the two settings that show its length is on.
    if ((g.settings.annot_fields & kFieldAlongPath) || g.settings.hover_path_length)
        sPath->GetPathLength(path, &snap.hoverPathLength, kFlatness);

    switch (kind) {
    case kAnchorHit:
        DescribeAnchor(path);
        break;
    case kSegmentHit:
        DescribeSegmentPoint(path);
        break;
    // Handles need no curvature: the anchor with both handle positions is already in
    // snap.hoverSeg, so the kind is enough.
    case kOutHandleHit:
        g.hoverKind = kHoverOutHandle;
        break;
    case kInHandleHit:
        g.hoverKind = kHoverInHandle;
        break;
    }
}
