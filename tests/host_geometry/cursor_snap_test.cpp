/*
 * Checks how a cursor position is pulled to nearby anchors, outlines, guide lines or grid lines. A
 * control string is first parsed into the set of wanted targets, and the settings then decide
 * which of those may act, so a target needs both to take effect. The fixture holds one straight
 * path, two guide lines and a grid, and the tests change its settings before asking for a snap.
 */
#include "host/geometry/cursor_snap.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

namespace gw::geometry {
namespace {

using fixture::addPath;
using fixture::anchor;
using fixture::layerGroup;

TEST(SnapControl, ParsesTheControlStrings) {
    struct Case {
        const char* control;
        std::optional<SnapTargets> expected;
    };
    // ATP with i switches on the outer two targets, v with o the middle two. Extra spaces are
    // accepted and an empty string is valid, but an unknown or unseparated word rejects the whole
    // string.
    const Case cases[] = {
        {"ATP v i o", SnapTargets{true, true, true, true}},
        {"ATP i", SnapTargets{true, false, false, true}},
        {"v  o", SnapTargets{false, true, true, false}},
        {"", SnapTargets{}},
        {"ATP x", std::nullopt},
        {"ATPv", std::nullopt},
    };
    for (Case const& c : cases) {
        auto const parsed = parseSnapControl(c.control);
        // Stops the test on a mismatch, since the comparisons below read both optionals.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.control;
        if (!parsed) continue;
        EXPECT_EQ(parsed->guideLines, c.expected->guideLines) << c.control;
        EXPECT_EQ(parsed->anchors, c.expected->anchors) << c.control;
        EXPECT_EQ(parsed->outlines, c.expected->outlines) << c.control;
        EXPECT_EQ(parsed->grid, c.expected->grid) << c.control;
    }
}

class CursorSnapFixture : public ::testing::Test {
  protected:
    CursorSnapFixture() {
        addPath(*document, layerGroup(*document), {anchor(200, 200), anchor(300, 200)}, false);
        settings.tolerance = 2;
        settings.grid.spacing = 72;
        settings.grid.subdivisions = 8; // a line every 9 points
    }

    // Builds the index anew on each call, so it matches the document as it stands. The control
    // string must parse, because the result is dereferenced unchecked.
    CursorSnap snap(Geom::Point p, const char* control = "ATP v i o") {
        SegmentIndex const index(*document);
        return snapCursor(*document, index, p, *parseSnapControl(control), settings, guides);
    }

    std::unique_ptr<doc::Document> document = doc::Document::createBlank(1000, 1000);
    SnapSettings settings;
    // Two lines through the origin: the diagonal y = x and the vertical x = 0.
    std::vector<ConstraintLine> guides{{{0, 0}, 45}, {{0, 0}, 90}};
};

TEST_F(CursorSnapFixture, SmartGuidesSnapToAnchorsOutlinesAndGuideLines) {
    settings.smartGuides = true;
    struct Case {
        Geom::Point source;
        SnapKind kind;
        Geom::Point expected;
    };
    // Priority comes before distance: (201, 201) lies exactly on the diagonal and 1 from the
    // outline, yet the anchor 1.41 away wins. (50, 51) drops at a right angle onto the diagonal at
    // (50.5, 50.5), and (60, 70) is about 7 from it, beyond the tolerance of 2.
    const Case cases[] = {
        {{201, 201}, SnapKind::Anchor, {200, 200}},
        {{250, 201.5}, SnapKind::Outline, {250, 200}},
        {{50, 51}, SnapKind::GuideLine, {50.5, 50.5}},
        {{-1.5, 400}, SnapKind::GuideLine, {0, 400}},
        {{60, 70}, SnapKind::None, {60, 70}},
    };
    for (Case const& c : cases) {
        CursorSnap const s = snap(c.source);
        EXPECT_EQ(s.kind, c.kind) << c.source;
        EXPECT_LT(Geom::distance(s.point, c.expected), 1e-9) << c.source << " to " << s.point;
    }
}

TEST_F(CursorSnapFixture, WithoutSmartGuidesNothingButTheGridSnaps) {
    settings.smartGuides = false;
    // The control string still asks for every target; the setting alone holds them back.
    EXPECT_EQ(snap({201, 201}).kind, SnapKind::None);
    EXPECT_EQ(snap({50, 51}).point, Geom::Point(50, 51));
}

TEST_F(CursorSnapFixture, GridSnapsEachAxisWithinTolerance) {
    settings.grid.snap = true;
    struct Case {
        Geom::Point source;
        Geom::Point expected;
    };
    // Lines lie at multiples of 9, so 19 goes to 18 and 26.5 to 27. The value 31.5 is 4.5 from
    // both 27 and 36, and 22.5 is as far from 18 and 27, so those axes stay put.
    const Case cases[] = {
        {{19, 26.5}, {18, 27}},      // both axes near a line
        {{19, 31.5}, {18, 31.5}},    // only x
        {{22.5, 31.5}, {22.5, 31.5}} // neither: unchanged
    };
    for (Case const& c : cases)
        EXPECT_EQ(snap(c.source, "ATP i").point, c.expected) << c.source;

    // The origin shifts the lines to 5, 14, 23 and so on, so 15 goes to 14 and 22 to 23.
    settings.gridOrigin = {5, 5};
    EXPECT_EQ(snap({15, 22}, "ATP i").point, Geom::Point(14, 23));
    settings.grid.snap = false;
    EXPECT_EQ(snap({19, 26.5}, "ATP i").kind, SnapKind::None);
}

} // namespace
} // namespace gw::geometry
