// The window's canvas shows a drawing's gradients and opacity, as snapshots do.
#include "gui_fixture.h"

#include "host/ui/document_canvas.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cstdlib>

namespace gw::test {
namespace {

// Allows a difference of 3 per channel, room for rounding in blending and gradient steps. Alpha is
// not compared.
void expectColour(QColor actual, QColor expected, const char* what) {
    EXPECT_LE(std::abs(actual.red() - expected.red()), 3) << what;
    EXPECT_LE(std::abs(actual.green() - expected.green()), 3) << what;
    EXPECT_LE(std::abs(actual.blue() - expected.blue()), 3) << what;
}

TEST(WindowPainting, GradientsAndAGroupsOpacityShowOnTheCanvas) {
    GuiDriver gui;
    gui.openDrawing(pageDrawing(
        R"~(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="200">)~"
        R"~(<stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>)~"
        R"~(</linearGradient><rect x="0" y="0" width="200" height="100" fill="url(#g)"/>)~"
        R"~(<g opacity="0.5"><rect x="220" y="20" width="100" height="100" fill="#f00"/>)~"
        R"~(<rect x="270" y="70" width="100" height="100" fill="#f00"/></g>)~"));
    gui.window().findChild<QAction*>("viewActualSize")->trigger();
    const QImage& image = gui.window().canvas().image();
    auto at = [&](double x, double y) { return image.pixelColor(gui.pagePixel({x, y})); };
    // The gradient runs from x = 0 to x = 200, so x = 50 is a quarter along: red 255 × 0.75 ≈ 191,
    // blue 255 × 0.25 ≈ 64.
    expectColour(at(50, 50), QColor(191, 0, 64), "a quarter along the gradient");
    expectColour(at(150, 50), QColor(64, 0, 191), "three quarters along");
    // The group is laid on as one: where its members overlap it is no darker.
    expectColour(at(240, 40), QColor(255, 128, 128), "one member");
    // The point (300, 100) lies in both squares. Half-opaque red over white leaves green and blue
    // at about 128; with the opacity applied to the members one by one, the second layer would
    // halve them again to about 64.
    expectColour(at(300, 100), QColor(255, 128, 128), "both members");
}

} // namespace
} // namespace gw::test
