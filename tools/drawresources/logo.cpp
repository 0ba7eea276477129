/*
 * Draws the 293 x 56 logo: a gauge dial at the left and the word "Gaugewren" in two colours beside
 * it. drawLogo makes the canvas, hands its painter to drawGaugeMark, then sizes and places the
 * wordmark. The opacity is set before either part is drawn, so the faded logo fades as a whole.
 */
#include "tools/drawresources/art_style.h"
#include "tools/drawresources/pictures.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace gw::draw {
namespace {

constexpr int kWidth = 293;
constexpr int kHeight = 56;

// A dial of 240 degrees with ticks and a red needle: the gauge in the name.
void drawGaugeMark(QPainter& painter, QPointF centre, double radius) {
    // Angles run counter-clockwise from +x. The sine is negated because y grows downwards in an
    // image, so 90 degrees lands straight above the centre.
    const auto at = [&](double degrees, double r) {
        const double a = degrees * std::numbers::pi / 180.0;
        return centre + QPointF(std::cos(a) * r, -std::sin(a) * r);
    };
    QPainterPath dial;
    dial.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), -30);
    // The sweep ends at -30 + 240 = 210 degrees, which leaves the 120 degree gap at the bottom.
    dial.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), -30, 240);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSlate, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(dial);
    for (int tick = 0; tick <= 8; ++tick) {
        // Nine ticks 30 degrees apart span the dial: tick 0 at 210, tick 4 at 90, tick 8 at -30.
        // Those three are the major ones.
        const double degrees = 210.0 - tick * 30.0;
        const bool major = tick % 4 == 0;
        painter.setPen(QPen(kSlate, major ? 2.2 : 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(degrees, radius - 4.0), at(degrees, radius - (major ? 10.0 : 7.5)));
    }
    painter.setPen(QPen(kMeasureRed, 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, at(48.0, radius - 5.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSlate);
    painter.drawEllipse(centre, 3.6, 3.6);
}

} // namespace

QImage drawLogo(bool faded) {
    QImage image = transparentCanvas(kWidth, kHeight);
    QPainter painter;
    beginPainting(painter, image);
    if (faded) painter.setOpacity(0.16); // light enough to sit under the preview's readout

    drawGaugeMark(painter, QPointF(28.0, 31.0), 23.0);

    // The wordmark: the largest size that fits beside the mark.
    const QString gauge = "Gauge", wren = "wren";
    const double left = 62.0, room = kWidth - left - 4.0;
    QFont font = dejaVu("DejaVu Sans", true, 38);
    // The metrics are built anew on each pass because they describe the font as it was when they
    // were made. The room is 293 - 62 - 4 = 227 pixels.
    while (QFontMetricsF(font).horizontalAdvance(gauge + wren) > room)
        font.setPixelSize(font.pixelSize() - 1);
    const QFontMetricsF metrics(font);
    // Centres the capitals, not the whole line: a cap height of 28 gives a baseline of 42, with 14
    // pixels free above and below.
    const double baseline = (kHeight + metrics.capHeight()) / 2.0;
    painter.setFont(font);
    painter.setPen(kSlate);
    painter.drawText(QPointF(left, baseline), gauge);
    painter.setPen(kMeasureRed);
    painter.drawText(QPointF(left + metrics.horizontalAdvance(gauge), baseline), wren);
    return image;
}

} // namespace gw::draw
