// The Glidescan lines for a segment point, an anchor point and a handle.
#include "display/readout.h"
#include "tests/support/module_on_host.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gw::test;

// Checks which lines the hover text holds, in what order and with which labels. Each test writes
// the hovered kind, the snapped segment and the computed radii, tangents and angles straight into
// g, as if the cursor had been tracked, and Hover() then builds the text and returns its lines.
// The option bits in the settings choose the lines, while marker values in the radii and the path
// angle suppress a line or replace its number. Since everything lives in g, table rows must undo
// what earlier rows changed.
class HoverTextTest : public ModuleOnHost {
  protected:
    HoverTextTest() {
        g->settings.precision = 3;
        g->settings.scale = 1;
        // Radii start as not computed and the path angle as -1, which both mean that there is
        // nothing to show. A test that wants such a line has to supply the value itself.
        g->hoverRadius = g->hoverRadiusIn = g->hoverRadiusOut = kRadiusNotComputed;
        g->hoverPathAngle = -1;
    }
    std::vector<std::string> Hover() {
        BuildHoverText();
        // Copies just the first count entries, so text left in later slots by an earlier build
        // can't reach a comparison.
        return {g->hover_text.lines, g->hover_text.lines + g->hover_text.count};
    }
    // Anchor (10, 100) with its in handle 10 pt to the left and its out handle 10 pt above.
    void OverAnchor(int32_t ptMode) {
        g->hoverKind = kHoverAnchor;
        g->settings.hover_pt_mode = ptMode;
        // The order is anchor, in handle, out handle, corner flag. Seen from the anchor the in
        // handle lies at (-10, 0), which reads 10 pt at 180 degrees, and the out handle at (0,
        // 10), which reads 10 pt at 90 degrees.
        g->snap.hoverSeg = {{10, 100}, {0, 100}, {10, 110}, 0};
        // Indices count from 0, so the fourth of eight anchors is shown as "3 (0-7)".
        g->snap.hoverIndex = 3;
        g->snap.hoverSegCount = 8;
    }
};

using Lines = std::vector<std::string>;

TEST_F(HoverTextTest, SegmentPoint) {
    g->hoverKind = kHoverSegment;
    const struct {
        const char* name;
        std::function<void(PluginGlobals&)> setup;
        Lines lines;
    } cases[] = {
        {"closed path info",
         [](PluginGlobals& p) {
             p.settings.hover_path_info = 1;
             p.snap.hoverClosed = 1;
             p.snap.hoverSegCount = 4;
         },
         {"Closed path (4 points)"}},
        {"one-point path",
         [](PluginGlobals& p) {
             p.settings.hover_path_info = 1;
             p.snap.hoverClosed = 0;
             // The noun is not adapted to the count: one point still reads "(1 points)".
             p.snap.hoverSegCount = 1;
         },
         {"Open path (1 points)"}},
        {"every option",
         [](PluginGlobals& p) {
             // With all options on, the lines come as path info, segment length, path length,
             // radius and tangent.
             p.settings.hover_path_info = 1;
             p.settings.hover_seg_length = p.settings.hover_path_length = 1;
             p.settings.hover_seg_radius = p.settings.hover_seg_tangent = 1;
             p.snap.hoverClosed = 0;
             p.snap.hoverSegCount = 3;
             p.hoverSegLength = 12.5f;
             p.snap.hoverPathLength = 40;
             p.hoverRadius = 25;
             p.hoverTangent = 45;
         },
         {"Open path (3 points)", "S:12.5 pt", "P:40 pt", "R:25 pt", "T:45.000\xB0"}},
        {"straight",
         [](PluginGlobals& p) {
             p.settings.hover_seg_radius = 1;
             // This radius is a marker and not a length, so the word "Infinite" takes the place of
             // number and unit. The zero speed marker below is written as a plain "0 pt".
             p.hoverRadius = kRadiusStraight;
         },
         {"R:Infinite"}},
        {"zero speed",
         [](PluginGlobals& p) {
             p.settings.hover_seg_radius = 1;
             p.hoverRadius = kRadiusZeroSpeed;
         },
         {"R:0 pt"}},
    };
    for (const auto& c : cases) {
        // Clears the option flags of the previous row; precision has to be set again because the
        // reset takes it away too. Snap data and radii are not reset, which does no harm as long
        // as each row sets the values its own flags read.
        g->settings = {};
        g->settings.precision = 3;
        c.setup(*g);
        EXPECT_EQ(Hover(), c.lines) << c.name;
    }
}

// The rows show what the bits select: 0x20 the point type, 0x10 the number, 0x08 the coordinates,
// 0x80 both handles, 0x04 the radii, 0x02 the tangents and 0x40 the path angle. Type and number
// share one line, and 0x01 adds none.
TEST_F(HoverTextTest, AnchorPoint) {
    const struct {
        const char* name;
        int32_t ptMode;
        std::function<void(PluginGlobals&)> setup;
        Lines lines;
    } cases[] = {
        {"type and number", 0x30, [](PluginGlobals&) {}, {"Smooth point 3 (0-7)"}},
        {"corner", 0x20, [](PluginGlobals& p) { p.snap.hoverSeg.corner = 1; }, {"Corner point"}},
        {"number alone", 0x10, [](PluginGlobals&) {}, {"Point 3 (0-7)"}},
        {"single point",
         0x10,
         [](PluginGlobals& p) {
             p.snap.hoverIndex = 0;
             // With a single anchor the range would be "(0-0)", so the text says "(single point)"
             // instead.
             p.snap.hoverSegCount = 1;
         },
         {"Point 0 (single point)"}},
        {"single point on the type line",
         0x30,
         [](PluginGlobals& p) {
             p.snap.hoverIndex = 0;
             p.snap.hoverSegCount = 1;
         },
         {"Smooth point 0 (single point)"}},
        {"coordinates", 0x08, [](PluginGlobals&) {}, {"X:10 pt", "Y:100 pt"}},
        {"fourth quadrant rulers",
         0x08,
         [](PluginGlobals& p) { p.ruler_in_4th_quad = 1; },
         {"X:10 pt", "Y:-100 pt"}},
        {"handles",
         0x80,
         [](PluginGlobals&) {},
         {"IH:10 pt", ":180.000\xB0", "OH:10 pt", ":90.000\xB0"}},
        {"first anchor of an open path",
         0x06,
         [](PluginGlobals& p) {
             // The in radius stays not computed, which hides the whole in side, tangent included.
             // The tangents have no marker of their own: the next row still holds this
             // hoverTangentOut of 30 and yet shows just its in side.
             p.hoverRadiusOut = 50;
             p.hoverTangentOut = 30;
         },
         {"R:50 pt (out)", "T:30.000\xB0 (out)"}},
        {"last anchor of an open path",
         0x06,
         [](PluginGlobals& p) {
             p.hoverRadiusIn = 50;
             p.hoverTangentIn = 30;
         },
         {"R:50 pt (in)", "T:30.000\xB0 (in)"}},
        {"straight incoming side",
         0x06,
         [](PluginGlobals& p) {
             // A straight side counts as computed, so it keeps its line and its tangent. When both
             // sides are shown, the letter stands on the first line and the second starts with a
             // bare colon.
             p.hoverRadiusIn = kRadiusStraight;
             p.hoverRadiusOut = 20;
             p.hoverTangentIn = 0;
             p.hoverTangentOut = 10;
         },
         {"R:Infinite (in)", ":20 pt (out)", "T:0.000\xB0 (in)", ":10.000\xB0 (out)"}},
        {"straight outgoing side after a curve",
         0x04,
         [](PluginGlobals& p) {
             p.hoverRadiusIn = 20;
             p.hoverRadiusOut = kRadiusStraight;
         },
         {"R:20 pt (in)", ":Infinite (out)"}},
        {"tangents that agree",
         0x02,
         [](PluginGlobals& p) {
             p.hoverRadiusIn = 20;
             p.hoverRadiusOut = 30;
             // Equal tangents merge into one line without "(in)" or "(out)"; both radii must be
             // computed for there to be two sides to compare.
             p.hoverTangentIn = p.hoverTangentOut = 10;
         },
         {"T:10.000\xB0"}},
        {"path angle", 0x40, [](PluginGlobals& p) { p.hoverPathAngle = 90; }, {"A:90.000\xB0"}},
        {"path angle not computed", 0x40, [](PluginGlobals&) {}, {}},
        {"normals only", 0x01, [](PluginGlobals&) {}, {}},
    };
    for (const auto& c : cases) {
        // Has to run before setup, since it restores the segment, the index and the count that
        // some rows change. The ruler flag, the radii and the path angle are outside it and are
        // put back separately below.
        OverAnchor(c.ptMode);
        g->ruler_in_4th_quad = 0;
        g->hoverRadiusIn = g->hoverRadiusOut = kRadiusNotComputed;
        g->hoverPathAngle = -1;
        c.setup(*g);
        EXPECT_EQ(Hover(), c.lines) << c.name;
    }
}

TEST_F(HoverTextTest, EveryAnchorOptionFillsTwelveLines) {
    // All bits together give 1 line for type and number, 2 for coordinates, 4 for handles, 2 for
    // radii, 2 for tangents and 1 for the angle, which makes 12. The order of the lines is not the
    // order of the bits. The tangents must differ here, or they would merge and leave 11.
    OverAnchor(0xFF);
    g->hoverRadiusIn = 20;
    g->hoverRadiusOut = 30;
    g->hoverTangentIn = 10;
    g->hoverTangentOut = 20;
    g->hoverPathAngle = 170;
    EXPECT_EQ(Hover(),
              (Lines{"Smooth point 3 (0-7)", "X:10 pt", "Y:100 pt", "IH:10 pt", ":180.000\xB0",
                     "OH:10 pt", ":90.000\xB0", "R:20 pt (in)", ":30 pt (out)", "T:10.000\xB0 (in)",
                     ":20.000\xB0 (out)", "A:170.000\xB0"}));
}

TEST_F(HoverTextTest, ArtboardCoordinatesAreRelativeToTheActiveArtboard) {
    doc::DocumentResources resources = document->resources();
    // The edit is made on a local object and reaches the document through setResources. The
    // rectangles are left, top, right, bottom, followed by the artboard's ruler origin.
    resources.artboards = {{"first", {0, 400, 400, 0}, {0, 0}},
                           {"second", {50, 350, 250, 150}, {5, 20}}};
    resources.activeArtboard = 1;
    document->setResources(resources);
    // Asks for coordinates and handles together. For the anchor (10, 100) on the second artboard,
    // x is 10 - 50 - 5 = -45 and y is 100 - 350 + 20 = -230.
    OverAnchor(0x88);
    g->artboard_coordinates = 1;
    // x - left - origin.x and y - top + origin.y; lengths and angles stay as they are.
    EXPECT_EQ(Hover(), (Lines{"X:-45 pt", "Y:-230 pt", "IH:10 pt", ":180.000\xB0", "OH:10 pt",
                              ":90.000\xB0"}));
    g->artboard_coordinates = 0;
    EXPECT_EQ(Hover()[0], "X:10 pt");
}

// Coordinates are those of the handle itself, while length and angle run from the anchor to it.
// The bit 0x04 brings X and Y, and 0x03 length and angle. Mode 0 drops the heading too, so nothing
// at all is shown.
TEST_F(HoverTextTest, Handle) {
    g->snap.hoverSeg = {{10, 100}, {0, 100}, {10, 110}, 0};
    const struct {
        int32_t kind;
        int32_t mode;
        Lines lines;
    } cases[] = {
        {kHoverInHandle, 0x07, {"In handle", "X:0 pt", "Y:100 pt", "L:10 pt", "A:180.000\xB0"}},
        {kHoverOutHandle, 0x03, {"Out handle", "L:10 pt", "A:90.000\xB0"}},
        {kHoverOutHandle, 0x04, {"Out handle", "X:10 pt", "Y:110 pt"}},
        {kHoverInHandle, 0, {}},
    };
    for (const auto& c : cases) {
        g->hoverKind = c.kind;
        g->settings.hover_handle_mode = c.mode;
        EXPECT_EQ(Hover(), c.lines) << c.kind << " mode " << c.mode;
    }
}

} // namespace
