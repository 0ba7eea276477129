// The Measure panel follows the selection made with the mouse, and View shows or hides it.
#include "gui_fixture.h"

#include "host/ui/measure_panel.h"

#include <QAction>
#include <QDockWidget>

#include <gtest/gtest.h>

namespace gw::test {
namespace {

QString lineOf(const readout::MeasureReadout& readout, const QString& label) {
    for (const auto& [name, value] : readout.lines)
        if (name == label) return value;
    return {};
}

TEST(MeasurePanelTest, ShowsTheSelectionsMeasuresAndTheGapBetweenTwoObjects) {
    GuiDriver gui;
    gui.openDrawing(pageDrawing(R"(<path id="a" d="M50 100 H150 V200 H50 Z" fill="#ccc"/>
<path id="b" d="M200 100 H300 V200 H200 Z" fill="#ccc"/>)"));
    gui.window().findChild<QAction*>("viewActualSize")->trigger();
    gui.chooseToolInToolbox("Selection Tool");
    ui::MeasurePanel& panel = gui.window().measurePanel();
    EXPECT_TRUE(panel.readout().lines.isEmpty());

    gui.click(gui.pagePixel({100, 150}));
    EXPECT_EQ(lineOf(panel.readout(), "Area"), QString::fromUtf8("10000 pt²"));
    EXPECT_EQ(lineOf(panel.readout(), "Perimeter"), "400 pt");
    EXPECT_TRUE(lineOf(panel.readout(), "Gap").isEmpty());

    gui.click(gui.pagePixel({250, 150}), Qt::ShiftModifier);
    EXPECT_EQ(panel.readout().objectCount, 2);
    EXPECT_EQ(lineOf(panel.readout(), "Gap"), "50 pt");

    auto* dock = gui.window().findChild<QDockWidget*>("measureDock");
    ASSERT_NE(dock, nullptr);
    QAction* show = gui.window().findChild<QAction*>("viewMeasure");
    ASSERT_NE(show, nullptr);
    const bool shown = !dock->isHidden();
    show->trigger();
    EXPECT_EQ(!dock->isHidden(), !shown);
}

} // namespace
} // namespace gw::test
