// The window with the real module, driven as a person drives it: the toolbox, clicks on the
// canvas and the keys held with them, the View and Edit menus, and a file that cannot be read.
#include "gui_fixture.h"
#include "tests/support/draw_records.h"

#include "host/runtime/host_objects.h"
#include "host/runtime/preference_store.h"
#include "host/ui/document_canvas.h"
#include "host/ui/info_panel.h"
#include "host/ui/recent_files.h"
#include "host/ui/toolbox.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace gw::test {
namespace {

// A square on the right half of the page; the left half stays empty for free measuring.
const std::string kDrawing =
    pageDrawing(R"(<path id="box" d="M250 100 H350 V200 H250 Z" fill="#ffd45a" stroke="#333"/>)");

// Counts the pixels whose colour is not exactly the same in both pictures. The area is clipped to
// `after`, so it may reach past the edge, and one wholly outside gives 0. `before` is not checked
// and must be at least as large as the clipped area.
int differingPixels(const QImage& before, const QImage& after, const QRect& area) {
    int count = 0;
    const QRect inside = area.intersected(after.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) ++count;
    return count;
}

// A modifier key on the canvas, as a keyboard sends it: no mouse movement comes with it.
void sendKey(GuiDriver& gui, QEvent::Type type, Qt::Key key) {
    // The event carries the modifiers as they stand once the key has acted: Shift when it goes
    // down, none when it comes up.
    const Qt::KeyboardModifiers held =
        type == QEvent::KeyPress && key == Qt::Key_Shift ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent event(type, key, held);
    // sendEvent delivers at once and returns after the canvas has handled the event, so callers
    // can check the result on the next line. It does not take ownership, which is why the event
    // may live on the stack.
    QApplication::sendEvent(&gui.window().canvas(), &event);
}

class WindowTest : public ::testing::Test {
  protected:
    // The seed goes to the driver's constructor, so a derived fixture can put preferences in place
    // before the drawing is opened and a tool is chosen. The default is an empty function, meaning
    // nothing to seed.
    explicit WindowTest(const std::function<void(PreferenceStore&)>& seed = {}) : gui(seed) {
        gui.openDrawing(kDrawing);
        // One pixel a point, so that lengths between pixels are whole points.
        action("viewActualSize")->trigger();
    }

    // The index is used as it is, without a range check. The tests below read variable 5 as the
    // angle of the measured line in degrees.
    float infoValue(int variable) { return gui.host().objects().infoValues[variable]; }
    QAction* action(const char* name) { return gui.window().findChild<QAction*>(name); }

    // Two clicks with the Gaugewren Tool, from and to points of the page.
    void measure(QPointF from, QPointF to) {
        // The pointer is moved between the clicks so that the tool follows it to the end point
        // before the second click sets that point.
        gui.click(gui.pagePixel(from));
        gui.moveTo(gui.pagePixel(to));
        gui.click(gui.pagePixel(to));
    }

    // The middle of the frame last drawn round a readout.
    std::optional<QPoint> lastReadoutCentre() const {
        // Goes through the whole log and lets later frames overwrite earlier ones, so the last one
        // wins. Clear the log before measuring, or a frame from an earlier drawing could be
        // returned. The result is empty when no frame was drawn.
        std::optional<QPoint> centre;
        for (const QJsonObject& record : gui.log)
            if (record["ev"].toString() == "draw")
                for (const QJsonArray& rect : FrameRects(record)) {
                    const auto [h, v] = Centre(rect);
                    centre = QPoint(h, v);
                }
        return centre;
    }

    GuiDriver gui;
};

TEST_F(WindowTest, TheGaugewrenToolSitsInTheEyedroppersGroupAndChoosingItSelectsIt) {
    const HostObjects& objects = gui.host().objects();
    const Tool* gaugewren = objects.toolNamed("Gaugewren Tool");
    ASSERT_NE(gaugewren, nullptr);
    // The group is compared with that of the eyedropper as the host holds it, so the test does not
    // depend on how groups are numbered or named.
    EXPECT_EQ(gaugewren->group, objects.toolNamed("Adobe Eyedropper Tool")->group);
    EXPECT_FALSE(gui.window().toolbox().buttonFor(gaugewren)->icon().isNull());

    gui.clearLog();
    gui.chooseToolInToolbox("Gaugewren Tool");
    // This has to be an ASSERT, because the next line indexes the first message.
    ASSERT_EQ(gui.messages("AI Select").size(), 1u);
    EXPECT_EQ(gui.messages("AI Select")[0]["caller"].toString(), "AI Tool");
    EXPECT_TRUE(gui.window().toolbox().buttonFor(gaugewren)->isChecked());

    gui.chooseToolInToolbox("Selection Tool");
    EXPECT_EQ(gui.messages("AI Deselect").size(), 1u);
    // The log was not cleared in between, so the one message counted here is still that of the
    // first choice.
    EXPECT_EQ(gui.messages("AI Select").size(), 1u); // the host's own tool gets none
}

TEST_F(WindowTest, TwoClicksMakeAMeasurementWhoseReadoutIsDrawnOnTheCanvas) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    // The copy holds its own pixels, so what the canvas paints later cannot change the picture to
    // compare with.
    const QImage before = gui.window().canvas().image().copy();
    gui.clearLog();
    measure({50, 50}, {150, 50});

    // One for each of the two clicks that make the measurement.
    EXPECT_EQ(gui.messages("AI Mouse Up").size(), 2u);
    EXPECT_FALSE(gui.messages("AI Track Cursor").empty());
    EXPECT_FALSE(gui.messages("AI Draw").empty());
    const QPoint start = gui.pagePixel({50, 50}), end = gui.pagePixel({150, 50});
    const QImage after = gui.window().canvas().image();
    // A 25 by 25 pixel square centred on the end point. The drawing is empty there, its box
    // starting at x = 250, so a change can only come from the measurement.
    EXPECT_GT(differingPixels(before, after, QRect(end - QPoint(12, 12), QSize(25, 25))), 5)
        << "the line does not reach the end point";
    // Both ends are on the same row, so the area is 101 pixels wide and 81 high. A line one pixel
    // thick would change only about 100 of them; passing 200 takes the readout as well.
    EXPECT_GT(differingPixels(before, after, QRect(start, end).adjusted(0, -40, 0, 40)), 200)
        << "no line and readout drawn along the measurement";
    EXPECT_EQ(gui.window().infoPanel().readout().distance, "100 pt");
    EXPECT_EQ(gui.window().infoPanel().readout().angle, QString::fromUtf8("0°"));
}

TEST(WindowWithoutDrawing, AToolChosenBeforeADrawingIsOpenMeasuresOnTheDrawingOpenedLater) {
    GuiDriver gui;
    gui.chooseToolInToolbox("Gaugewren Tool");
    gui.openDrawing(kDrawing);
    // Taken after the drawing has opened, so that the drawing itself does not count as a
    // difference.
    const QImage before = gui.window().canvas().image().copy();
    const QPoint start = gui.pagePixel({50, 50}), end = gui.pagePixel({150, 50});
    gui.click(start);
    gui.moveTo(end);
    gui.click(end);
    EXPECT_GT(differingPixels(before, gui.window().canvas().image(),
                              QRect(start, end).adjusted(0, -40, 0, 40)),
              200);
}

TEST(WindowWithoutDrawing, ArtTheModuleMakesAppearOnTheCanvas) {
    // Anchor normals on: a Shift-click on a smooth anchor turns them into paths.
    GuiDriver gui(
        [](PreferenceStore& store) { store.put("Gaugewren", "hover_pt_mode", int32_t(41)); });
    doc::Document& document = gui.openDrawing(pageDrawing(
        R"(<path id="wave" d="M50 150 C100 70 150 230 200 150 S300 70 350 150" fill="none" )"
        R"(stroke="#1f5fbf"/>)"));
    gui.window().findChild<QAction*>("viewActualSize")->trigger();
    gui.chooseToolInToolbox("Gaugewren Tool");
    // This is where the two curves join. S mirrors the handle (150, 230) about (200, 150) to (250,
    // 70), so both handles lie on one straight line and the anchor is smooth.
    const QPoint anchor = gui.pagePixel({200, 150});
    const QPoint away = gui.pagePixel({380, 280});
    // The cursor is parked here for both pictures, so that marks shown while hovering near the
    // anchor are in neither of them.
    gui.moveTo(away);
    const QImage before = gui.window().canvas().image().copy();
    // The same match is counted before and after the click, so only the growth matters and not how
    // many objects the drawing starts with.
    const std::size_t artBefore = document.matchArt(std::vector<doc::MatchSpec>{{}}).size();

    gui.moveTo(anchor, Qt::ShiftModifier);
    gui.click(anchor, Qt::ShiftModifier);
    // Checked first in the document, which tells a module that made nothing apart from art that
    // was made but not painted.
    ASSERT_GT(document.matchArt(std::vector<doc::MatchSpec>{{}}).size(), artBefore)
        << "the module made no art";
    gui.moveTo(away); // the normals shown while hovering go; the paths made of them stay
    EXPECT_GT(differingPixels(before, gui.window().canvas().image(),
                              QRect(anchor - QPoint(60, 60), QSize(120, 120))),
              20);
}

TEST_F(WindowTest, AShiftClickOnAReadoutTurnsItIntoArtPaintedAtOnce) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    const QImage before = gui.window().canvas().image().copy();
    gui.clearLog();
    measure({50, 50}, {150, 50});
    const std::optional<QPoint> readout = lastReadoutCentre();
    // The value is dereferenced on the next line, so the test must stop here when there is none.
    ASSERT_TRUE(readout) << "no readout drawn";
    const QPoint label = *readout;

    gui.moveTo(label, Qt::ShiftModifier);
    gui.click(label, Qt::ShiftModifier);
    // The artwork is looked for by its layer in the document; the pixels further down then show
    // that the canvas has painted it.
    const doc::Document* document = gui.host().workspace().current();
    ASSERT_NE(document->layerByTitle("Gaugewren"), nullptr) << "no artwork made";
    gui.moveTo(gui.pagePixel({20, 280}));
    // The readout has gone from the screen; what shows along the line now is the artwork.
    const QPoint start = gui.pagePixel({50, 50}), end = gui.pagePixel({150, 50});
    // `before` is older than the measurement, so the artwork counts as new pixels along the line.
    EXPECT_GT(differingPixels(before, gui.window().canvas().image(),
                              QRect(start, end).adjusted(0, -30, 0, 30)),
              50);
}

TEST_F(WindowTest, ShiftPressedWhileTheCursorRestsOnAReadoutTurnsItIntoArt) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    gui.clearLog();
    measure({50, 50}, {150, 50});
    const std::optional<QPoint> readout = lastReadoutCentre();
    ASSERT_TRUE(readout) << "no readout drawn";
    const QPoint label = *readout;

    // The cursor arrives without Shift. The key event alone has to tell the tool that Shift is now
    // down.
    gui.moveTo(label);
    sendKey(gui, QEvent::KeyPress, Qt::Key_Shift);
    // No movement between the key and the click, as a hand resting on the mouse does it.
    gui.press(label, Qt::ShiftModifier);
    gui.release(label, Qt::ShiftModifier);
    EXPECT_NE(gui.host().workspace().current()->layerByTitle("Gaugewren"), nullptr)
        << "the click started a new measurement instead";
}

// Seeds the settings before the fixture opens its drawing, so the tool is first chosen with them
// in place.
class ModifierTest : public WindowTest {
  protected:
    // Alt rotates what is copied only when the settings say "Use Alt key rotation".
    ModifierTest()
        : WindowTest([](PreferenceStore& store) {
              store.put("Gaugewren", "set_angle", int32_t(2));
              store.put("Gaugewren", "set_distance", int32_t(2));
          }) {}
};

TEST_F(ModifierTest, ShiftAndAltHeldOrReleasedReachTheToolAtTheNextMove) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    const QPointF start{50, 150};
    const QPoint slanted = gui.pagePixel({150, 120}); // about 17 degrees up
    gui.click(gui.pagePixel(start));

    gui.moveTo(slanted, Qt::ShiftModifier);
    // The slanted line rises 30 over 100, which is about 16.7 degrees. That is nearer to 0 than to
    // 45, so Shift lays it flat.
    EXPECT_FLOAT_EQ(infoValue(5), 0) << "Shift constrains to 0, 45 or 90 degrees";
    gui.moveTo(slanted);
    // The bound of 10 lies well between the constrained 0 and the free 16.7 degrees, so small
    // pixel offsets do not matter.
    EXPECT_GT(infoValue(5), 10) << "released, the line follows the cursor again";

    // Checked before Alt is held, so that the 16001 below is known to be a change.
    EXPECT_EQ(gui.host().objects().cursor, 16000);
    gui.moveTo(slanted + QPoint(1, 0), Qt::AltModifier);
    EXPECT_EQ(gui.host().objects().cursor, 16001) << "Alt rotates to copying the distance";
    // The cursor is read from the viewport, the widget of the scroll area that is under the mouse.
    // BitmapCursor is the shape Qt reports for a cursor made from a picture rather than a standard
    // one.
    const QCursor shown = gui.window().canvas().viewport()->cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor) << "the module's own cursor is shown";
}

TEST_F(ModifierTest, ShiftPressedOrReleasedWithoutMovingReachesTheToolAtOnce) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    const QPoint slanted = gui.pagePixel({150, 120});
    gui.click(gui.pagePixel({50, 150}));
    gui.moveTo(slanted);
    // Unless the line is slanted to begin with, finding 0 after the key would prove nothing.
    ASSERT_GT(infoValue(5), 10);

    // No move is sent from here on, so both changes of the angle have to come from the key events
    // themselves.
    sendKey(gui, QEvent::KeyPress, Qt::Key_Shift);
    EXPECT_FLOAT_EQ(infoValue(5), 0) << "the line snaps to 0 degrees at the key";
    sendKey(gui, QEvent::KeyRelease, Qt::Key_Shift);
    EXPECT_GT(infoValue(5), 10) << "and follows the cursor again when it is released";
}

TEST_F(WindowTest, ADoubleClickOnTheToolAsksForItsOptionsAndHelpAsksForTheAboutBox) {
    gui.clearLog();
    const Tool* gaugewren = gui.host().objects().toolNamed("Gaugewren Tool");
    QTest::mouseDClick(gui.window().toolbox().buttonFor(gaugewren), Qt::LeftButton);
    // Exactly one: a double-click also contains an ordinary click, and that must not ask for the
    // options a second time.
    EXPECT_EQ(gui.messages("AI Edit Options").size(), 1u);
    // The double-click leaves the tool chosen too, though nothing in this test had selected it
    // before.
    EXPECT_EQ(gui.host().objects().selectedTool, gaugewren);

    action("helpAbout")->trigger();
    ASSERT_EQ(gui.messages("About").size(), 1u);
    EXPECT_EQ(gui.messages("About")[0]["caller"].toString(), "SP Interface");
    EXPECT_FALSE(gui.modalDialogs.empty()) << "the module's About box came up";
}

TEST_F(WindowTest, TheDiameterKeyReachesTheTool) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    // Cleared after the tool is chosen, so that only what the key causes is counted.
    gui.clearLog();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_BracketRight, Qt::NoModifier, "]");
    QApplication::sendEvent(&gui.window().canvas(), &press);
    EXPECT_EQ(gui.messages("AI Increase Diameter").size(), 1u);
}

TEST_F(WindowTest, TheUnitsMenuChangesTheUnitsOfTheReadoutsAndTheInfoPanel) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    measure({50, 50}, {150, 50});
    // Makes sure that points were drawn to begin with; otherwise their absence after the change
    // would mean nothing.
    ASSERT_TRUE(gui.drawnTexts().join(' ').contains(" pt"));

    // The texts in points must leave the log before the units change. What is read afterwards was
    // then drawn because of the menu alone, as the mouse does not move.
    gui.clearLog();
    action("units-millimeters")->trigger();
    const QString texts = gui.drawnTexts().join(' ');
    EXPECT_TRUE(texts.contains(" mm")) << texts.toStdString();
    EXPECT_FALSE(texts.contains(" pt")) << texts.toStdString();
    // 100 pt × 25.4 / 72 = 35.2778 mm, shown with three decimals.
    EXPECT_EQ(gui.window().infoPanel().readout().distance, "35.278 mm");
    EXPECT_TRUE(action("units-millimeters")->isChecked());
}

TEST_F(WindowTest, SmartGuidesFromTheViewMenuSnapTheLineToTheGuideAt45Degrees) {
    gui.chooseToolInToolbox("Gaugewren Tool");
    const QPoint start = gui.pagePixel({50, 200});
    // The line rises 98 over 100, an angle of about 44.42 degrees. That is 0.58 short of 45:
    // enough to pass the check below for an unsnapped line, yet close enough to the guide to snap.
    const QPoint nearly45 = start + QPoint(100, -98); // 1.4 pixels off the 45-degree line
    gui.click(start);
    gui.moveTo(nearly45);
    const float without = infoValue(5);
    EXPECT_GT(std::abs(without - 45), 0.3);

    // The menu item is a toggle, so triggering it turns the guides on only if they are off now.
    ASSERT_FALSE(action("viewSmartGuides")->isChecked());
    action("viewSmartGuides")->trigger();
    EXPECT_TRUE(gui.host().settings().smartGuides);
    // One pixel away and back again, so that the tool works out the same end point afresh with the
    // guides on.
    gui.moveTo(nearly45 + QPoint(0, 1));
    gui.moveTo(nearly45);
    EXPECT_NEAR(infoValue(5), 45, 0.01);
}

TEST_F(WindowTest, DraggingSelectedArtMovesItOnceDoneAndTheEditMenuUndoesAndRedoesIt) {
    doc::Document& document = *gui.window().canvas().document();
    // A live reference, while `corner` and `moved` are copies: the box is read again through it
    // after the drag, the undo and the redo.
    const doc::Art& box = *document.findById("box");
    const doc::ArtPoint corner = box.anchors()[0].point;
    const QPoint edge = gui.pagePixel({300, 100}); // the top edge
    gui.clearLog();
    gui.moveTo(edge);
    gui.press(edge);
    gui.moveTo(edge + QPoint(10, 0));
    gui.moveTo(edge + QPoint(20, 10));
    EXPECT_TRUE(gui.messages("AI Notify").empty()) << "no notification in the middle of a drag";
    gui.release(edge + QPoint(20, 10));

    // The whole drag is reported once, at the release, however many moves it took.
    EXPECT_EQ(gui.messages("AI Notify").size(), 1u); // Document Changed
    const double zoom = gui.window().canvas().view()->zoom();
    // View pixels divided by the zoom give art units. The 10 pixels down the screen become -10,
    // because art y grows upwards.
    EXPECT_NEAR(box.anchors()[0].point.x - corner.x, 20 / zoom, 0.01);
    EXPECT_NEAR(box.anchors()[0].point.y - corner.y, -10 / zoom, 0.01);
    EXPECT_TRUE(box.has(doc::attr::Selected));

    const doc::ArtPoint moved = box.anchors()[0].point;
    EXPECT_FALSE(action("editRedo")->isEnabled());
    action("editUndo")->trigger();
    EXPECT_EQ(box.anchors()[0].point, corner);
    // An ASSERT because triggering a disabled action does nothing, and the checks after it would
    // then fail for a misleading reason.
    ASSERT_TRUE(action("editRedo")->isEnabled());
    gui.clearLog();
    action("editRedo")->trigger();
    // Compared exactly, without the tolerance used for the drag: redo has to bring back the very
    // same position.
    EXPECT_EQ(box.anchors()[0].point, moved);
    EXPECT_EQ(gui.messages("AI Notify").size(), 1u); // Document Changed
    EXPECT_FALSE(action("editRedo")->isEnabled());
}

TEST_F(WindowTest, ADamagedFileSaysWhyAndLeavesTheOpenDrawingAsItWas) {
    doc::Document* open = gui.window().canvas().document();
    const QString title = gui.window().windowTitle();
    const QImage picture = gui.window().canvas().image().copy();
    // Line breaks put the two faults on lines of their own: a path command L without coordinates,
    // then a tag that is never closed. The reader may stop at either one, so the check below
    // accepts both line numbers.
    const QString broken =
        gui.writeFile("broken.svg", pageDrawing("\n<path d=\"M 10 10 L\"/>\n<rect width=\"\"/"));
    gui.clearLog();

    QString shown;
    QTimer dismiss;
    // openFile does not return while its message box is open, so the box has to be closed from
    // inside its own event loop. The timer repeats, so ticks that come before the box is up do
    // nothing and a later one reads the text and accepts it.
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    dismiss.start(10);
    EXPECT_FALSE(gui.window().openFile(broken));

    EXPECT_TRUE(shown.contains("broken.svg")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(":2:") || shown.contains(":3:"))
        << "the line is named: " << shown.toStdString();
    // The same pointer, and not just an equal drawing: the document must not have been closed and
    // opened again.
    EXPECT_EQ(gui.window().canvas().document(), open);
    EXPECT_EQ(gui.host().workspace().documents().size(), 1u);
    EXPECT_EQ(gui.window().windowTitle(), title);
    // QImage compares contents here, so the picture has to be the same pixel for pixel.
    EXPECT_EQ(gui.window().canvas().image(), picture);
    EXPECT_TRUE(gui.messages("AI Notify").empty()) << "no document was closed or opened";
    EXPECT_FALSE(ui::RecentFiles().files().contains(broken));
}

TEST_F(WindowTest, OpenedDrawingsAreRememberedForTheNextRun) {
    // The fixture has already opened a drawing, so the list has an entry before this test opens
    // one itself.
    const QStringList recent = ui::RecentFiles().files();
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_TRUE(recent.front().endsWith("drawing.svg"));
    const QString second = gui.writeFile("second.svg", kDrawing);
    ASSERT_TRUE(gui.window().openFile(second));
    // The newest file comes first. A new RecentFiles object is made for each look, so the list has
    // to come from what was stored and not from an object kept here.
    EXPECT_EQ(ui::RecentFiles().files().front(), second);
    // The fixture's drawing and the second one. The count holds only if entries from other tests
    // are not in the list.
    EXPECT_EQ(ui::RecentFiles().files().size(), 2);
}

} // namespace
} // namespace gw::test
