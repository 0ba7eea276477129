// What a person reads in the window: coordinates that agree between the Info panel, the rulers
// and Glidescan in either convention, ruler labels in every unit, and nothing stale or silent
// after undo, open, close and new.
#include "gui_fixture.h"

#include "host/runtime/host_actions.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/preference_store.h"
#include "host/ui/document_canvas.h"
#include "host/ui/info_panel.h"
#include "host/ui/ruler.h"
#include "host/ui/toolbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

namespace gw::test {
namespace {

// The demo's triangle on a 400 × 300 page; its apex is at (150, 40) as the file counts.
const std::string kTriangle =
    pageDrawing(R"(<polygon id="triangle" points="60,90 150,40 170,140" fill="#f1c40f"/>)");
// The pointer is sent to this corner in the tests below; moved by hand, it must stay a vertex of
// the polygon above, and the expected Y values in the conventions must move with it.
const QPointF kApex{150, 40};

// The value a ruler shows at a pixel, read off its labelled ticks as a person reads a ruler.
double rulerValueAt(const ui::Ruler& ruler, double pixel) {
    // Takes the first two labelled ticks as a scale and extends it in a straight line, so the
    // pixel need not lie between them. With 0 at pixel 100 and 50 at pixel 150 the scale is 1 per
    // pixel, and pixel 250 reads 150. Where values fall as pixels grow, the scale simply comes out
    // negative.
    std::vector<ui::RulerTick> labelled;
    for (const ui::RulerTick& tick : ruler.ticks())
        if (!tick.label.isEmpty()) labelled.push_back(tick);
    // One label gives no scale. NAN fails every EXPECT_NEAR it reaches, so a ruler without labels
    // cannot pass by accident.
    if (labelled.size() < 2) return NAN;
    const ui::RulerTick& a = labelled[0];
    const ui::RulerTick& b = labelled[1];
    const double perPixel = (b.label.toDouble() - a.label.toDouble()) / (b.pixel - a.pixel);
    return a.label.toDouble() + (pixel - a.pixel) * perPixel;
}

// Skips the minor ticks, which carry no label. The list comes back shorter than `count` when the
// ruler has fewer labels, so comparing it with an expected list also checks how many there are.
QStringList firstLabels(const ui::Ruler& ruler, int count) {
    QStringList labels;
    for (const ui::RulerTick& tick : ruler.ticks())
        if (!tick.label.isEmpty() && labels.size() < count) labels << tick.label;
    return labels;
}

struct Convention {
    // Becomes the last part of the test's name, where googletest wants letters and digits only and
    // no two cases alike.
    const char* what;
    bool yDown;
    double apexY; // what every reading of the apex's Y says
};

// Printed in test names, so that they read as the case, not as bytes.
void PrintTo(const Convention& convention, std::ostream* out) {
    *out << convention.what;
}

// Runs each test once per convention. The preference goes in through the driver's seed, before the
// host starts. GetParam is static, so the seed can call it without capturing anything.
class CoordinatesTest : public ::testing::TestWithParam<Convention> {
  protected:
    // The drawing is opened before the zoom is set and the tool chosen, and the tests turn page
    // points into pixels only after that, because the pixel of a point depends on the view.
    CoordinatesTest()
        : gui([](PreferenceStore& store) { store.put("", "isRulerIn4thQuad", GetParam().yDown); }) {
        gui.openDrawing(kTriangle);
        action("viewActualSize")->trigger();
        gui.chooseToolInToolbox("Gaugewren Tool");
    }

    // Looks the action up by its object name. The result is null for an unknown name and most
    // callers use it unchecked, so a renamed action has to be renamed here as well.
    QAction* action(const char* name) { return gui.window().findChild<QAction*>(name); }

    // The apex's Y in the Info panel, on the vertical ruler and in Glidescan.
    void expectApexReadsTheSameEverywhere(const char* system) {
        // The test calls this three times, and from the second call on the pointer already rests
        // on the apex. Stepping 30 pixels away first makes the last move a real one, and clearing
        // the log between the two leaves only the texts drawn for the apex.
        const QPoint apex = gui.pagePixel(kApex);
        gui.moveTo(apex + QPoint(30, 30));
        gui.clearLog();
        gui.moveTo(apex);
        const double expected = GetParam().apexY;
        // QString::number writes 40 and 260 without decimals, so the text looked for is "40 pt" or
        // "260 pt".
        const QString y = QString::number(expected) + " pt";
        EXPECT_EQ(gui.window().infoPanel().readout().y, y) << system;
        EXPECT_EQ(gui.window().infoPanel().readout().x, "150 pt") << system;
        // The apex was turned into a whole pixel, so the ruler's value there can miss the exact
        // number by a fraction of a point; 0.6 allows for that rounding but not for a whole point.
        EXPECT_NEAR(rulerValueAt(gui.window().canvas().verticalRuler(), apex.y()), expected, 0.6)
            << system;
        EXPECT_NEAR(rulerValueAt(gui.window().canvas().horizontalRuler(), apex.x()), 150, 0.6)
            << system;
        // The separator keeps a match from running across the end of one drawn text into the next.
        const QString glidescan = gui.drawnTexts().join('|');
        EXPECT_TRUE(glidescan.contains(y)) << system << ": " << glidescan.toStdString();
        EXPECT_TRUE(glidescan.contains("150 pt")) << system << ": " << glidescan.toStdString();
    }

    GuiDriver gui;
};

TEST_P(CoordinatesTest, TheApexReadsTheSameInThePanelTheRulersAndGlidescanInBothSystems) {
    const QLabel* status = gui.window().statusBar()->findChild<QLabel*>("coordinatesStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().startsWith("Document coordinates")) << status->text().toStdString();
    // Compares two truths, so the words must be there with Y down and must be missing with Y up.
    EXPECT_EQ(status->text().contains("Y down"), GetParam().yDown);
    expectApexReadsTheSameEverywhere("document coordinates");

    // The diameter key and the menu are one switch: both say artboard coordinates now.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_BracketRight, Qt::NoModifier, "]");
    // sendEvent delivers the key to the canvas itself, without regard to keyboard focus, and
    // returns once it is handled, so the checks can follow at once.
    QApplication::sendEvent(&gui.window().canvas(), &key);
    EXPECT_TRUE(action("coordinatesArtboard")->isChecked());
    EXPECT_TRUE(status->text().startsWith("Artboard coordinates")) << status->text().toStdString();
    // The expected numbers do not change with the system: on this drawing the page and the
    // artboard must give the apex the same coordinates.
    expectApexReadsTheSameEverywhere("artboard coordinates");

    action("coordinatesDocument")->trigger();
    expectApexReadsTheSameEverywhere("document coordinates again");
}

// The apex lies 40 below the top edge of a page 300 high, so counted from the bottom edge it is at
// 300 − 40 = 260.
INSTANTIATE_TEST_SUITE_P(Conventions, CoordinatesTest,
                         ::testing::Values(Convention{"TopLeftYDown", true, 40},
                                           Convention{"BottomLeftYUp", false, 260}),
                         [](const auto& test) { return std::string(test.param.what); });

// ---- rulers ------------------------------------------------------------------------------------

struct RulerCase {
    // Completes the object name of the menu action, "units-" and this, and also begins the test's
    // name.
    const char* units; // as the Units menu names them
    double zoom;
    // Its length also decides how many of the ruler's labels are compared.
    QStringList firstLabels; // from the page's left edge
};

void PrintTo(const RulerCase& ruler, std::ostream* out) {
    *out << ruler.units << " at zoom " << ruler.zoom;
}

class RulerLabelsTest : public ::testing::TestWithParam<RulerCase> {};

// Checks the numbers on the labels and then the room between them. A step that is right in its
// unit but too narrow for its text fails in the second part.
TEST_P(RulerLabelsTest, EachUnitCountsInItsOwnNumbersAtStepsItsLabelsFit) {
    const RulerCase& c = GetParam();
    GuiDriver gui;
    doc::Document& document = gui.openDrawing(kTriangle);
    gui.window().findChild<QAction*>(QString("units-") + c.units)->trigger();
    doc::DocumentView& view = *gui.window().canvas().view();
    view.setZoom(c.zoom);
    // With the page's left edge at the view's origin, the labels are expected to begin at 0 at any
    // zoom.
    view.setOrigin({document.documentRect().left, document.documentRect().top});
    // Zoom and origin were set on the view itself, not by way of the canvas, so the rulers are
    // told to work out their ticks again before these are read.
    gui.window().canvas().refreshRulers();

    const ui::Ruler& ruler = gui.window().canvas().horizontalRuler();
    EXPECT_EQ(firstLabels(ruler, int(c.firstLabels.size())), c.firstLabels);
    // Labels never run into the next one, and minor ticks stand between them.
    const QFontMetricsF metrics(ui::Ruler::labelFont());
    // Holds the last labelled tick only. Minor ticks are counted and passed over, so the distance
    // is measured from label to label.
    std::optional<ui::RulerTick> previous;
    int minorTicks = 0;
    for (const ui::RulerTick& tick : ruler.ticks()) {
        if (tick.label.isEmpty()) {
            ++minorTicks;
            continue;
        }
        if (previous) {
            // Each label gets its own width and 3 pixels more. A label 12 pixels wide at pixel 50
            // reaches 65, so the next labelled tick must lie beyond 65.
            EXPECT_LT(previous->pixel + 3 + metrics.horizontalAdvance(previous->label), tick.pixel)
                << previous->label.toStdString() << " runs into " << tick.label.toStdString();
        }
        previous = tick;
    }
    EXPECT_GT(minorTicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Units, RulerLabelsTest,
                         ::testing::Values(RulerCase{"points", 1, {"0", "50", "100", "150"}},
                                           RulerCase{"points", 4, {"0", "10", "20", "30"}},
                                           RulerCase{"pixels", 1, {"0", "50", "100", "150"}},
                                           RulerCase{"millimeters", 1, {"0", "10", "20", "30"}},
                                           RulerCase{"millimeters", 0.25, {"0", "50", "100"}},
                                           RulerCase{"centimeters", 1, {"0", "1", "2", "3"}},
                                           RulerCase{"inches", 1, {"0", "0.5", "1", "1.5"}},
                                           RulerCase{"inches", 0.25, {"0", "2", "4"}},
                                           RulerCase{"inches", 8, {"0", "0.125", "0.25", "0.375"}},
                                           RulerCase{"picas", 1, {"0", "2", "4", "6"}}),
                         [](const auto& test) {
                             // Zoom is written as a percentage because a decimal point is not
                             // allowed in a test name: inches at 0.25 becomes "inchesAt25Percent".
                             // Each pair of unit and zoom must stay unique.
                             return std::string(test.param.units) + "At" +
                                    std::to_string(int(test.param.zoom * 100)) + "Percent";
                         });

// ---- nothing silent, nothing stale --------------------------------------------------------------

class WindowStateTest : public ::testing::Test {
  protected:
    // No preferences are seeded here, so these tests run with the settings of a first run.
    WindowStateTest() {
        gui.openDrawing(kTriangle);
        action("viewActualSize")->trigger();
        gui.chooseToolInToolbox("Gaugewren Tool");
    }
    QAction* action(const char* name) { return gui.window().findChild<QAction*>(name); }
    // Measures with two clicks and a move between them. This relies on the Gaugewren Tool being
    // active and on its click mode, not the click_drag one. Both points are page points with y
    // down, so {20, 200} to {120, 200} is 100 pt.
    void measure(QPointF from, QPointF to) {
        gui.click(gui.pagePixel(from));
        gui.moveTo(gui.pagePixel(to));
        gui.click(gui.pagePixel(to));
    }
    // Ruler Unit Changed and Document Changed; a step of art alone sends only the second.
    std::size_t notices() { return gui.messages("AI Notify").size(); }

    GuiDriver gui;
};

TEST_F(WindowStateTest, UndoAndRedoOfAUnitChangeTellTheModuleSoReadoutsAndRulersFollow) {
    measure({20, 200}, {120, 200});
    action("units-millimeters")->trigger();
    // 100 pt is 100 × 25.4 / 72 = 35.278 mm.
    ASSERT_EQ(gui.window().infoPanel().readout().distance, "35.278 mm");
    const QStringList millimetres = firstLabels(gui.window().canvas().horizontalRuler(), 3);

    // The pointer does not move from here on, so any text found in the log was drawn because of
    // the undo itself.
    gui.clearLog();
    action("editUndo")->trigger();
    EXPECT_EQ(notices(), 2u);
    EXPECT_TRUE(gui.drawnTexts().join(' ').contains("100 pt")) << "the kept readout follows";
    EXPECT_TRUE(action("units-points")->isChecked());
    EXPECT_NE(firstLabels(gui.window().canvas().horizontalRuler(), 3), millimetres);

    gui.clearLog();
    action("editRedo")->trigger();
    EXPECT_EQ(notices(), 2u);
    EXPECT_TRUE(gui.drawnTexts().join(' ').contains("35.278 mm"));
    EXPECT_EQ(firstLabels(gui.window().canvas().horizontalRuler(), 3), millimetres);
}

TEST_F(WindowStateTest, AfterCloseOpenOrNewNothingOfTheOldDrawingIsShownOrKept) {
    // The cases run one after another in the same window, so each starts from what the one before
    // left behind.
    const struct {
        const char* what;
        std::function<void(GuiDriver&)> replace;
    } cases[] = {
        {"close", [](GuiDriver& g) { g.window().closeDocument(); }},
        {"open", [](GuiDriver& g) { g.openDrawing(pageDrawing(""), "empty.svg"); }},
        {"new", [](GuiDriver& g) { g.window().newDocument(400, 300, doc::RulerUnits::Points); }},
    };
    for (const auto& c : cases) {
        // Only the close case leaves no document. The empty page from the open case stays for the
        // next round; it is also 400 × 300, so the same points can be measured on it.
        if (!gui.window().canvas().document()) gui.openDrawing(kTriangle);
        action("viewActualSize")->trigger();
        // A kept measurement, and Glidescan over the apex.
        measure({20, 200}, {120, 200});
        gui.moveTo(gui.pagePixel(kApex));
        // Without something on show beforehand, the checks for emptiness below would prove
        // nothing.
        ASSERT_FALSE(gui.window().infoPanel().readout().y.isEmpty()) << c.what;
        gui.clearLog();
        c.replace(gui);
        EXPECT_EQ(gui.window().infoPanel().readout(), readout::InfoReadout{}) << c.what;
        const QString drawn = gui.drawnTexts().join('|');
        // Lengths in these drawings are written in points, so a single " pt" among the new texts
        // would be a leftover readout.
        EXPECT_FALSE(drawn.contains(" pt")) << c.what << ": " << drawn.toStdString();
        // The host keeps the values apart from the panel that shows them, so both have to be
        // empty.
        EXPECT_TRUE(gui.host().objects().infoValues.empty()) << c.what;
        EXPECT_FALSE(gui.window().isWindowModified()) << c.what;
    }
}

TEST_F(WindowStateTest, TheTitleBarShowsUnsavedChangesUntilTheDrawingIsSaved) {
    EXPECT_FALSE(gui.window().isWindowModified());
    // Qt puts its mark for unsaved changes where the title has [*]; a title without it could not
    // show the modified state.
    EXPECT_TRUE(gui.window().windowTitle().contains("[*]"));
    measure({20, 200}, {120, 200});
    EXPECT_FALSE(gui.window().isWindowModified()) << "a measurement does not change the drawing";
    action("units-millimeters")->trigger();
    EXPECT_TRUE(gui.window().isWindowModified());
    // writeFile only supplies a path in the scratch folder, with an empty file there for the save
    // to replace.
    ASSERT_TRUE(gui.window().saveTo(gui.writeFile("saved.svg", "")));
    EXPECT_FALSE(gui.window().isWindowModified());
}

TEST_F(WindowStateTest, UndoingBackToTheSavedDrawingClearsTheMarkAndRedoSetsItAgain) {
    auto modified = [&] { return gui.window().isWindowModified(); };
    action("units-millimeters")->trigger();
    ASSERT_TRUE(modified());
    action("editUndo")->trigger();
    EXPECT_FALSE(modified()) << "back to the drawing as opened";
    action("editRedo")->trigger();
    EXPECT_TRUE(modified());

    // Saving moves the point of comparison from points to millimetres, so the same undo that
    // cleared the mark above must now set it.
    ASSERT_TRUE(gui.window().saveTo(gui.writeFile("saved.svg", "")));
    action("editUndo")->trigger();
    EXPECT_TRUE(modified()) << "the saved drawing is in millimetres";
    action("editRedo")->trigger();
    EXPECT_FALSE(modified()) << "back to the drawing as saved";
}

TEST(WindowHint, TheStatusHintDescribesTheModeTheToolMeasuresIn) {
    for (const bool clickAndDrag : {false, true}) {
        // The mode is seeded before the host starts, so each value needs a driver of its own. Each
        // hint must have its own wording and lack the other mode's.
        GuiDriver gui(
            [&](PreferenceStore& store) { store.put("Gaugewren", "click_drag", clickAndDrag); });
        gui.chooseToolInToolbox("Gaugewren Tool");
        const QString hint = gui.window().statusBar()->currentMessage();
        EXPECT_EQ(hint.contains("click to start"), !clickAndDrag) << hint.toStdString();
        EXPECT_EQ(hint.contains("drag and release"), clickAndDrag) << hint.toStdString();
    }
}

TEST_F(WindowStateTest, AKeyChoosesTheGaugewrenToolAndItsTooltipSaysWhich) {
    // The fixture has already chosen the Gaugewren Tool; switching away first lets the last check
    // show that the button really changed the tool.
    gui.chooseToolInToolbox("Selection Tool");
    const Tool* tool = gui.host().objects().toolNamed("Gaugewren Tool");
    QToolButton* button = gui.window().toolbox().buttonFor(tool);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::Key_G));
    EXPECT_TRUE(button->toolTip().startsWith("Gaugewren Tool (G)"))
        << button->toolTip().toStdString();
    button->animateClick(); // what the shortcut does
    // animateClick presses the button now and releases it from a timer, so events have to run for
    // a while before the tool has changed.
    QTest::qWait(300);
    EXPECT_EQ(gui.window().tools().current(), tool);
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

TEST_F(WindowStateTest, ExportPngWritesThePageOrTheViewAtTheResolutionAskedFor) {
    using Export = ui::PngExport;
    // A size in pixels is points × ppi / 72: 400 × 144 / 72 = 800 and 300 × 144 / 72 = 600. The
    // view's own pixels count as 72 to the inch, so 144 ppi doubles them.
    const struct {
        const char* what;
        Export options;
        QSize size;
    } cases[] = {
        {"the page at 144 ppi", {Export::Area::Page, 144}, {800, 600}},
        {"the page at 72 ppi", {Export::Area::Page, 72}, {400, 300}},
        {"the view at 144 ppi",
         {Export::Area::View, 144},
         {gui.window().canvas().view()->width() * 2, gui.window().canvas().view()->height() * 2}},
    };
    // A copy, not a reference, so that the live view can be compared with it after the exports.
    const doc::DocumentView before = *gui.window().canvas().view();
    for (const auto& c : cases) {
        // Empties the file left by the previous case, so the image read back can only come from
        // this export.
        const QString file = gui.writeFile("export.png", "");
        ASSERT_TRUE(gui.window().exportPng(file, c.options)) << c.what;
        const QImage image(file);
        EXPECT_EQ(image.size(), c.size) << c.what;
        // The apex's yellow at the same place of the page, whatever the resolution.
        if (c.options.area == Export::Area::Page) {
            const double scale = c.options.pixelsPerInch / 72.0;
            // Samples 20 points below the apex. At y 60 the triangle spans x 114 to 154, so x 150
            // is 4 points inside the edge and clear of its blended pixels.
            EXPECT_EQ(image.pixelColor(int(150 * scale), int(60 * scale)), QColor("#f1c40f"))
                << c.what;
        }
    }
    const doc::DocumentView& after = *gui.window().canvas().view();
    EXPECT_EQ(after.origin(), before.origin());
    EXPECT_EQ(after.zoom(), before.zoom());
    EXPECT_EQ(after.width(), before.width());
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

TEST(WindowCopy, CopyPutsTheLatestMeasurementsReadoutOrGlidescansOnTheClipboard) {
    // Every field of the readout, the offsets with their delta sign.
    GuiDriver gui([](PreferenceStore& store) { store.put("Gaugewren", "annot_fields", 31); });
    gui.openDrawing(kTriangle);
    gui.window().findChild<QAction*>("viewActualSize")->trigger();
    gui.chooseToolInToolbox("Gaugewren Tool");
    QAction* copy = gui.window().findChild<QAction*>("editCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));

    // Glidescan alone: the apex's lines.
    gui.moveTo(gui.pagePixel(kApex));
    // Nothing has been measured yet, so the text under the pointer is all there is to copy.
    copy->trigger();
    const QString glidescan = QGuiApplication::clipboard()->text();
    // Y counts from the top here although no convention was seeded; either spacing after the colon
    // will do.
    EXPECT_TRUE(glidescan.contains("Y: 40 pt") || glidescan.contains("Y:40 pt"))
        << glidescan.toStdString();

    // Two measurements: the second one's readout, even with Glidescan on screen.
    for (const auto& [from, to] : {std::pair{QPointF{20, 200}, QPointF{70, 200}},
                                   std::pair{QPointF{20, 250}, QPointF{120, 250}}}) {
        // The lengths differ, 50 pt and then 100 pt, so the copied text tells which measurement it
        // came from.
        gui.click(gui.pagePixel(from));
        gui.moveTo(gui.pagePixel(to));
        gui.click(gui.pagePixel(to));
    }
    gui.moveTo(gui.pagePixel(kApex));
    copy->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), "100 pt") << lines.join('|').toStdString();
    EXPECT_TRUE(lines.join('|').contains(QString::fromUtf8("\u0394")))
        << lines.join('|').toStdString();
    EXPECT_FALSE(lines.join('|').contains("50 pt")) << "not the first measurement";
}

} // namespace
} // namespace gw::test
