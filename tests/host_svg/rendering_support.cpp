/*
 * Paints a document's page into an in-memory image, fitted whole over white, and creates on demand
 * the one application object that text drawing relies on.
 */
#include "rendering_support.h"

#include "host/rendering/artwork_painter.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace gw::svg::testing {

void ensureGuiApplication() {
    // Static because QGuiApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "host_svg_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) static QGuiApplication application(argc, argv);
}

QImage paintPage(const doc::Document& document, int width, int height) {
    const doc::ArtRect page = document.documentRect();
    doc::DocumentView view;
    view.setSize(width, height);
    // The smaller ratio keeps the whole page in view: 300 × 200 into 96 × 96 takes 0.32, not 0.48.
    view.setZoom(std::min(width / double(page.width()), height / double(page.height())));
    view.setOrigin({page.left, page.top});
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rendering::ArtworkPainter(document, view).paint(painter);
    return image;
}

} // namespace gw::svg::testing
