// Curve normals: lines from points of the curve to their centres of curvature, drawn over the
// view, or turned into named two-point paths grouped in the current layer.
#include "display/normals.h"

#include "display/annotations.h"
#include "display/drawer_colors.h"
#include "display/format.h"
#include "display/text_buffer.h"
#include "geometry/bezier.h"
#include "shell/suites.h"
#include "shell/unicode_names.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kLockedLayerAlert[] =
    "Can't convert the normals to paths. The current layer is locked.";
constexpr int32_t kViewEdge = 32767;
// More halvings than it takes to bring the largest float distance below a pixel.
constexpr int kMaxHalvings = 320;
constexpr float kNormalStrokeWidth = 0.25f;

struct Normal {
    RealPoint foot;
    RealPoint end;
    float radius;
};

bool Finite(RealPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool OffView(ViewPoint p) {
    return p.h == kViewCoordinateOverflow || p.h == kViewEdge || p.v == kViewCoordinateOverflow ||
           p.v == kViewEdge;
}

int32_t NormalCount(int32_t mode) {
    return mode == kNormalsAlongSegment ? globals->settings.radii_lines : 1;
}

float ParameterOf(int32_t mode, int32_t i, float t) {
    return mode == kNormalsAlongSegment ? float(i) / float(NormalCount(mode) - 1) : t;
}

// The hovered segment's normal at t. A straight spot has no centre; a spot of zero speed
// has none either, and is shown only when converting, as a point where the curve is.
bool SegmentNormal(float t, bool converting, Normal* normal) {
    const SnapResult& hit = globals->snap;
    const Bezier segment = SegmentBetween(hit.hoverPrevSeg, hit.hoverSeg);
    float tangent = 0;
    normal->radius = SegmentCurvature(segment, t, &tangent);
    if (normal->radius > 0) {
        normal->foot = globals->curvePoint;
        normal->end = globals->curveCentre;
        return true;
    }
    if (normal->radius == kRadiusZeroSpeed && converting && sBezier) {
        Bezier before{};
        Bezier after{};
        sBezier->Divide(&segment, t, &before, &after);
        normal->foot = normal->end = before.p3;
        return true;
    }
    return false;
}

// A centre beyond the range of floats (a nearly straight spot) cannot be drawn or stored.
bool NormalFor(int32_t mode, float t, bool converting, Normal* normal) {
    const PluginGlobals& g = *globals;
    if (mode == kNormalAnchorIn) {
        *normal = {g.hoverInAnchor, g.hoverInCentre, g.hoverRadiusIn};
    } else if (mode == kNormalAnchorOut) {
        *normal = {g.hoverOutAnchor, g.hoverOutCentre, g.hoverRadiusOut};
    } else if (!SegmentNormal(t, converting, normal)) {
        return false;
    }
    return Finite(normal->foot) && Finite(normal->end);
}

DrawerColor ColorOf(int32_t mode) {
    switch (mode) {
    case kNormalsAlongSegment:
        return kRedColor;
    case kNormalAnchorIn:
        return kBlackColor;
    default:
        return kBlueColor;
    }
}

HostErr DrawNormal(const Normal& normal, int32_t mode, DocumentViewHandle view, DrawerRef drawer) {
    ViewPoint foot{};
    HostErr status = sDocumentView->ArtworkPointToViewPoint(view, &normal.foot, &foot);
    if (OffView(foot)) return status;
    // A long normal is shortened towards the curve until its end fits the view's range.
    RealPoint end = normal.end;
    ViewPoint endPixel{};
    status = sDocumentView->ArtworkPointToViewPoint(view, &end, &endPixel);
    for (int k = 0; OffView(endPixel); ++k) {
        if (k == kMaxHalvings) return status;
        end.x = normal.foot.x + (end.x - normal.foot.x) * 0.5f;
        end.y = normal.foot.y + (end.y - normal.foot.y) * 0.5f;
        status = sDocumentView->ArtworkPointToViewPoint(view, &end, &endPixel);
    }
    sADMDrawer->SetColor(drawer, ColorOf(mode));
    sADMDrawer->DrawLine(drawer, &foot, &endPixel);
    if (mode == kNormalAnchorIn || mode == kNormalAnchorOut) {
        const int32_t kept = sADMDrawer->GetFont(drawer);
        sADMDrawer->SetFont(drawer, kPaletteFont);
        const bool in = mode == kNormalAnchorIn;
        const ViewPoint at{endPixel.h + (in ? -7 : 3), endPixel.v + 3};
        sADMDrawer->DrawText(drawer, in ? "in" : "out", &at);
        sADMDrawer->SetFont(drawer, kept);
    }
    return status;
}

HostErr DrawAll(float t, int32_t mode, DocumentViewHandle view, DrawerRef drawer) {
    // The normals vanish with the next cursor movement, which redraws the whole view.
    globals->redraw_all_pending = 1;
    if (!sDocumentView || !sADMDrawer) return kNoErr;
    HostErr status = kNoErr;
    const int32_t count = NormalCount(mode);
    for (int32_t i = 0; i < count; ++i) {
        Normal normal{};
        if (NormalFor(mode, ParameterOf(mode, i, t), false, &normal))
            status = DrawNormal(normal, mode, view, drawer);
    }
    return status;
}

// "t=0.25 r=42.5 pt", "Point 5 r.in=12 pt", "Point 5 r.out=8 pt".
void NameOf(int32_t mode, float t, float radius, char* name) {
    const int32_t index = globals->snap.hoverIndex;
    if (mode == kNormalAnchorIn) {
        std::snprintf(name, kTextBytes, "Point %d r.in=", int(index));
    } else if (mode == kNormalAnchorOut) {
        std::snprintf(name, kTextBytes, "Point %d r.out=", int(index));
    } else {
        std::snprintf(name, kTextBytes, "t=%f", double(t));
        size_t n = std::strlen(name);
        while (n > 0 && name[n - 1] == '0')
            name[--n] = 0;
        if (n > 0 && name[n - 1] == '.') name[--n] = 0;
        AppendText(name, " r=");
    }
    char length[kTextBytes];
    FormatLength(radius, length);
    AppendText(name, length);
}

// A thin black hairline, whatever the user's current style fills or dashes.
void MakeNormalStyle(PathStyle* style) {
    style->fillPaint = 0;
    style->strokePaint = 1;
    style->stroke.color.kind = kGrayColor;
    style->stroke.color.gray = 1.0f;
    style->stroke.width = kNormalStrokeWidth;
    style->stroke.dashCount = 0;
    style->stroke.cap = 0;
    style->clip = 0;
    style->lockClip = 0;
}

AnchorRecord CornerAt(RealPoint p) {
    return {p, p, p, 1};
}

HostErr ConvertAll(float t, int32_t mode) {
    PluginGlobals& g = *globals;
    if (!sUndo || !sDocument || !sPathStyle || !sLayer || !sArt || !sPath) return kNoErr;
    sUndo->SetUndoText(nullptr);
    RealRect area{};
    sDocument->GetDocumentMaxArtboardBounds(&area);
    PathStyle style{};
    sPathStyle->GetCurrentPathStyle(&style);
    MakeNormalStyle(&style);
    LayerHandle layer = nullptr;
    sLayer->GetCurrentLayer(&layer);
    int32_t editable = 0;
    sLayer->GetLayerEditable(layer, &editable);

    HostErr status = kNoErr;
    // The outgoing side of an anchor joins the group its incoming side just made.
    const bool joinsPair = g.normals_pair_point && mode == kNormalAnchorOut;
    if (!joinsPair) {
        if (!editable) {
            if (sADMBasic) sADMBasic->MessageAlert(kLockedLayerAlert);
            return status;
        }
        ArtHandle layerArt = nullptr;
        sArt->GetFirstArtOfLayer(layer, &layerArt);
        g.normals_group = nullptr;
        status = sArt->NewArt(kGroupArt, kPlaceInsideOnBottom, layerArt, &g.normals_group);
    }
    if (!editable) return status;

    const int32_t count = NormalCount(mode);
    for (int32_t i = 0; i < count; ++i) {
        const float ti = ParameterOf(mode, i, t);
        Normal normal{};
        if (!NormalFor(mode, ti, true, &normal)) continue;
        if (!ClipLineToView(&normal.foot, &normal.end, &area)) continue;
        ArtHandle path = nullptr;
        if (sArt->NewArt(kPathArt, kPlaceInsideOnTop, g.normals_group, &path) != kNoErr || !path)
            continue;
        char name[kTextBytes];
        NameOf(mode, ti, normal.radius, name);
        NameArt(path, name);
        const AnchorRecord segments[2] = {CornerAt(normal.foot), CornerAt(normal.end)};
        sPath->SetPathSegmentCount(path, 2);
        sPath->SetPathSegments(path, 0, 2, segments);
        status = sPathStyle->SetPathStyle(path, &style);
    }
    return status;
}

} // namespace

HostErr DrawNormals(float t, int32_t mode, DocumentViewHandle view, DrawerRef drawer,
                    int32_t toPaths) {
    return toPaths ? ConvertAll(t, mode) : DrawAll(t, mode, view, drawer);
}
