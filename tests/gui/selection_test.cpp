// The host's Selection Tool and the Object menu on a small drawing: which objects and anchors
// each gesture leaves selected, moving by dragging, locking and hiding.
#include "gui_fixture.h"

#include "host/editing/selection.h"
#include "host/runtime/host.h"
#include "host/svg/svg_import.h"
#include "host/ui/selection_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

using ui::SelectionTool;

// "a" a square with anchors (50,50) (150,50) (150,150) (50,150), "b" a diagonal line from
// (250,100) to (350,200); one view pixel is one SVG unit.
const std::string kDrawing =
    pageDrawing(R"(<path id="a" d="M50 50 H150 V150 H50 Z" fill="none" stroke="black"/>)"
                R"(<path id="b" d="M250 100 L350 200" stroke="black"/>)");

// One mouse gesture in view pixels. The clicks use only `from`, so `to` can be left out for them;
// the marquees run from `from` to `to`.
struct Step {
    enum Kind { Click, ShiftClick, Marquee, AltMarquee } kind;
    QPoint from;
    QPoint to = {};
};

class SelectionToolTest : public ::testing::Test {
  protected:
    // The comma expression makes sure the application exists before the Host is constructed. The
    // call cannot move into the constructor's body, because members are initialised before the
    // body runs.
    SelectionToolTest() : host((ensureGuiApplication(), HostOptions{})) {
        svg::ImportResult result = svg::importSvg(kDrawing, "selection.svg");
        document = host.workspace().add(std::move(result.document));
        // With zoom 1 and the origin at (0, 300), view pixel (x, y) is art point (x, 300 - y),
        // since art y grows upwards. The anchor written as (50, 50) in the SVG is therefore (50,
        // 250) in the document.
        view().setSize(400, 300);
        view().setZoom(1);
        view().setOrigin({0, 300});
    }

    doc::DocumentView& view() { return *document->views().front(); }

    // Plays a step through the tool in the order press, drag, release. Shift is given at the press
    // and Alt at the release. A click has no drag call at all, while a marquee passes through its
    // midpoint before it ends at `to`.
    SelectionTool::Outcome run(const Step& step) {
        const bool shift = step.kind == Step::ShiftClick;
        tool.press(*document, view(), step.from, shift);
        if (step.kind == Step::Click || step.kind == Step::ShiftClick)
            return tool.release(*document, view(), step.from, false);
        tool.drag(*document, view(), (step.from + step.to) / 2);
        return tool.release(*document, view(), step.to, step.kind == Step::AltMarquee);
    }

    // "a:1111 b:-": per path its selected anchors, or "-" when the path is not selected.
    std::string summary() {
        std::string text;
        for (const char* id : {"a", "b"}) {
            const doc::Art& path = *document->findById(id);
            text += std::string(text.empty() ? "" : " ") + id + ":";
            if (!path.has(doc::attr::Selected)) {
                text += "-";
                continue;
            }
            // The digits follow the path's anchor order, so "a:0100" means that only the second
            // anchor, (150, 50), is selected.
            for (std::size_t i = 0; i < path.anchors().size(); ++i)
                text += editing::isAnchorSelected(path, i) ? "1" : "0";
        }
        return text;
    }

    Host host;
    // Points at the document handed over to the host's workspace, so it is good only as long as
    // the host keeps that document open.
    doc::Document* document = nullptr;
    SelectionTool tool;
};

TEST_F(SelectionToolTest, GesturesLeaveTheExpectedSelection) {
    // These are the middle of a's top edge, the midpoint of b's diagonal, and a spot clear of both
    // paths.
    const QPoint aEdge{100, 50}, bMiddle{300, 150}, nowhere{380, 20};
    // The marquee that takes nothing spans (330, 110) to (345, 125). It is inside b's bounds, but
    // b runs along y = x - 150 and is already at y = 180 where x is 330.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string expected;
    } cases[] = {
        {"a click on an edge takes the whole path", {{Step::Click, aEdge}}, "a:1111 b:-"},
        {"Shift-click adds", {{Step::Click, aEdge}, {Step::ShiftClick, bMiddle}}, "a:1111 b:11"},
        {"Shift-click on a selected path takes it away",
         {{Step::Click, aEdge}, {Step::ShiftClick, bMiddle}, {Step::ShiftClick, aEdge}},
         "a:- b:11"},
        {"a click on an anchor point takes that anchor alone",
         {{Step::Click, {150, 50}}},
         "a:0100 b:-"},
        {"a click on a selected anchor keeps the selection, to drag it all by that anchor",
         {{Step::Click, aEdge}, {Step::ShiftClick, bMiddle}, {Step::Click, {150, 50}}},
         "a:1111 b:11"},
        {"Shift-click on an anchor adds it",
         {{Step::Click, {150, 50}}, {Step::ShiftClick, {50, 150}}},
         "a:0101 b:-"},
        {"a click on empty canvas deselects",
         {{Step::Click, aEdge}, {Step::Click, nowhere}},
         "a:- b:-"},
        {"a marquee across an edge takes the whole path",
         {{Step::Marquee, {80, 30}, {120, 70}}},
         "a:1111 b:-"},
        {"inside a line's bounds but off the line takes nothing",
         {{Step::Marquee, {330, 110}, {345, 125}}},
         "a:- b:-"},
        {"with Alt a marquee takes only the anchors inside",
         {{Step::AltMarquee, {30, 30}, {70, 70}}},
         "a:1000 b:-"},
    };
    for (const auto& c : cases) {
        // The cases share one document, so the selection and the tool's own state are reset;
        // otherwise a case would start from what the one before it left.
        document->deselectAll();
        tool = SelectionTool();
        for (const Step& step : c.steps)
            run(step);
        EXPECT_EQ(summary(), c.expected) << c.name;
    }
}

TEST_F(SelectionToolTest, DraggingSelectedArtMovesItAsOneUndoStep) {
    const QPoint aEdge{100, 50};
    // The selection changes at the press, not at the release, so the same gesture can go on to
    // drag the path it has just picked.
    EXPECT_EQ(tool.press(*document, view(), aEdge, false),
              SelectionTool::Outcome::SelectionChanged);
    tool.drag(*document, view(), aEdge + QPoint(1, 1)); // a hand's tremble is not a drag
    EXPECT_FALSE(tool.moving());
    tool.drag(*document, view(), aEdge + QPoint(6, 8));
    // The move is measured from the press to the release and is not the sum of the drags. The
    // offset (10, 20) in the view, where y grows downwards, takes the anchor from (50, 250) to
    // (60, 230) in the document.
    EXPECT_EQ(tool.release(*document, view(), aEdge + QPoint(10, 20), false),
              SelectionTool::Outcome::ArtMoved);
    const doc::Art& a = *document->findById("a");
    EXPECT_EQ(a.anchors()[0].point, (doc::ArtPoint{60, 230}));
    // b was not selected, so it stays where it was: SVG (250, 100) is art (250, 200).
    EXPECT_EQ(document->findById("b")->anchors()[0].point, (doc::ArtPoint{250, 200}));
    // A single undo has to take back the whole gesture, including the step at (6, 8) on the way.
    ASSERT_TRUE(document->undo());
    EXPECT_EQ(a.anchors()[0].point, (doc::ArtPoint{50, 250}));
}

TEST_F(SelectionToolTest, LockedAndHiddenArtCannotBeClickedUntilItIsBroughtBack) {
    editing::selectWhole(*document, *document->findById("a"));
    // Locking also drops a from the selection, so the hide below acts on b alone.
    ASSERT_TRUE(editing::lockSelection(*document));
    editing::selectWhole(*document, *document->findById("b"));
    ASSERT_TRUE(editing::hideSelection(*document));
    EXPECT_EQ(summary(), "a:- b:-");
    // These points lie on a's top edge and on b's diagonal, where clicks would select both paths
    // if they were not locked and hidden.
    run({Step::Click, {100, 50}});
    run({Step::ShiftClick, {300, 150}});
    editing::selectAll(*document);
    EXPECT_EQ(summary(), "a:- b:-");
    // With nothing selected there is nothing to move, and the call says so by returning false.
    EXPECT_FALSE(editing::moveSelection(*document, 5, 5));

    ASSERT_TRUE(editing::unlockAll(*document));
    EXPECT_EQ(summary(), "a:1111 b:-"); // what comes back is selected
    ASSERT_TRUE(editing::showAll(*document));
    // Showing replaces the selection with what comes back instead of adding to it: a, selected by
    // the unlocking, is dropped.
    EXPECT_EQ(summary(), "a:- b:11");
    EXPECT_FALSE(editing::showAll(*document)); // nothing hidden any more
}

} // namespace
} // namespace gw::test
