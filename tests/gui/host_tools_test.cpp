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

#include <cmath>

namespace gw::test {
namespace {

// "a" an unfilled square with a black outline, "b" a red square with a blue outline.
const std::string kDrawing =
    pageDrawing(R"(<path id="a" d="M50 50 H150 V150 H50 Z" fill="none" stroke="black"/>)"
                R"(<path id="b" d="M250 50 H350 V150 H250 Z" fill="red" stroke="blue"/>)");

// One window goes through the tools in turn, so each choice must also replace the cursor and hint
// of the tool before. The gaugewren's cursor is a picture of its own, which Qt reports as
// BitmapCursor.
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

// `document` refers into the window that `gui` owns, so `gui` must stay declared first: members
// are initialised in the order of declaration.
class EyedropperTest : public ::testing::Test {
  protected:
    EyedropperTest() : document(gui.openDrawing(kDrawing)) {}

    // Returns a reference to the live style, which changes with the art. Tests that compare before
    // and after store a copy. The id must exist in the drawing.
    const doc::PathStyle& styleOf(const char* id) { return document.findById(id)->style(); }

    GuiDriver gui;
    doc::Document& document;
};

TEST_F(EyedropperTest, AClickOnArtGivesItsPaintToTheSelectionAsOneUndoStep) {
    // Selects in code, so the eyedropper's click is the only one the canvas gets.
    editing::selectWhole(document, *document.findById("a"));
    const doc::PathStyle before = styleOf("a");

    gui.chooseToolInToolbox("Adobe Eyedropper Tool");
    gui.click(gui.pagePixel({300, 100})); // inside b
    EXPECT_EQ(styleOf("a"), styleOf("b"));
    EXPECT_TRUE(gui.window().isWindowModified());
    // A single undo must bring back the whole earlier style, fill and outline together; if they
    // were separate steps, the check below would find one of them still changed.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(styleOf("a"), before);
}

// A gradient goes over the target as it lay over the source, with the source's opacities; the
// target keeps what clips it.
TEST(EyedropperGradientTest, AGradientIsSpreadOverTheTargetAsOverTheSource) {
    // The shapes differ on purpose: the source is 100 × 100 and the target 50 × 200. A gradient
    // copied with its old placement would fail the checks of the corners below.
    GuiDriver gui;
    doc::Document& document = gui.openDrawing(pageDrawing(
        R"~(<linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1")~"
        R"~( stop-color="#00f"/></linearGradient>)~"
        R"~(<clipPath id="c"><rect x="50" y="50" width="40" height="100"/></clipPath>)~"
        R"~(<path id="a" d="M50 50 H100 V250 H50 Z" fill="#0f0" opacity="0.3" )~"
        R"~(clip-path="url(#c)"/>)~"
        R"~(<path id="b" d="M250 50 H350 V150 H250 Z" fill="url(#g)" fill-opacity="0.5"/>)~"));
    doc::Art* a = document.findById("a");
    editing::selectWhole(document, *a);
    gui.chooseToolInToolbox("Adobe Eyedropper Tool");
    gui.click(gui.pagePixel({300, 100}));

    const doc::Appearance& got = a->appearance();
    // Stops the test here if there is no gradient, since the matrix is read through it below.
    ASSERT_TRUE(got.fillGradient);
    EXPECT_EQ(got.fillOpacity, 0.5f);
    EXPECT_EQ(got.opacity, 1.0f) << "the source's opacity, not the target's old one";
    EXPECT_TRUE(got.clip) << "what clips the target is no paint: it stays";
    const doc::Matrix& m = got.fillGradient->toArtwork;
    const doc::ArtRect box = *document.bounds(a);
    // Gradient space (0, 0) and (1, 1) are the corners of the box, as on the source.
    const doc::ArtPoint start = m.apply({0, 0}), end = m.apply({1, 1});
    EXPECT_NEAR(start.x, box.left, 1e-3);
    EXPECT_NEAR(end.x, box.right, 1e-3);
    // Only the extent in y is checked, not its direction, while left and right above must keep
    // their order. Artwork y grows upwards, so top minus bottom is the height.
    EXPECT_NEAR(std::abs(end.y - start.y), box.top - box.bottom, 1e-3);
    ASSERT_TRUE(document.undo());
    EXPECT_FALSE(a->appearance().fillGradient);
    // The same undo has to restore the opacity along with the fill, back to the 0.3 given in the
    // drawing.
    EXPECT_EQ(a->appearance().opacity, 0.3f);
}

TEST_F(EyedropperTest, WithNothingSelectedTheArtsPaintIsForTheArtDrawnNext) {
    // "a" is not selected, so it serves as the witness that the click changes only the style for
    // new art.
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
    // This point lies between the two squares and below them, where nothing is drawn. "a" is
    // selected all the same, so a click that gave it any fill would show in the check that
    // follows.
    gui.click(gui.pagePixel({200, 250}));
    EXPECT_EQ(styleOf("a").fill, false);
    EXPECT_EQ(document.resources().currentPathStyle, current);
    // The mark for unsaved changes must stay off too: a click that finds no art is not an edit.
    EXPECT_FALSE(gui.window().isWindowModified());
}

} // namespace
} // namespace gw::test
