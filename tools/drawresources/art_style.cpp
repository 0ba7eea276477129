/*
 * Sets up the fonts, canvases and painters that the pictures share. The font files must be loaded
 * before dejaVu is asked for one of their families, since Qt otherwise quietly substitutes another
 * face.
 */
#include "tools/drawresources/art_style.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace gw::draw {

void loadDejaVuFonts() {
    const QString folder = "/usr/share/fonts/truetype/dejavu/";
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed.ttf",
                             "DejaVuSansCondensed-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(folder + file) < 0) {
            std::fprintf(stderr, "gw-drawresources: cannot load %s%s (install fonts-dejavu-core)\n",
                         qPrintable(folder), file);
            std::exit(1);
        }
    }
}

QFont dejaVu(const char* family, bool bold, int pixelSize) {
    QFont font(family);
    // A size in pixels, unlike one in points, does not depend on the resolution of the image.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage transparentCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    return image;
}

void beginPainting(QPainter& painter, QImage& image) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

} // namespace gw::draw
