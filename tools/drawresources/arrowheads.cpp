#include "tools/drawresources/art_style.h"
#include "tools/drawresources/pictures.h"

#include <QPainterPath>

namespace gw::draw {

QImage drawArrowhead(double degrees) {
    QImage image = transparentCanvas(36, 36);
    QPainter painter;
    beginPainting(painter, image);
    // Pixel (18, 18) sits on the point; the head stands just outside a snap ring so that
    // both stay visible. Screen y grows downwards, hence the turn by -degrees.
    painter.translate(18.5, 18.5);
    painter.rotate(-degrees);
    QPainterPath head;
    head.moveTo(16.5, 0.0);
    head.lineTo(9.0, -5.0);
    head.lineTo(11.0, 0.0);
    head.lineTo(9.0, 5.0);
    head.closeSubpath();
    painter.setPen(QPen(kHalo, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(head);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMeasureRed);
    painter.drawPath(head);
    return image;
}

} // namespace gw::draw
