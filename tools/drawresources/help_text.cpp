/*
 * Draws three lines of help into one transparent picture, shrinking the font until the longest
 * line fits and then centring each line in a strip of its own.
 */
#include "tools/drawresources/art_style.h"
#include "tools/drawresources/pictures.h"

#include <QFontMetricsF>
#include <QStringList>

namespace gw::draw {

QImage drawHelpText() {
    constexpr int width = 328, height = 49;
    const QStringList lines = {
        "Delete measures: Alt- or Shift-Alt-click on the measure data",
        "Move measures: Alt-click on an endpoint",
        "Convert all measures to paths: Shift-click on any measure data",
    };
    QImage image = transparentCanvas(width, height);
    QPainter painter;
    beginPainting(painter, image);

    // The largest size at which the longest line fits, with a little air on both sides.
    QFont font = dejaVu("DejaVu Sans Condensed", false, 12);
    auto widest = [&] {
        double most = 0;
        for (const QString& line : lines)
            most = std::max(most, QFontMetricsF(font).horizontalAdvance(line));
        return most;
    };
    // The text may take 322 of the 328 pixels. The size falls from 12 in steps of one and stops at
    // 8, even if a line is still wider.
    while (widest() > width - 6 && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    // Whole-number division: 49 / 3 gives strips of 16 pixels and leaves the bottom row empty.
    const int pitch = height / int(lines.size());
    for (int i = 0; i < int(lines.size()); ++i)
        painter.drawText(QRect(0, i * pitch, width, pitch), Qt::AlignCenter, lines[i]);
    return image;
}

} // namespace gw::draw
