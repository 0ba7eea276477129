/*
 * Draws the ring marks and the grab marker, each in colour over a wider halo. drawRing picks a
 * path, colour and width by style and leaves the painting to strokeWithHalo; drawGrabMarker builds
 * its arrows and paints both layers itself. The centres end in .5 because that is the middle of a
 * pixel in painter coordinates.
 */
#include "tools/drawresources/art_style.h"
#include "tools/drawresources/pictures.h"

#include <QPainterPath>
#include <QTransform>

namespace gw::draw {
namespace {

// The module places a 24 x 24 ring with pixel (12, 12) on the snapped point.
const QPointF kRingCentre(12.5, 12.5);

// Each mark is stroked twice: a wider white halo, then the colour.
void strokeWithHalo(QPainter& painter, const QPainterPath& path, const QColor& color,
                    double width) {
    painter.setBrush(Qt::NoBrush);
    // The halo is 2 wider than the colour and so shows 1 pixel on each side. It must go first or
    // it would cover the colour. For a ring of radius 7.5 and width 2 the halo spans radii 5.5 to
    // 9.5 and the colour 6.5 to 8.5.
    painter.setPen(QPen(kHalo, width + 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
}

QPainterPath circle(double radius) {
    QPainterPath path;
    path.addEllipse(kRingCentre, radius, radius);
    return path;
}

QPainterPath crossHairSquare() {
    QPainterPath path;
    const double half = 6.0;
    path.addRect(QRectF(kRingCentre - QPointF(half, half), QSizeF(2 * half, 2 * half)));
    // Ticks across the middle of each side point at the snapped pixel.
    const double inner = half - 3.0, outer = half + 3.5;
    // Each tick runs from 3 to 9.5 out from the centre and crosses the side at 6, which leaves the
    // middle of the square open.
    for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        path.moveTo(kRingCentre + direction * inner);
        path.lineTo(kRingCentre + direction * outer);
    }
    return path;
}

} // namespace

QImage drawRing(RingStyle style) {
    QImage image = transparentCanvas(24, 24);
    QPainter painter;
    beginPainting(painter, image);
    // A new style needs a case here; without one the image stays transparent.
    switch (style) {
    case RingStyle::RedRing:
        strokeWithHalo(painter, circle(7.5), kMeasureRed, 2.0);
        break;
    case RingStyle::BlueRing:
        strokeWithHalo(painter, circle(7.5), kRingBlue, 2.0);
        break;
    case RingStyle::SmallThickRing:
        strokeWithHalo(painter, circle(4.0), kMeasureRed, 3.0);
        break;
    case RingStyle::CrossHairSquare:
        strokeWithHalo(painter, crossHairSquare(), kMeasureRed, 1.5);
        break;
    }
    return image;
}

QImage drawGrabMarker() {
    QImage image = transparentCanvas(29, 29);
    QPainter painter;
    beginPainting(painter, image);
    // Drawn with pixel (14, 14) on the grabbed endpoint.
    const QPointF centre(14.5, 14.5);
    QPainterPath arrows;
    for (int quarter = 0; quarter < 4; ++quarter) {
        QTransform turn;
        // Qt applies the later call to the points first, so the arrow turns about its own origin
        // and is then moved to the centre. In the other order it would swing around the image's
        // corner.
        turn.translate(centre.x(), centre.y());
        turn.rotate(90.0 * quarter);
        QPainterPath arrow;
        arrow.moveTo(4.0, -1.0);
        arrow.lineTo(8.5, -1.0);
        arrow.lineTo(8.5, -4.0);
        // The tip reaches 14.5 + 13.5 = 28, and the halo adds 1 pixel, which just fills the 29
        // pixel image.
        arrow.lineTo(13.5, 0.0);
        arrow.lineTo(8.5, 4.0);
        arrow.lineTo(8.5, 1.0);
        arrow.lineTo(4.0, 1.0);
        arrow.closeSubpath();
        arrows.addPath(turn.map(arrow));
    }
    // The outline lies half inside the arrows; the fill drawn over it leaves 1 pixel of halo
    // around them.
    painter.setPen(QPen(kHalo, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrows);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMeasureRed);
    painter.drawPath(arrows);
    return image;
}

} // namespace gw::draw
