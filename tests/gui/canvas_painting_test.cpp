// The canvas keeps its artwork between paints: what it shows after scrolling, zooming and
// editing must be what a fresh paint of the view shows.
#include "gui_fixture.h"

#include "host/rendering/artwork_painter.h"
#include "host/ui/canvas_overlays.h"
#include "host/ui/document_canvas.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace gw::test {
namespace {

// Curves with strokes of several widths and fills across the page, and a selected square.
std::string drawing() {
    std::string body;
    for (int i = 0; i < 40; ++i) {
        // The strides scatter the curves while keeping starts within 10 to 369 across and 10 to
        // 269 down. For i = 7, x = 10 + 259 = 269 and y = 10 + 371 % 260 = 121.
        const int x = 10 + (i * 37) % 360, y = 10 + (i * 53) % 260;
        // Every third curve is filled, and widths cycle through 0 to 3; p7, the one edited later,
        // has no fill and a width of 3.
        body += "<path id=\"p" + std::to_string(i) + "\" d=\"M" + std::to_string(x) + " " +
                std::to_string(y) + " c 20 -30 40 30 60 0 s 30 20 10 40\" fill=\"" +
                (i % 3 ? "none" : "#8cd") + "\" stroke=\"#224\" stroke-width=\"" +
                std::to_string(i % 4) + "\"/>";
    }
    return pageDrawing(body);
}

QImage freshView(const doc::Document& document, const doc::DocumentView& view) {
    QImage image(view.width(), view.height(), QImage::Format_RGB32);
    QPainter painter(&image);
    // Grid and selection go over the artwork in this order, since the canvas image compared with
    // this one shows them too.
    rendering::ArtworkPainter(document, view).paint(painter);
    ui::paintGrid(painter, document, view);
    ui::paintSelection(painter, document, view);
    return image;
}

// Pixels that differ by more than Qt's antialiasing does a whole number of pixels over.
int wrongPixels(const QImage& shown, const QImage& fresh) {
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = fresh.pixel(x, y);
            // The largest channel difference decides: 3 still passes, 4 counts the pixel as wrong.
            if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))}) > 3)
                ++wrong;
        }
    return wrong;
}

TEST(CanvasPaintingTest, ScrolledZoomedAndEditedCanvasShowsWhatAFreshPaintShows) {
    GuiDriver gui;
    doc::Document& document = gui.openDrawing(drawing());
    gui.chooseToolInToolbox("Selection Tool");
    ui::DocumentCanvas& canvas = gui.window().canvas();
    // Sets a known zoom before the first step.
    gui.window().findChild<QAction*>("viewActualSize")->trigger();
    doc::Art* edited = document.findById("p7");
    ASSERT_NE(edited, nullptr);
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on one another: the art selected is the art already moved, and the scroll
    // back happens while zoomed in. Reordering them changes what is covered.
    const Step steps[] = {
        {"scrolled right",
         [&] {
             canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value() + 37);
         }},
        {"scrolled down",
         [&] { canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->value() + 23); }},
        {"art moved",
         [&] {
             // This edit goes to the document directly rather than through the canvas, so flush
             // comes before the image is read.
             document.transform(edited, doc::Matrix::translation(30, -12));
             canvas.flush();
         }},
        {"art selected",
         [&] {
             document.setAttributes(edited, doc::attr::Selected, doc::attr::Selected);
             canvas.flush();
         }},
        {"zoomed in", [&] { canvas.zoomIn(); }},
        {"scrolled back",
         [&] {
             // A scroll bar clamps its value to its range, so the real move may be shorter than
             // 50. The comparison still holds, because the fresh paint uses whatever origin the
             // canvas ended up with.
             canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value() - 50);
         }},
    };
    for (const Step& step : steps) {
        step.act();
        // The view is read after the step has acted, so both images share its zoom, origin and
        // size; wrongPixels relies on equal sizes.
        EXPECT_EQ(wrongPixels(canvas.image(), freshView(document, *canvas.view())), 0) << step.what;
    }
}

} // namespace
} // namespace gw::test
