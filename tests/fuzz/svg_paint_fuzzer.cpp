// Any drawing the importer takes is painted, whole and at a great zoom on its middle, without a
// crash, a hang or an image too large to make: what its gradients, patterns, clips, masks,
// markers, blend modes, pictures and fonts ask of the painter is the file's to say.
#include "host/rendering/artwork_painter.h"
#include "host/svg/svg_import.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result = gw::svg::importSvg({reinterpret_cast<const char*>(data), size}, "fuzz.svg");
    if (!result) return 0;
    gw::doc::Document& document = *result.document;
    gw::doc::DocumentView& view = *document.views().front();
    QImage image(64, 64, QImage::Format_RGB32);
    view.setSize(image.width(), image.height());
    view.fitRect(document.documentRect(), 2);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            const gw::doc::ArtRect page = document.documentRect();
            view.setZoom(1000);
            view.setOrigin({(page.left + page.right) / 2, (page.top + page.bottom) / 2});
        }
        QPainter painter(&image);
        gw::rendering::ArtworkPainter(document, view).paint(painter);
    }
    return 0;
}
