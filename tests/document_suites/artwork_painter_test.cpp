// What the artwork painter puts on the pixels of a view.

#include "host/rendering/artwork_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <limits>

namespace gw::test {
namespace {

// Builds small documents in memory, paints them through a view into an image and compares single
// pixels with the expected colours. This helper adds a filled square on top of the art in the
// given parent; its handles lie on their points, so the sides are straight. The view is set up
// before painting, because it decides which pixel an artwork point lands on: a page of 100 points
// sits in 120 pixels, with ten pixels of pasteboard on each side. The second test feeds the
// painter extreme gradients and mainly asks that it comes through.
doc::Art* square(doc::Document& document, doc::Art* into, float left, float bottom, float side,
                 doc::Color color) {
    doc::Art* path = document.createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, into);
    auto corner = [](float x, float y) { return doc::Anchor{{x, y}, {x, y}, {x, y}, true}; };
    document.setPath(path,
                     {corner(left, bottom), corner(left + side, bottom),
                      corner(left + side, bottom + side), corner(left, bottom + side)},
                     true);
    doc::PathStyle style;
    style.fill = true;
    style.fillColor = color;
    document.setStyle(path, style);
    return path;
}

TEST(ArtworkPainterTest, PaintsPageFillsStrokesAndResultGroupsButNotHiddenArt) {
    auto document = doc::Document::createBlank(100, 100);
    doc::Art* layer = document->layers().front()->group();
    square(*document, layer, 10, 10, 30, doc::Color::fromRgb(1, 0, 0));
    // Covers (60, 60) to (90, 90), so the sample at (75, 75) would be blue if hidden art were
    // painted.
    doc::Art* hidden = square(*document, layer, 60, 60, 30, doc::Color::fromRgb(0, 0, 1));
    document->setAttributes(hidden, doc::attr::Hidden, doc::attr::Hidden);
    doc::Art* plugin =
        document->createArt(doc::ArtType::PluginArt, doc::Placement::InsideOnTop, layer);
    // This square hangs in the result group of the plugin art, not directly in the layer. The
    // painter has to go down into that group to reach it.
    square(*document, plugin->resultGroup(), 60, 10, 20, doc::Color::fromRgb(0, 1, 0));

    doc::Art* line = document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, layer);
    document->setPath(
        line, {{{10, 50}, {10, 50}, {10, 50}, true}, {{90, 50}, {90, 50}, {90, 50}, true}}, false);
    doc::PathStyle stroke;
    stroke.fill = false;
    stroke.stroke = true;
    stroke.strokeColor = doc::Color::fromGray(1);
    // Centred on y = 50, a width of 4 covers 48 to 52. The sample at y = 50 is therefore black,
    // and the one at 54 shows the page.
    stroke.strokeWidth = 4;
    document->setStyle(line, stroke);

    // Ten pixels of pasteboard around the page, one pixel a point: h = x + 10, v = 110 - y.
    doc::DocumentView& view = *document->views().front();
    view.setSize(120, 120);
    view.setZoom(1);
    view.setOrigin({-10, 110});
    // QImage does not initialise its pixels, so the page and pasteboard colours checked below must
    // come from the painter.
    QImage image(120, 120, QImage::Format_RGB32);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        rendering::ArtworkPainter(*document, view).paint(painter);
    }
    struct Case {
        const char* what;
        float x, y;
        QColor expected;
    };
    // Positions are artwork points. The fill sample (25, 25) is read at pixel (35, 85), and the
    // pasteboard sample (-6, 106) at pixel (4, 4), outside the page.
    const Case cases[] = {
        {"fill", 25, 25, Qt::red},
        {"result group", 70, 20, Qt::green},
        {"hidden art leaves the page", 75, 75, Qt::white},
        {"stroke", 70, 50, Qt::black},
        {"beside the stroke", 70, 54, Qt::white},
        {"pasteboard", -6, 106, QColor(204, 204, 204)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixelColor(int(c.x + 10), int(110 - c.y)), c.expected) << c.what;
}

// Uses the same view as the test above, so a pixel (h, v) again shows the artwork point (h - 10,
// 110 - v).
QImage paintPage(const doc::Document& document) {
    doc::DocumentView& view = *document.views().front();
    view.setSize(120, 120);
    view.setZoom(1);
    view.setOrigin({-10, 110});
    QImage image(120, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    rendering::ArtworkPainter(document, view).paint(painter);
    return image;
}

// Paint a drawing or a module can ask for at the limits of numbers paints what it can, or
// nothing, and never takes the painter down.
TEST(ArtworkPainterTest, GradientsAtTheLimitsOfNumbersPaintWhatTheyCan) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The matrices fail in different ways. Products of 1e308 overflow to infinity, the determinant
    // of the 1e-300 scale underflows to 0, and the flat matrix has 1 · 1 - 1 · 1 = 0, so it has no
    // inverse.
    struct Case {
        const char* what;
        doc::Matrix toArtwork;
        double r;
    } cases[] = {
        {"not a number", {nan, 0, 0, 1, 0, 0}, 0.5},
        {"past the largest double", {1e308, 0, 0, 1e308, 1e308, 0}, 1e308},
        {"vanishingly small", {1e-300, 0, 0, 1e-300, 10, 10}, 0.5},
        {"flat", {1, 1, 1, 1, 0, 0}, 0.5},
        {"huge", {1e30, 0, 0, 1e30, -1e30, 1e30}, 1e10},
    };
    for (const Case& c : cases)
        for (auto kind : {doc::Gradient::Kind::Linear, doc::Gradient::Kind::Radial}) {
            SCOPED_TRACE(c.what);
            auto document = doc::Document::createBlank(100, 100);
            doc::Art* layer = document->layers().front()->group();
            doc::Art* path = square(*document, layer, 10, 10, 30, doc::Color::fromRgb(1, 0, 0));
            doc::Appearance a;
            doc::Gradient g;
            g.kind = kind;
            g.r = c.r;
            // Repeating carries the stops on past the end of the gradient, so a tiny or degenerate
            // one could call for endless repeats.
            g.spread = doc::Gradient::Spread::Repeat;
            g.toArtwork = c.toArtwork;
            g.stops = {{0, doc::Color::fromRgb(0, 1, 0), 1}, {1, doc::Color::fromRgb(0, 0, 1), 1}};
            a.fillGradient = g;
            document->setAppearance(path, a);
            document->transform(path, {1e300, 0, 0, 1e300, 0, 0}); // a module may ask this
            // Pixel (80, 30) is artwork point (70, 80): on the page, but outside the square as it
            // was drawn, from 10 to 40. It must stay white whatever becomes of the gradient.
            EXPECT_EQ(paintPage(*document).pixelColor(80, 30), QColor(Qt::white));
        }
}

} // namespace
} // namespace gw::test
