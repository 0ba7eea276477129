/*
 * Paints what lies over the artwork: the grid, the selection, the measured gap and the marquee.
 * Positions in art coordinates are converted to view pixels before drawing, and the painter itself
 * is not scaled, so pens, dots and anchor boxes keep their pixel size at any zoom. The marquee
 * arrives in view pixels already. Each public function saves and restores the painter's state, so
 * they can be called one after another on the same painter.
 */
#include "host/ui/canvas_overlays.h"

#include "host/editing/selection.h"
#include "host/geometry/cursor_snap.h"
#include "host/rendering/artwork_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace gw::ui {

namespace {

const QColor kSelectionColor(30, 120, 255);
// Apart from the selection's blue, so the gap reads as a measurement, not as an outline.
const QColor kGapColor(226, 0, 116);
constexpr double kGapDotRadius = 2.5;
const QColor kMajorGridColor(120, 140, 170, 110);
const QColor kMinorGridColor(120, 140, 170, 45);
constexpr double kAnchorBoxSize = 5;

// Below this spacing in pixels grid lines would blur into a tint.
constexpr double kMinGridPixels = 6;

// Draws one direction of the grid across the visible area. `spacing` must be above zero, or the
// loop would never advance; paintGrid sees to that.
void paintGridLines(QPainter& painter, const doc::DocumentView& view, double origin, double spacing,
                    bool vertical) {
    const doc::ArtRect visible = view.visibleArtRect();
    const double from = vertical ? visible.left : visible.bottom;
    const double to = vertical ? visible.right : visible.top;
    // The first line at or after the low edge, counted from the grid's origin. With origin 10,
    // spacing 20 and an edge at -35, ceil(-2.25) is -2 and the first line falls at -30.
    const double first = origin + std::ceil((from - origin) / spacing) * spacing;
    for (double at = first; at <= to; at += spacing) {
        if (vertical) {
            const double h = (at - view.origin().x) * view.zoom();
            painter.drawLine(QPointF(h, 0), QPointF(h, view.height()));
        } else {
            // Art y grows upwards and view y downwards, so the subtraction is the other way round
            // than for x.
            const double v = (view.origin().y - at) * view.zoom();
            painter.drawLine(QPointF(0, v), QPointF(view.width(), v));
        }
    }
}

// Builds the path in art coordinates, one cubic curve per segment; a path without anchors gives an
// empty outline.
QPainterPath outlineOf(const doc::Art& path) {
    QPainterPath outline;
    const auto& anchors = path.anchors();
    if (anchors.empty()) return outline;
    outline.moveTo(anchors[0].point.x, anchors[0].point.y);
    for (std::size_t i = 0; i < path.segmentCount(); ++i) {
        const doc::Anchor& from = anchors[i];
        // The remainder wraps the closing segment back to the start: with four anchors and four
        // segments, the last one runs from anchor 3 to anchor 0.
        const doc::Anchor& to = anchors[(i + 1) % anchors.size()];
        outline.cubicTo(from.out.x, from.out.y, to.in.x, to.in.y, to.point.x, to.point.y);
    }
    return outline;
}

void paintSelectedPath(QPainter& painter, const doc::Art& path, const QTransform& toView) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSelectionColor, 1));
    // The outline is mapped rather than the painter, which keeps the line one pixel wide.
    painter.drawPath(toView.map(outlineOf(path)));
    for (std::size_t i = 0; i < path.anchors().size(); ++i) {
        const QPointF at =
            toView.map(QPointF(path.anchors()[i].point.x, path.anchors()[i].point.y));
        const QRectF box(at.x() - kAnchorBoxSize / 2, at.y() - kAnchorBoxSize / 2, kAnchorBoxSize,
                         kAnchorBoxSize);
        // Filled anchors are the selected ones, as designers read them.
        painter.fillRect(box, editing::isAnchorSelected(path, i) ? kSelectionColor : Qt::white);
        painter.drawRect(box);
    }
}

// Walks the whole subtree, since a selected path can sit at any depth. A frame path is reached
// through framePath() and gets a visit of its own after the children.
void paintSelectedNodes(QPainter& painter, const doc::Art& art, const QTransform& toView) {
    if (art.type() == doc::ArtType::Path && art.has(doc::attr::Selected))
        paintSelectedPath(painter, art, toView);
    for (const auto& child : art.children())
        paintSelectedNodes(painter, *child, toView);
    if (const doc::Art* frame = art.framePath()) paintSelectedNodes(painter, *frame, toView);
}

} // namespace

void paintGrid(QPainter& painter, const doc::Document& document, const doc::DocumentView& view) {
    // A spacing of zero or less would divide by zero in paintGridLines.
    if (!view.grid.shown || view.grid.spacing <= 0) return;
    const Geom::Point origin = geometry::gridOrigin(document);
    const double major = view.grid.spacing;
    // At least one subdivision, so the division holds. A spacing of 72 with 8 subdivisions gives a
    // minor line every 9 points.
    const double minor = major / std::max(1, view.grid.subdivisions);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Minor lines go first, so the major ones lie on top where both fall on the same place.
    for (const auto& [spacing, color] :
         {std::pair{minor, kMinorGridColor}, std::pair{major, kMajorGridColor}}) {
        // Each level is judged by itself: at zoom 0.5 a minor spacing of 9 is 4.5 pixels and is
        // left out, while a major spacing of 72 is 36 pixels and stays.
        if (spacing * view.zoom() < kMinGridPixels) continue;
        painter.setPen(QPen(color, 0));
        paintGridLines(painter, view, origin.x(), spacing, true);
        paintGridLines(painter, view, origin.y(), spacing, false);
    }
    painter.restore();
}

void paintSelection(QPainter& painter, const doc::Document& document,
                    const doc::DocumentView& view) {
    const QTransform toView = rendering::artToViewTransform(view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& layer : document.layers())
        if (layer->visible()) paintSelectedNodes(painter, *layer->group(), toView);
    // A box around what is selected as a whole shows what a drag will move.
    for (const doc::Art* object : editing::selectedObjects(document)) {
        // A path already shows its own outline, and a box around a partly selected object would
        // promise that all of it moves.
        if (object->type() == doc::ArtType::Path || !editing::isWhollySelected(*object)) continue;
        if (const auto bounds = document.bounds(object)) {
            // mapRect returns an upright rectangle of positive size even when the transform turns
            // the y axis over.
            const QRectF box = toView.mapRect(
                QRectF(QPointF(bounds->left, bounds->bottom), QPointF(bounds->right, bounds->top)));
            painter.setPen(QPen(kSelectionColor, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
        }
    }
    painter.restore();
}

void paintGapLine(QPainter& painter, const std::optional<geometry::Gap>& gap,
                  const doc::DocumentView& view) {
    if (!gap) return;
    const QTransform toView = rendering::artToViewTransform(view);
    const QPointF from = toView.map(QPointF(gap->onFirst.x(), gap->onFirst.y()));
    const QPointF to = toView.map(QPointF(gap->onSecond.x(), gap->onSecond.y()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kGapColor, 1));
    painter.drawLine(from, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGapColor);
    painter.drawEllipse(from, kGapDotRadius, kGapDotRadius);
    painter.drawEllipse(to, kGapDotRadius, kGapDotRadius);
    painter.restore();
}

void paintMarquee(QPainter& painter, const QRect& marquee) {
    // Null means that width and height are both zero, so a marquee dragged straight along one axis
    // is still drawn.
    if (marquee.isNull()) return;
    painter.save();
    painter.setPen(QPen(QColor(40, 40, 40), 1, Qt::DashLine));
    painter.setBrush(QColor(30, 120, 255, 30));
    // A drag up or to the left leaves the corners in reverse order; normalized() swaps them.
    painter.drawRect(marquee.normalized());
    painter.restore();
}

} // namespace gw::ui
