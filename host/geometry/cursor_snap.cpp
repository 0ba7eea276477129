/*
 * Finds the point a cursor should jump to from a given position. snapCursor tries the candidates
 * in a fixed order: an anchor, then the nearer of an outline point and a guide line, then the
 * grid, and otherwise returns the position unchanged. parseSnapControl turns a control string into
 * the kinds allowed, and gridOrigin derives an origin from the active artboard.
 */
#include "host/geometry/cursor_snap.h"

#include "host/geometry/hit_test.h"

#include <cmath>
#include <numbers>

namespace gw::geometry {
namespace {

std::optional<CursorSnap> nearestGuideLine(Geom::Point p, double tolerance,
                                           std::span<ConstraintLine const> lines) {
    std::optional<CursorSnap> best;
    double bestDistance = tolerance;
    for (ConstraintLine const& line : lines) {
        double const radians = line.angleDegrees * std::numbers::pi / 180.0;
        Geom::Point const direction(std::cos(radians), std::sin(radians));
        // The direction has length 1, so the dot product is the distance along the line to the
        // point nearest p. For p (3, 4) and a level line through (0, 0) that point is (3, 0), at
        // distance 4.
        Geom::Point const onLine =
            line.through + direction * Geom::dot(p - line.through, direction);
        double const distance = Geom::distance(p, onLine);
        // A distance equal to the tolerance still counts, and of two equally near lines the later
        // wins.
        if (distance <= bestDistance)
            best = CursorSnap{onLine, SnapKind::GuideLine}, bestDistance = distance;
    }
    return best;
}

// Each axis snaps on its own to the nearest grid line (subdivisions included) within tolerance.
std::optional<CursorSnap> snapToGrid(Geom::Point p, SnapSettings const& settings) {
    double const step =
        static_cast<double>(settings.grid.spacing) / std::max(1, settings.grid.subdivisions);
    // Written this way round, the test also turns away a NaN spacing.
    if (!(step > 0)) return std::nullopt;
    Geom::Point snapped = p;
    bool moved = false;
    for (Geom::Dim2 axis : {Geom::X, Geom::Y}) {
        double const origin = settings.gridOrigin[axis];
        double const line = origin + std::round((p[axis] - origin) / step) * step;
        if (std::abs(line - p[axis]) <= settings.tolerance) snapped[axis] = line, moved = true;
    }
    if (!moved) return std::nullopt;
    return CursorSnap{snapped, SnapKind::Grid};
}

} // namespace

std::optional<SnapTargets> parseSnapControl(std::string_view control) {
    SnapTargets targets;
    while (!control.empty()) {
        // Doubled spaces give empty tokens, which are skipped; one unknown token rejects the whole
        // string.
        std::size_t const space = control.find(' ');
        std::string_view const token = control.substr(0, space);
        if (token == "ATP")
            targets.guideLines = true;
        else if (token == "v")
            targets.anchors = true;
        else if (token == "o")
            targets.outlines = true;
        else if (token == "i")
            targets.grid = true;
        else if (!token.empty())
            return std::nullopt;
        control = space == std::string_view::npos ? std::string_view() : control.substr(space + 1);
    }
    return targets;
}

Geom::Point gridOrigin(doc::Document const& document) {
    auto const& artboards = document.artboards();
    int const active = document.activeArtboard();
    if (active < 0 || active >= static_cast<int>(artboards.size())) return {0, 0};
    // The ruler origin counts from the artboard's top-left corner, downwards.
    doc::Artboard const& board = artboards[active];
    // Bounds with left 100 and top 800 and a ruler origin of (10, 20) give (110, 780).
    return {board.bounds.left + board.rulerOrigin.x, board.bounds.top - board.rulerOrigin.y};
}

CursorSnap snapCursor(doc::Document const& document, SegmentIndex const& index, Geom::Point source,
                      SnapTargets const& targets, SnapSettings const& settings,
                      std::span<ConstraintLine const> guideLines) {
    double const tolerance = settings.tolerance;
    if (settings.smartGuides) {
        // An anchor lies on its own outline, so the nearest outline point is never farther away
        // and would win by distance. An anchor within tolerance is therefore taken at once.
        if (targets.anchors)
            if (auto const hit = nearestAnchor(document, &index, source, tolerance))
                return {hit->point, SnapKind::Anchor};
        std::optional<CursorSnap> best;
        if (targets.outlines)
            if (auto const hit = nearestOutlinePoint(document, &index, source, tolerance))
                best = CursorSnap{hit->point, SnapKind::Outline};
        if (targets.guideLines)
            if (auto const line = nearestGuideLine(source, tolerance, guideLines))
                if (!best ||
                    Geom::distance(source, line->point) < Geom::distance(source, best->point))
                    best = line;
        if (best) return *best;
    }
    // The grid works without smart guides too, but both the targets and the settings have to allow
    // it.
    if (targets.grid && settings.grid.snap)
        if (auto const grid = snapToGrid(source, settings)) return *grid;
    return {source, SnapKind::None};
}

} // namespace gw::geometry
