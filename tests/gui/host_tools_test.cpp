// The host's own tools in the window: what each shows when chosen, and the eyedropper's clicks
// on the canvas.
#include "gui_fixture.h"

#include "host/editing/selection.h"
#include "host/runtime/host_objects.h"
#include "host/ui/document_canvas.h"
#include "host/ui/toolbox.h"

#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// "a" an unfilled square with a black outline, "b" a red square with a blue outline.
const std::string kDrawing =
    pageDrawing(R"(<path id="a" d="M50 50 H150 V150 H50 Z" fill="none" stroke="black"/>)"
                R"(<path id="b" d="M250 50 H350 V150 H250 Z" fill="red" stroke="blue"/>)");

TEST(HostToolsTest, EachToolChosenInTheToolboxShowsItsKeyCursorAndHint) {
    const struct {
        const char* tool;
        Qt::Key key;
        Qt::CursorShape cursor;
        const char* hintPart;
    } cases[] = {
        {"Selection Tool", Qt::Key_V, Qt::ArrowCursor, "marquee"},
        {"Adobe Eyedropper Tool", Qt::Key_I, Qt::PointingHandCursor, "fill and stroke"},
        {"Gaugewren Tool", Qt::Key_G, Qt::BitmapCursor, "click to start"},
    };
    GuiDriver gui;
    gui.openDrawing(kDrawing);
    for (const auto& c : cases) {
        gui.chooseToolInToolbox(c.tool);
        gui.moveTo(gui.pagePixel({200, 250})); // a module's tool sets its cursor as it tracks
        const QToolButton* button =
            gui.window().toolbox().buttonFor(gui.host().objects().toolNamed(c.tool));
        EXPECT_EQ(button->shortcut(), QKeySequence(c.key)) << c.tool;
        EXPECT_FALSE(button->icon().isNull()) << c.tool;
        EXPECT_EQ(gui.canvasViewport().cursor().shape(), c.cursor) << c.tool;
        const QString hint = gui.window().statusBar()->currentMessage();
        EXPECT_TRUE(hint.contains(c.hintPart)) << c.tool << ": " << hint.toStdString();
    }
}

class EyedropperTest : public ::testing::Test {
  protected:
    EyedropperTest() : document(gui.openDrawing(kDrawing)) {}

    const doc::PathStyle& styleOf(const char* id) { return document.findById(id)->style(); }

    GuiDriver gui;
    doc::Document& document;
};

TEST_F(EyedropperTest, AClickOnArtGivesItsPaintToTheSelectionAsOneUndoStep) {
    editing::selectWhole(document, *document.findById("a"));
    const doc::PathStyle before = styleOf("a");

    gui.chooseToolInToolbox("Adobe Eyedropper Tool");
    gui.click(gui.pagePixel({300, 100})); // inside b
    EXPECT_EQ(styleOf("a"), styleOf("b"));
    EXPECT_TRUE(gui.window().isWindowModified());
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(styleOf("a"), before);
}

TEST_F(EyedropperTest, WithNothingSelectedTheArtsPaintIsForTheArtDrawnNext) {
    const doc::PathStyle aBefore = styleOf("a");
    gui.chooseToolInToolbox("Adobe Eyedropper Tool");
    gui.click(gui.pagePixel({300, 100}));
    EXPECT_EQ(document.resources().currentPathStyle, styleOf("b"));
    EXPECT_EQ(styleOf("a"), aBefore);
}

TEST_F(EyedropperTest, AClickOnEmptyCanvasChangesNothing) {
    editing::selectWhole(document, *document.findById("a"));
    const doc::PathStyle current = document.resources().currentPathStyle;
    gui.chooseToolInToolbox("Adobe Eyedropper Tool");
    gui.click(gui.pagePixel({200, 250}));
    EXPECT_EQ(styleOf("a").fill, false);
    EXPECT_EQ(document.resources().currentPathStyle, current);
    EXPECT_FALSE(gui.window().isWindowModified());
}

} // namespace
} // namespace gw::test
