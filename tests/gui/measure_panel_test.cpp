// The Measure panel follows the selection made with the mouse, and View shows or hides it;
// the gap it shows is drawn on the canvas, and Edit › Copy copies it once the panel was used.
#include "gui_fixture.h"

#include "host/ui/document_canvas.h"
#include "host/ui/measure_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace gw::test {
namespace {

QString lineOf(const readout::MeasureReadout& readout, const QString& label) {
    for (const auto& [name, value] : readout.lines)
        if (name == label) return value;
    return {};
}

// Both shapes are 100 points square with facing sides at x = 150 and x = 200, hence area 100 × 100
// = 10000, perimeter 4 × 100 = 400 and gap 200 − 150 = 50.
TEST(MeasurePanelTest, ShowsTheSelectionsMeasuresAndTheGapBetweenTwoObjects) {
    GuiDriver gui;
    gui.openDrawing(pageDrawing(R"(<path id="a" d="M50 100 H150 V200 H50 Z" fill="#ccc"/>
<path id="b" d="M200 100 H300 V200 H200 Z" fill="#ccc"/>)"));
    gui.window().findChild<QAction*>("viewActualSize")->trigger();
    gui.chooseToolInToolbox("Selection Tool");
    ui::MeasurePanel& panel = gui.window().measurePanel();
    EXPECT_TRUE(panel.readout().lines.isEmpty());

    // The point is inside the square, away from its sides, so the click relies on the fill being
    // hit.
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
    // The check is against the state found here, so it holds whether the dock starts shown or
    // hidden.
    const bool shown = !dock->isHidden();
    show->trigger();
    EXPECT_EQ(!dock->isHidden(), !shown);
}

constexpr const char* kTwoSquares = R"(<path id="a" d="M50 100 H150 V200 H50 Z" fill="#ccc"/>
<path id="b" d="M200 100 H300 V200 H200 Z" fill="#ccc"/>)";

// Two squares 50 pt apart, both selected with the Selection Tool at actual size.
class TwoSelectedSquares : public ::testing::Test {
  protected:
    void SetUp() override {
        gui.openDrawing(pageDrawing(kTwoSquares));
        gui.window().findChild<QAction*>("viewActualSize")->trigger();
        gui.chooseToolInToolbox("Selection Tool");
        gui.click(gui.pagePixel({100, 150}));
        gui.click(gui.pagePixel({250, 150}), Qt::ShiftModifier);
        ASSERT_TRUE(panel().readout().gap);
    }
    ui::MeasurePanel& panel() { return gui.window().measurePanel(); }
    QAction& action(const char* name) { return *gui.window().findChild<QAction*>(name); }
    // Whether the canvas shows the gap's colour at an artwork point.
    bool gapColourAt(Geom::Point at) {
        gui.window().canvas().flush();
        const QColor seen =
            gui.window().canvas().image().pixelColor(gui.pixelOf({float(at.x()), float(at.y())}));
        return seen.red() > 180 && seen.green() < 90 && seen.blue() > 60;
    }
    GuiDriver gui;
};

TEST_F(TwoSelectedSquares, TheGapIsDrawnBetweenItsClosestPointsWhileThePanelShowsIt) {
    const geometry::Gap gap = *panel().readout().gap;
    const Geom::Point middle = (gap.onFirst + gap.onSecond) / 2;
    EXPECT_TRUE(gapColourAt(gap.onFirst));
    EXPECT_TRUE(gapColourAt(gap.onSecond));
    EXPECT_TRUE(gapColourAt(middle));

    // Hidden panel, hidden line; shown again, the line is back.
    action("viewMeasure").trigger();
    EXPECT_FALSE(gapColourAt(middle));
    action("viewMeasure").trigger();
    EXPECT_TRUE(gapColourAt(middle));

    // Dragging both squares 50 pt to the right: no line at the old place while they move (it
    // would cross the left square now), then the line where the gap is measured again.
    gui.press(gui.pagePixel({250, 150}));
    gui.moveTo(gui.pagePixel({275, 150}));
    gui.moveTo(gui.pagePixel({300, 150}));
    EXPECT_FALSE(gapColourAt(middle));
    gui.release(gui.pagePixel({300, 150}));
    ASSERT_TRUE(panel().readout().gap);
    const geometry::Gap moved = *panel().readout().gap;
    EXPECT_NEAR(moved.onFirst.x() - gap.onFirst.x(), 50, 1e-3);
    EXPECT_TRUE(gapColourAt((moved.onFirst + moved.onSecond) / 2));
    EXPECT_FALSE(gapColourAt(middle));

    // One object left selected: no gap, no line.
    gui.click(gui.pagePixel({300, 150}), Qt::ShiftModifier);
    EXPECT_FALSE(panel().readout().gap);
    EXPECT_FALSE(gapColourAt(middle));
}

TEST_F(TwoSelectedSquares, CopyTakesThePanelsValuesOnceThePanelWasUsedLast) {
    QAction& copy = action("editCopy");
    // The canvas was used last and the Selection Tool has no readout: nothing to copy.
    EXPECT_FALSE(copy.isEnabled());

    QTest::mouseClick(&panel(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(copy.isEnabled());
    copy.trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, readout::measureText(panel().readout()));
    EXPECT_TRUE(copied.contains("Gap: 50 pt")) << copied.toStdString();

    // Measuring on the canvas makes the tool's readout what Copy takes again...
    gui.chooseToolInToolbox("Gaugewren Tool");
    gui.click(gui.pagePixel({20, 250}));
    gui.moveTo(gui.pagePixel({120, 250}));
    gui.click(gui.pagePixel({120, 250}));
    copy.trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("100 pt"))
        << QGuiApplication::clipboard()->text().toStdString();

    // ...until the panel is clicked again, whatever the tool: here on a value, then Ctrl+C.
    QGuiApplication::clipboard()->clear();
    QApplication::processEvents(); // the panel's rows laid out, as on screen
    QLabel* value = nullptr;
    for (QLabel* label : panel().findChildren<QLabel*>())
        if (label->text() == "50 pt") value = label;
    ASSERT_NE(value, nullptr);
    QTest::mouseClick(value, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), readout::measureText(panel().readout()));
}

} // namespace
} // namespace gw::test
