/*
 * Builds a Qt cursor by copying a resource's black, white and transparent pixels into an ARGB
 * image, keeping its size and hot spot.
 */
#include "host/ui/module_cursor.h"

#include <QImage>
#include <QPixmap>

namespace gw::ui {

QCursor cursorFromResource(const resources::Cursor& cursor) {
    QImage image(cursor.width, cursor.height, QImage::Format_ARGB32);
    // A new QImage is uninitialised, and transparent pixels are skipped below, so they depend on
    // this fill.
    image.fill(Qt::transparent);
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x) {
            switch (cursor.at(x, y)) {
            case resources::CursorPixel::Black:
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
                break;
            case resources::CursorPixel::White:
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
                break;
            case resources::CursorPixel::Transparent:
                break;
            }
        }
    return QCursor(QPixmap::fromImage(image), cursor.hotSpotX, cursor.hotSpotY);
}

} // namespace gw::ui
