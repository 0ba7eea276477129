// Hit testing, cursor snapping and view conversion through the suites.

#include "host/runtime/ledger.h"
#include "host/runtime/preference_store.h"
#include "suite_fixture.h"

#include <2geom/bezier-curve.h>

#include <cmath>

namespace gw::test {
namespace {

// "curve" runs from (10, 10) up through (30, 40) and back down to (50, 10); "square" is closed,
// its corners (100, 100), (150, 100), (150, 50), (100, 50) in artwork coordinates.
const std::string kDrawing = drawing(R"(
  <path id="curve" d="M 10 190 C 10 150 50 150 50 190"/>
  <path id="square" d="M 100 100 L 150 100 L 150 150 L 100 150 Z"/>)");

// Each test here calls HitTest, asks the returned handle for its details and releases it. The
// handle is needed for every question about the hit, so Release comes last.
class HitTestSuiteTest : public SuiteTest {
  protected:
    const AIHitTestSuite& hits = acquire<AIHitTestSuite>(kAIHitTestSuite, kAIHitTestSuiteVersion);
    doc::Document& document = open(kDrawing);
};

TEST_F(HitTestSuiteTest, FindsAnchorsHandlesAndSegments) {
    // The single selected anchor shows both its handles.
    document.setAnchorSelection(document.findById("curve"), 0, doc::AnchorSelection::Anchor);
    struct Case {
        const char* what;
        RealPoint at;
        const char* id;
        int32_t type;
        int16_t segment;
        RealPoint point;
    };
    // An anchor hit gives the index of the anchor, and a segment hit the index of the anchor where
    // the segment ends. The curve from anchor 0 to 1 is therefore segment 1, and the side closing
    // the square, from its last anchor back to the first, is segment 0. At (101, 75) the nearest
    // point on that side is (100, 75).
    const Case cases[] = {
        {"anchor", {50.5, 10.5}, "curve", kAnchorHit, 1, {50, 10}},
        {"out handle", {11, 49}, "curve", kOutHandleHit, 0, {10, 50}},
        {"segment", {31, 41.5}, "curve", kSegmentHit, 1, {}},
        {"closing segment", {101, 75}, "square", kSegmentHit, 0, {100, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitHandle hit = nullptr;
        ASSERT_EQ(hits.HitTest(nullptr, &c.at, kHitPathPoints, &hit), kNoErr);
        ASSERT_TRUE(hits.IsHit(hit));
        EXPECT_EQ(hits.GetType(hit), c.type);
        EXPECT_EQ(hits.GetArt(hit), art(document, c.id));
        EXPECT_EQ(hits.GetSegment(hit), c.segment);
        // Leaves out the hit on the curve, whose case gives no point;
        // SegmentParameterIsTheNearestTime checks that position. The closing side is segment 0 and
        // is still compared.
        if (c.type != kSegmentHit || c.segment == 0) {
            EXPECT_NEAR(hits.GetPoint(hit).x, c.point.x, 1e-3);
            EXPECT_NEAR(hits.GetPoint(hit).y, c.point.y, 1e-3);
        }
        EXPECT_EQ(hits.Release(hit), kNoErr);
    }
}

TEST_F(HitTestSuiteTest, SegmentParameterIsTheNearestTime) {
    const RealPoint at{31, 41.5};
    // The same curve as in the drawing, in artwork coordinates: SVG y 190 and 150 become 10 and
    // 50. lib2geom then gives an expected time that does not depend on the hit test's own result.
    const Geom::CubicBezier curve({10, 10}, {10, 50}, {50, 50}, {50, 10});
    const double expected = curve.nearestTime({at.x, at.y});
    HitHandle hit = nullptr;
    ASSERT_EQ(hits.HitTest(nullptr, &at, kHitPathPoints, &hit), kNoErr);
    ASSERT_EQ(hits.GetType(hit), kSegmentHit);
    EXPECT_NEAR(hits.GetT(hit), expected, 1e-4);
    const Geom::Point onCurve = curve.pointAt(expected);
    EXPECT_NEAR(hits.GetPoint(hit).x, onCurve.x(), 1e-3);
    EXPECT_NEAR(hits.GetPoint(hit).y, onCurve.y(), 1e-3);
    hits.Release(hit);
}

TEST_F(HitTestSuiteTest, ToleranceIsScreenPixelsOfTheFirstView) {
    const RealPoint at{55, 10}; // 5 points beside the anchor at (50, 10), away from the curve
    // Sets the zoom of the first view and repeats the same test. No view is passed to HitTest, yet
    // the zoom still decides the outcome, since the tolerance in points is the pixels divided by
    // the zoom.
    auto isHit = [&](double zoom) {
        document.views().front()->setZoom(zoom);
        HitHandle hit = nullptr;
        EXPECT_EQ(hits.HitTest(nullptr, &at, kHitPathPoints, &hit), kNoErr);
        const bool result = hits.IsHit(hit) != 0;
        hits.Release(hit);
        return result;
    };
    EXPECT_FALSE(isHit(1));  // 3 pixels are 3 points
    EXPECT_TRUE(isHit(0.5)); // 3 pixels are 6 points
    // At zoom 1 a tolerance of 6 pixels is 6 points, enough for the distance of 5. The new value
    // counts from the next hit test on, with the document still open.
    host().preferences().put("", "selectionTolerance", int32_t(6));
    EXPECT_TRUE(isHit(1));
}

TEST_F(HitTestSuiteTest, MissesAndReleasedResultsAnswerNothing) {
    const RealPoint far{180, 180};
    HitHandle hit = nullptr;
    // A miss is not an error. The call succeeds and hands back a result that answers no to IsHit,
    // is counted in the ledger and has to be released like any other.
    ASSERT_EQ(hits.HitTest(nullptr, &far, kHitAnything, &hit), kNoErr);
    EXPECT_EQ(ledger().open("hit result"), 1);
    EXPECT_FALSE(hits.IsHit(hit));
    ASSERT_EQ(hits.Release(hit), kNoErr);
    EXPECT_EQ(ledger().open("hit result"), 0);
    EXPECT_NE(hits.Release(hit), kNoErr);

    // This point lies exactly on the end anchor, so the result was a real hit before its release.
    // The empty answers below are thus due to the release and not to a miss.
    const RealPoint onCurve{50, 10};
    ASSERT_EQ(hits.HitTest(nullptr, &onCurve, kHitPathPoints, &hit), kNoErr);
    hits.Release(hit);
    EXPECT_FALSE(hits.IsHit(hit));
    EXPECT_EQ(hits.GetArt(hit), nullptr);
    EXPECT_NE(hits.HitTest(nullptr, &onCurve, 7, &hit), kNoErr); // not a request code
    doc::Art* removed = document.findById("square");
    document.removeArt(removed);
    // Art that has been removed is refused as the art to search in, even though the point would
    // hit the curve elsewhere in the document.
    EXPECT_NE(hits.HitTest(docsuites::handleOf(removed), &onCurve, kHitPathPoints, &hit),
              kNoErr);
}

class SnapSuiteTest : public SuiteTest {
  protected:
    const AICursorSnapSuite& snap =
        acquire<AICursorSnapSuite>(kAICursorSnapSuite, kAICursorSnapSuiteVersion);
    doc::Document& document = open(drawing(""));

    // The result starts at (-1, -1), so a call that succeeds without writing a point does not look
    // like an unchanged cursor.
    RealPoint track(RealPoint from, const char* control) {
        RealPoint to{-1, -1};
        EXPECT_EQ(snap.Track(nullptr, &from, nullptr, control, &to), kNoErr);
        return to;
    }
};

TEST_F(SnapSuiteTest, SmartGuidesSnapToTheInstalledLines) {
    // Two lines through the origin, at 45 and 90 degrees. They stay installed while smart guides
    // are switched off and on below, so the setting alone makes the difference.
    const ConstraintRecord lines[] = {{kLineConstraint, 0, {0, 0}, 45, nullptr},
                                      {kLineConstraint, 0, {0, 0}, 90, nullptr}};
    ASSERT_EQ(snap.SetCustom(2, lines), kNoErr);

    host().settings().smartGuides = false;
    EXPECT_EQ(snap.UseSmartGuides(nullptr), 0);
    // With smart guides off the point comes back as it was, although it is less than one point
    // from the 45 degree line.
    RealPoint off = track({50, 51}, "ATP v i o");
    EXPECT_FLOAT_EQ(off.x, 50);
    EXPECT_FLOAT_EQ(off.y, 51);

    host().settings().smartGuides = true;
    EXPECT_NE(snap.UseSmartGuides(nullptr), 0);
    RealPoint on = track({50, 51}, "ATP v i o");
    // The nearest point on the line y = x has both coordinates at (50 + 51) / 2 = 50.5.
    EXPECT_NEAR(on.x, 50.5, 1e-4);
    EXPECT_NEAR(on.y, 50.5, 1e-4);
    // One point beside the vertical line: x moves to 0 while y keeps its value.
    RealPoint vertical = track({1, 120}, "ATP v i o");
    EXPECT_NEAR(vertical.x, 0, 1e-4);
    EXPECT_NEAR(vertical.y, 120, 1e-4);
    // The distance to the 45 degree line is 10 / √2, about 7.1 points, which is out of reach, so y
    // stays at 60.
    RealPoint tooFar = track({50, 60}, "ATP v i o");
    EXPECT_FLOAT_EQ(tooFar.y, 60);

    // Smart guides are still on here, so the unchanged point shows that the installed lines were
    // what it snapped to before.
    ASSERT_EQ(snap.ClearCustom(), kNoErr);
    EXPECT_FLOAT_EQ(track({50, 51}, "ATP v i o").y, 51);
}

TEST_F(SnapSuiteTest, GridSnapsWhenTheViewSnapsToIt) {
    doc::DocumentView& view = *document.views().front();
    view.grid.spacing = 72;
    view.grid.subdivisions = 8; // a line every 9 points
    // Setting up the spacing is not enough; until snap is turned on, the point passes through
    // unchanged.
    EXPECT_FLOAT_EQ(track({10, 17}, "ATP i").x, 10);
    view.grid.snap = true;
    const RealPoint snapped = track({10, 17}, "ATP i");
    // Each axis goes to its nearest line: 10 lies between 9 and 18 and moves to 9, while 17 moves
    // to 18.
    EXPECT_FLOAT_EQ(snapped.x, 9);
    EXPECT_FLOAT_EQ(snapped.y, 18);
    RealPoint unchanged{};
    const RealPoint from{10, 17};
    // A control string that is not accepted gives an error instead of an unsnapped point.
    EXPECT_NE(snap.Track(nullptr, &from, nullptr, "ATP q", &unchanged), kNoErr);
}

class ViewSuiteTest : public SuiteTest {
  protected:
    const AIDocumentViewSuite& views =
        acquire<AIDocumentViewSuite>(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
    doc::Document& document = open(drawing(""));
};

TEST_F(ViewSuiteTest, ConvertsWithZoomAndMarksWhatDoesNotFit) {
    DocumentViewHandle view = nullptr;
    ASSERT_EQ(views.GetNthDocumentView(0, &view), kNoErr);
    // The handle is the address of the view in the document model, which lets the test set size,
    // zoom and origin directly.
    doc::DocumentView& model = *reinterpret_cast<doc::DocumentView*>(view);
    model.setSize(400, 300);
    model.setZoom(2);
    model.setOrigin({10, 200});
    struct Case {
        RealPoint art;
        ViewPoint expected;
    };
    // The origin is the artwork point at the top left pixel, so h = (x - 10) · 2 and v = (200 - y)
    // · 2. Points outside the view are still converted, as (-30, -20) shows. The limit is that of
    // a 16-bit coordinate: 16393.5 gives 32767, while 16394 would give 32768 and is marked
    // instead. Each axis is marked on its own, so the other one keeps its value.
    const Case cases[] = {
        {{10, 200}, {0, 0}},
        {{20, 150}, {20, 100}},
        {{-5, 210}, {-30, -20}},
        {{1e5f, 150}, {kViewCoordinateOverflow, 100}},
        {{20, -1e5f}, {20, kViewCoordinateOverflow}},
        {{16393.5f, 150}, {32767, 100}}, // the last pixel that fits
        {{16394, 150}, {kViewCoordinateOverflow, 100}},
    };
    for (const Case& c : cases) {
        ViewPoint got{};
        ASSERT_EQ(views.ArtworkPointToViewPoint(view, &c.art, &got), kNoErr);
        EXPECT_EQ(got.h, c.expected.h) << c.art.x << ", " << c.art.y;
        EXPECT_EQ(got.v, c.expected.v) << c.art.x << ", " << c.art.y;
    }
    // The way back divides by the zoom: x = 10 + 20 / 2 = 20 and y = 200 - 100 / 2 = 150.
    const ViewPoint pixel{20, 100};
    RealPoint back{};
    ASSERT_EQ(views.ViewPointToArtworkPoint(view, &pixel, &back), kNoErr);
    EXPECT_FLOAT_EQ(back.x, 20);
    EXPECT_FLOAT_EQ(back.y, 150);

    RealRect bounds{};
    ASSERT_EQ(views.GetDocumentViewBounds(view, &bounds), kNoErr);
    // At zoom 2 the 400 by 300 pixels show 200 by 150 points, so the right edge is 10 + 200 and
    // the bottom edge 200 - 150.
    EXPECT_FLOAT_EQ(bounds.right, 210);
    EXPECT_FLOAT_EQ(bounds.bottom, 50);
}

TEST_F(ViewSuiteTest, ViewsOfAClosedDocumentAreRefused) {
    DocumentViewHandle view = nullptr;
    ASSERT_EQ(views.GetNthDocumentView(0, &view), kNoErr);
    EXPECT_NE(views.GetNthDocumentView(1, &view), kNoErr);
    // The refused call for view 1 received the same variable, so the handle is fetched again to
    // make sure that a valid one is tested after closing.
    ASSERT_EQ(views.GetNthDocumentView(0, &view), kNoErr);
    host().workspace().close(&document);
    const RealPoint p{0, 0};
    ViewPoint out{};
    // The handle was valid until the document closed. Both conversion and grid queries must notice
    // this from the handle alone, as they are given nothing else to identify the document.
    EXPECT_NE(views.ArtworkPointToViewPoint(view, &p, &out), kNoErr);
    int32_t shown = 0, snaps = 0;
    EXPECT_NE(views.GetDocumentViewGridOptions(view, &shown, &snaps), kNoErr);
}

} // namespace
} // namespace gw::test
