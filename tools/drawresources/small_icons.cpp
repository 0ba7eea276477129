/*
 * Draws three small pictures: a ruler with a plus sign, a diagonal line and the label "1:". Each
 * function has its own canvas and painter, so they share no state. The line and the label take
 * their colour from the caller, so one drawing serves several files.
 */
#include "tools/drawresources/art_style.h"
#include "tools/drawresources/pictures.h"

namespace gw::draw {

QImage drawToolIcon() {
    QImage image = transparentCanvas(22, 18);
    QPainter painter;
    beginPainting(painter, image);

    // A ruler rising to the right, ticks along its upper edge.
    painter.save();
    // The ruler is described around its own middle, so it turns about (9, 11.5).
    painter.translate(9.0, 11.5);
    // Positive angles turn clockwise on screen, so -30 lifts the right end.
    painter.rotate(-30);
    const QRectF ruler(-8.0, -2.75, 16.0, 5.5);
    painter.setPen(QPen(kRulerEdge, 1.0));
    painter.setBrush(kRulerYellow);
    painter.drawRoundedRect(ruler, 0.8, 0.8);
    for (int tick = 0; tick < 5; ++tick) {
        // The ticks fall at -6, -3, 0, 3 and 6, evenly about the middle, with the even-numbered
        // ones longer.
        const double x = ruler.left() + 2.0 + tick * 3.0;
        const double length = tick % 2 == 0 ? 2.6 : 1.6;
        painter.drawLine(QPointF(x, ruler.top()), QPointF(x, ruler.top() + length));
    }
    painter.restore();

    // The plus, pixel-aligned so that it stays crisp at this size.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // These are image pixels again, so the restore must come first. The bars cross at pixel (18,
    // 3).
    painter.fillRect(QRect(15, 3, 7, 1), Qt::black);
    painter.fillRect(QRect(18, 0, 1, 7), Qt::black);
    return image;
}

QImage drawLineSample(const QColor& color) {
    QImage image = transparentCanvas(16, 16);
    QPainter painter;
    beginPainting(painter, image);
    painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    return image;
}

QImage drawScaleLabel(const QColor& color) {
    QImage image = transparentCanvas(13, 11);
    QPainter painter;
    beginPainting(painter, image);
    painter.setFont(dejaVu("DejaVu Sans", true, 11));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, 13, 11), Qt::AlignLeft | Qt::AlignBottom, "1:");
    return image;
}

} // namespace gw::draw
