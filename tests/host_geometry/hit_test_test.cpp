/*
 * Checks what a probe point hits in a document: anchors, handles, segments, fills or text. Most
 * tests build a document, index its segments and query with a point, a tolerance and a request,
 * where the wider request adds fills and text to path geometry. Some repeat the query with a plain
 * scan, which must give the same answer as the index. Attributes and anchor selection matter as
 * well as shape, since hidden or locked art is not hit and handles are hit only while they show.
 */
#include "host/geometry/hit_test.h"
#include "host/geometry/path_geometry.h"

#include "document_fixture.h"

#include <2geom/bezier-curve.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace gw::geometry {
namespace {

using fixture::addPath;
using fixture::anchor;
using fixture::layerGroup;

// An open curve of three anchors (the middle one selected alone, so its handles show) and a
// closed square with retracted handles.
class HitTestFixture : public ::testing::Test {
  protected:
    // The middle anchor's handles end up at (250, 160) and (350, 40), well away from the curve, so
    // a probe beside one of them cannot be mistaken for a segment hit.
    HitTestFixture() {
        curve = addPath(*document, layerGroup(*document),
                        {anchor(100, 100, 0, 0, 50, 60), anchor(300, 100, -50, 60, 50, -60),
                         anchor(500, 100, -50, -60, 0, 0)},
                        false);
        document->setAnchorSelection(curve, 1, doc::AnchorSelection::Anchor);
        square =
            addPath(*document, layerGroup(*document),
                    {anchor(600, 600), anchor(700, 600), anchor(700, 700), anchor(600, 700)}, true);
    }

    // Builds the index on each call, so a test may change the document between hits. A null art
    // leaves the search open to the whole document.
    std::optional<Hit> hit(Geom::Point p, HitRequest request = HitRequest::PathGeometry,
                           double tolerance = 3, doc::Art const* only = nullptr) {
        SegmentIndex const index(*document);
        return hitTest(*document, index, HitQuery{p, tolerance, request, only});
    }

    std::unique_ptr<doc::Document> document = doc::Document::createBlank(1000, 1000);
    doc::Art* curve = nullptr;
    doc::Art* square = nullptr;
};

TEST_F(HitTestFixture, FindsAnchorsHandlesAndSegments) {
    struct Case {
        const char* what;
        Geom::Point probe;
        HitType type;
        int anchorIndex;
        Geom::Point point;
        bool onSquare;
    };
    // A segment reports the anchor it ends at: the first edge of the square runs from anchor 0 to
    // 1 and gives 1, and the closing edge runs from 3 back to 0 and gives 0. Anchors take
    // priority, so (300, 102) finds the anchor 2 points away although the curve runs through the
    // same place.
    const Case cases[] = {
        {"first anchor", {101, 101}, HitType::Anchor, 0, {100, 100}, false},
        {"out handle of the selected anchor", {351, 41}, HitType::OutHandle, 1, {350, 40}, false},
        {"in handle of the selected anchor", {249, 161}, HitType::InHandle, 1, {250, 160}, false},
        {"anchor beats the segment through it", {300, 102}, HitType::Anchor, 1, {300, 100}, false},
        {"segment of the square ends at anchor 1",
         {650, 601},
         HitType::Segment,
         1,
         {650, 600},
         true},
        {"closing segment reports anchor 0", {601, 650}, HitType::Segment, 0, {600, 650}, true},
    };
    for (Case const& c : cases) {
        auto const h = hit(c.probe);
        ASSERT_TRUE(h) << c.what;
        EXPECT_EQ(h->type, c.type) << c.what;
        EXPECT_EQ(h->art, c.onSquare ? square : curve) << c.what;
        EXPECT_EQ(h->anchorIndex, c.anchorIndex) << c.what;
        EXPECT_LT(Geom::distance(h->point, c.point), 1e-4) << c.what;
    }
}

TEST_F(HitTestFixture, SegmentParameterIsLib2geomNearestTime) {
    // Segment 3 is the closing edge of the square. With retracted handles t is not the fraction of
    // the length: (598, 625) lies three quarters of the way down the edge, but 3t² - 2t³ = 0.75
    // gives t of about 0.674.
    for (auto const& [path, segment, probe] :
         {std::tuple{curve, 0, Geom::Point(180, 146)}, std::tuple{curve, 1, Geom::Point(420, 58)},
          std::tuple{square, 3, Geom::Point(598, 625)}}) {
        auto const h = hit(probe);
        ASSERT_TRUE(h);
        ASSERT_EQ(h->type, HitType::Segment);
        Cubic const c = segmentCubic(*path, segment);
        double const expected = Geom::CubicBezier(c[0], c[1], c[2], c[3]).nearestTime(probe);
        EXPECT_NEAR(h->t, expected, 1e-4) << probe;
        // The reported point and parameter must describe the same place on the curve, much more
        // closely than the parameter matches the library's.
        EXPECT_LT(Geom::distance(h->point, pointAt(c, h->t)), 1e-9);
    }
}

TEST_F(HitTestFixture, MissesWhatIsNotShownOrNotNear) {
    // The first anchor's in handle is retracted; the unselected last anchor shows no handles.
    EXPECT_EQ(hit({100, 100})->type, HitType::Anchor);
    // This is exactly where the last anchor's in handle lies, 50 left of and 60 below (500, 100).
    EXPECT_FALSE(hit({450, 40}));
    // Five points inside the edge, beyond the default tolerance of 3.
    EXPECT_FALSE(hit({650, 605}));
    EXPECT_FALSE(hit({650, 650}));
}

TEST_F(HitTestFixture, HandlesShowOnlyForTheirAnchorsState) {
    Geom::Point const outHandleOfAnchor1(351, 41);
    // Anchor 1 stays selected from the fixture, so this makes two selected anchors.
    document->setAnchorSelection(curve, 0, doc::AnchorSelection::Anchor);
    EXPECT_FALSE(hit(outHandleOfAnchor1)) << "two selected anchors show no handles of their own";
    // A handle selected by itself shows even while another anchor is selected, but it does not
    // bring its partner with it.
    document->setAnchorSelection(curve, 1, doc::AnchorSelection::OutHandle);
    EXPECT_EQ(hit(outHandleOfAnchor1)->type, HitType::OutHandle);
    EXPECT_FALSE(hit({249, 161})) << "the in handle is not selected";
}

TEST_F(HitTestFixture, FillIsHitOnlyByTheWiderRequest) {
    EXPECT_FALSE(hit({650, 650}, HitRequest::PathGeometry));
    // The square was given no style, so this also relies on new paths being filled. A fill has no
    // nearest point of its own and hands back the probe.
    auto const h = hit({650, 650}, HitRequest::AllArt);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->type, HitType::Fill);
    EXPECT_EQ(h->art, square);
    EXPECT_EQ(h->point, Geom::Point(650, 650));

    // Changes a copy of the style and sets it back, so only the fill differs.
    doc::PathStyle unfilled = square->style();
    unfilled.fill = false;
    document->setStyle(square, unfilled);
    EXPECT_FALSE(hit({650, 650}, HitRequest::AllArt));
}

TEST_F(HitTestFixture, FrontmostFillWins) {
    doc::Art* front = addPath(*document, layerGroup(*document),
                              {anchor(650, 650), anchor(800, 650), anchor(800, 800)}, true);
    // At y = 660 the triangle starts at x = 660, so 690 lies in both shapes and 620 only in the
    // square. Both probes keep at least 10 points from the outlines, so no segment can win instead
    // of a fill.
    EXPECT_EQ(hit({690, 660}, HitRequest::AllArt)->art, front);
    EXPECT_EQ(hit({620, 660}, HitRequest::AllArt)->art, square);
}

TEST_F(HitTestFixture, OnlyArtRestrictsTheTest) {
    // The probe is beside the curve's first anchor, which must be ignored when only the square is
    // tested.
    EXPECT_FALSE(hit({101, 101}, HitRequest::AllArt, 3, square));
    EXPECT_EQ(hit({101, 101}, HitRequest::AllArt, 3, curve)->art, curve);
}

TEST_F(HitTestFixture, NonFiniteQueriesHitNothing) {
    double const nan = std::nan("");
    SegmentIndex const index(*document);
    // A NaN coordinate and a NaN, negative or infinite tolerance each count as no hit. Infinity in
    // particular must not turn into a hit on everything. The indexed test, the scan and the anchor
    // search must agree on this.
    for (HitQuery const& q : {HitQuery{{nan, 100}, 3}, HitQuery{{100, 100}, nan},
                              HitQuery{{100, 100}, -1}, HitQuery{{100, 100}, HUGE_VAL}}) {
        EXPECT_FALSE(hitTest(*document, index, q)) << q.point << " " << q.tolerance;
        EXPECT_FALSE(hitTestByScan(*document, q)) << q.point << " " << q.tolerance;
        EXPECT_FALSE(nearestAnchor(*document, nullptr, q.point, q.tolerance));
    }
}

TEST_F(HitTestFixture, ToleranceShrinksAsTheViewZoomsIn) {
    doc::DocumentView view;
    // Three pixels are 3 points at zoom 1 but 0.75 at zoom 4. The probe is about 2.24 points from
    // the anchor at (100, 100), so only the first zoom reaches it.
    for (auto const& [zoom, hits] : {std::pair{1.0, true}, std::pair{4.0, false}}) {
        view.setZoom(zoom);
        double const tolerance = toleranceInPoints(view, 3);
        EXPECT_EQ(hit({102, 101}, HitRequest::PathGeometry, tolerance).has_value(), hits) << zoom;
    }
}

TEST(HitTestAttributes, HiddenAndLockedArtIsNeverHit) {
    using Hide = std::function<void(doc::Document&, doc::Art * path, doc::Art * group)>;
    struct Case {
        const char* what;
        Hide hide;
    };
    auto setAttribute = [](uint32_t a, bool onGroup) -> Hide {
        // Captures by copy, because the returned function runs after the parameters of this call
        // are gone.
        return [=](doc::Document& d, doc::Art* path, doc::Art* group) {
            d.setAttributes(onGroup ? group : path, a, a);
        };
    };
    const Case cases[] = {
        {"hidden path", setAttribute(doc::attr::Hidden, false)},
        {"locked path", setAttribute(doc::attr::Locked, false)},
        {"path in a hidden group", setAttribute(doc::attr::Hidden, true)},
        {"path in a locked group", setAttribute(doc::attr::Locked, true)},
        {"path on a hidden layer",
         [](doc::Document& d, doc::Art*, doc::Art*) {
             d.setLayerVisible(d.layers()[0].get(), false);
         }},
        {"path on a locked layer",
         [](doc::Document& d, doc::Art*, doc::Art*) {
             d.setLayerEditable(d.layers()[0].get(), false);
         }},
    };
    for (Case const& c : cases) {
        auto document = doc::Document::createBlank(1000, 1000);
        doc::Art* group = document->createArt(doc::ArtType::Group, doc::Placement::InsideOnTop,
                                              layerGroup(*document));
        doc::Art* path =
            addPath(*document, group, {anchor(0, 0), anchor(100, 0), anchor(100, 100)}, true);
        // The index is built before the art is hidden or locked. The hit test must therefore look
        // at the state at query time and not rely on what the index held when it was made.
        SegmentIndex const index(*document);
        c.hide(*document, path, group);
        // One probe for each way to hit the triangle: on an anchor, 1 point from an edge, and
        // inside the fill 10 points from the nearest edges.
        for (Geom::Point p : {Geom::Point(0, 0), Geom::Point(50, 1), Geom::Point(90, 10)}) {
            for (HitRequest request : {HitRequest::PathGeometry, HitRequest::AllArt}) {
                EXPECT_FALSE(hitTest(*document, index, {p, 3, request})) << c.what;
                // Naming the path as the only art to test does not get round its state or that of
                // its group or layer.
                EXPECT_FALSE(hitTest(*document, index, {p, 3, request, path})) << c.what;
            }
        }
    }
}

TEST(HitTestText, AreaTextIsTextUntilItsPathIsTestedAlone) {
    auto document = doc::Document::createBlank(1000, 1000);
    doc::Art* frame = document->createTextFrame(doc::TextKind::Area, doc::Placement::InsideOnTop,
                                                layerGroup(*document));
    // Area text takes its shape from a path of its own, which is reached through the frame and
    // filled in like other paths.
    document->setPath(frame->framePath(),
                      {anchor(0, 0), anchor(200, 0), anchor(200, 100), anchor(0, 100)}, true);
    document->setTextContents(frame, "Words");
    SegmentIndex const index(*document);

    Geom::Point const onOutline(100, 1);
    // The outline of a text frame does not count as path geometry, even 1 point away.
    EXPECT_FALSE(hitTest(*document, index, {onOutline, 3, HitRequest::PathGeometry}));
    auto const text = hitTest(*document, index, {onOutline, 3, HitRequest::AllArt});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, HitType::Text);
    EXPECT_EQ(text->art, frame);

    // Naming the frame's path makes its outline count again. The probe is beside the bottom edge
    // from anchor 0 to 1, so the hit reports the end anchor, 1.
    auto const path =
        hitTest(*document, index, {onOutline, 3, HitRequest::AllArt, frame->framePath()});
    ASSERT_TRUE(path);
    EXPECT_EQ(path->type, HitType::Segment);
    EXPECT_EQ(path->art, frame->framePath());
    EXPECT_EQ(path->anchorIndex, 1);
}

// Two candidates inside the tolerance: the nearer wins whichever lies in front, and a
// candidate exactly at the tolerance still counts.
TEST(HitTestChoice, NearerCandidateWinsAndTheToleranceItselfCounts) {
    auto document = doc::Document::createBlank(1000, 1000);
    // Straight open paths: two vertical ones ending 4 pt apart, two horizontal ones 4 pt apart.
    doc::Art* back =
        addPath(*document, layerGroup(*document), {anchor(0, 0), anchor(0, -100)}, false);
    doc::Art* front =
        addPath(*document, layerGroup(*document), {anchor(4, 0), anchor(4, -100)}, false);
    doc::Art* flatBack =
        addPath(*document, layerGroup(*document), {anchor(100, 500), anchor(300, 500)}, false);
    doc::Art* flatFront =
        addPath(*document, layerGroup(*document), {anchor(100, 504), anchor(300, 504)}, false);
    SegmentIndex const index(*document);
    struct Case {
        const char* what;
        Geom::Point probe;
        HitType type;
        doc::Art const* art;
    };
    // At x = 1.4 the back anchor is 1.4 away and the front one 2.6, and at 2.6 it is the reverse.
    // The segments repeat this with 1.5 and 2.5. In the last two cases the distance is exactly 3,
    // from -3 to 0 and from 497 to 500.
    const Case cases[] = {
        {"nearer anchor behind", {1.4, 0}, HitType::Anchor, back},
        {"nearer anchor in front", {2.6, 0}, HitType::Anchor, front},
        {"nearer segment behind", {200, 501.5}, HitType::Segment, flatBack},
        {"nearer segment in front", {200, 502.5}, HitType::Segment, flatFront},
        {"anchor exactly at the tolerance", {-3, 0}, HitType::Anchor, back},
        {"segment exactly at the tolerance", {200, 497}, HitType::Segment, flatBack},
    };
    for (Case const& c : cases) {
        // The index is only a faster way to the same answer, so both searches face the same
        // checks.
        for (auto const& h : {hitTest(*document, index, {c.probe, 3, HitRequest::PathGeometry}),
                              hitTestByScan(*document, {c.probe, 3, HitRequest::PathGeometry})}) {
            ASSERT_TRUE(h) << c.what;
            EXPECT_EQ(h->type, c.type) << c.what;
            EXPECT_EQ(h->art, c.art) << c.what;
        }
    }
    // Here the distance is 3.1, which with the case at 497 fixes the tolerance as an inclusive
    // limit.
    EXPECT_FALSE(hitTest(*document, index, {{200, 496.9}, 3, HitRequest::PathGeometry}))
        << "just beyond the tolerance";
}

// A ring: a compound path of two squares. Its hole is outside the fill under even-odd; under
// non-zero it is inside unless the inner square runs the other way round.
TEST(HitTestFill, TheFillRuleDecidesWhetherTheHoleIsHit) {
    struct Case {
        const char* what;
        bool evenOdd;
        bool innerReversed;
        bool holeHit;
    };
    // In the hole the windings of the two squares add up. The same way round they give 2, which is
    // even but not zero, so only non-zero fills it; with the inner square reversed they give 1 - 1
    // = 0, outside under non-zero as well.
    const Case cases[] = {
        {"even-odd", true, false, false},
        {"non-zero, both squares the same way round", false, false, true},
        {"non-zero, inner square reversed", false, true, false},
    };
    for (Case const& c : cases) {
        auto document = doc::Document::createBlank(1000, 1000);
        doc::Art* ring = document->createArt(doc::ArtType::CompoundPath,
                                             doc::Placement::InsideOnTop, layerGroup(*document));
        addPath(*document, ring, {anchor(0, 0), anchor(100, 0), anchor(100, 100), anchor(0, 100)},
                true);
        std::vector<doc::Anchor> inner = {anchor(25, 25), anchor(75, 25), anchor(75, 75),
                                          anchor(25, 75)};
        // Reversing the order is enough only because the handles are retracted; on a curved path
        // the in and out handles would have to change places too.
        if (c.innerReversed) std::reverse(inner.begin(), inner.end());
        addPath(*document, ring, inner, true);
        // The style is set on the compound path, not on the two squares, since the fill rule
        // applies to them together.
        doc::PathStyle style = ring->style();
        style.fill = true;
        style.evenOdd = c.evenOdd;
        document->setStyle(ring, style);
        SegmentIndex const index(*document);

        auto const inHole = hitTest(*document, index, {{50, 50}, 3, HitRequest::AllArt});
        EXPECT_EQ(inHole.has_value(), c.holeHit) << c.what;
        if (inHole) {
            // A fill hit names the compound path and not the square inside it.
            EXPECT_EQ(inHole->art, ring) << c.what;
        }
        // The band between the squares has winding 1 or -1, so it is filled under both rules. The
        // probe is 12 from the outer edge and 13 from the inner one, too far for a segment hit.
        auto const inBand = hitTest(*document, index, {{12, 50}, 3, HitRequest::AllArt});
        ASSERT_TRUE(inBand) << c.what;
        EXPECT_EQ(inBand->type, HitType::Fill) << c.what;
    }
}

// The bounds of a text frame grow by the tolerance on every side alike.
TEST(HitTestText, TextIsHitWithinTheToleranceOnEverySide) {
    auto document = doc::Document::createBlank(1000, 1000);
    doc::Art* frame = document->createTextFrame(doc::TextKind::Area, doc::Placement::InsideOnTop,
                                                layerGroup(*document));
    document->setPath(frame->framePath(),
                      {anchor(300, 300), anchor(500, 300), anchor(500, 400), anchor(300, 400)},
                      true);
    document->setTextContents(frame, "Words");
    SegmentIndex const index(*document);
    // The probes are placed from the bounds the document reports, so the test does not depend on
    // how the text's bounds relate to its frame path.
    auto const b = document->bounds(frame);
    ASSERT_TRUE(b);
    double const midX = (b->left + b->right) / 2, midY = (b->top + b->bottom) / 2;
    struct Side {
        const char* what;
        Geom::Point onEdge;
        Geom::Point outward;
    };
    // Outward at the top is positive y, because art coordinates grow upwards and top is greater
    // than bottom.
    const Side sides[] = {
        {"left", {b->left, midY}, {-1, 0}},
        {"right", {b->right, midY}, {1, 0}},
        {"top", {midX, b->top}, {0, 1}},
        {"bottom", {midX, b->bottom}, {0, -1}},
    };
    for (Side const& s : sides) {
        // With a tolerance of 3, a probe 2 points outside an edge hits and one 4 points outside
        // misses. A side whose sign was handled wrongly would fail one of the two.
        for (auto const& [distance, hits] : {std::pair{2.0, true}, std::pair{4.0, false}}) {
            Geom::Point const probe = s.onEdge + s.outward * distance;
            auto const h = hitTest(*document, index, {probe, 3, HitRequest::AllArt});
            EXPECT_EQ(h.has_value(), hits) << s.what << " at " << distance;
            if (h) {
                EXPECT_EQ(h->art, frame) << s.what;
            }
        }
    }
}

TEST(HitRequestCodes, OnlySixAndEightAreRequests) {
    EXPECT_EQ(hitRequestFromCode(6), HitRequest::PathGeometry);
    EXPECT_EQ(hitRequestFromCode(8), HitRequest::AllArt);
    // The value between the two valid codes and the neighbours above and around them give no
    // request instead of falling back to a default.
    for (int code : {0, 1, 7, 9, -1})
        EXPECT_FALSE(hitRequestFromCode(code)) << code;
}

} // namespace
} // namespace gw::geometry
