/*
 * Checks the spatial index over a document's paths against plain expectations and against a scan
 * that uses no index. Random documents are queried both ways and the answers must match field by
 * field. Paths with unusable coordinates must stay out of the tree, whether it is built at once or
 * grown by apply(). The live variant is built once and then asked again after each edit and undo,
 * so its answers show whether it kept up with the document.
 */
#include "host/geometry/hit_test.h"
#include "host/geometry/live_segment_index.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace gw::geometry {
namespace {

using fixture::addPath;
using fixture::anchor;
using fixture::layerGroup;

// Random curvy paths, some long enough to span several index entries, some selected.
void fillWithPaths(doc::Document& document, int paths, std::mt19937& rng) {
    // One step range serves both the walk from anchor to anchor and the four trailing values of
    // each anchor. Those four draws are arguments of one call, whose evaluation order C++ leaves
    // open, so a seed may give other shapes under another compiler and no test may count on a
    // particular one.
    std::uniform_real_distribution<float> place(0, 1000), step(-40, 40);
    std::uniform_int_distribution<int> length(1, 40);
    for (int p = 0; p < paths; ++p) {
        float x = place(rng), y = place(rng);
        std::vector<doc::Anchor> anchors;
        for (int i = 0, n = length(rng); i < n; ++i, x += step(rng), y += step(rng))
            anchors.push_back(anchor(x, y, step(rng), step(rng), step(rng), step(rng)));
        doc::Art* path = addPath(document, layerGroup(document), anchors, p % 3 == 0);
        // Anchor 0 exists on every path because length draws at least 1.
        if (p % 5 == 0) document.setAnchorSelection(path, 0, doc::AnchorSelection::BothHandles);
    }
}

// The presence check is an ASSERT, which leaves this helper at once on a mismatch. Past it both
// hits are set or both are empty, so testing a alone is enough before b is dereferenced.
void expectSameHit(std::optional<Hit> const& a, std::optional<Hit> const& b, Geom::Point p) {
    ASSERT_EQ(a.has_value(), b.has_value()) << p;
    if (!a) return;
    EXPECT_EQ(a->type, b->type) << p;
    EXPECT_EQ(a->art, b->art) << p;
    EXPECT_EQ(a->anchorIndex, b->anchorIndex) << p;
    EXPECT_EQ(a->point, b->point) << p;
}

TEST(SegmentIndex, AgreesWithAFullScan) {
    std::mt19937 rng(7);
    auto document = doc::Document::createBlank(1000, 1000);
    fillWithPaths(*document, 300, rng);
    SegmentIndex const index(*document);
    // Probes reach 20 units past each edge of the page, so misses are compared as well as hits.
    std::uniform_real_distribution<double> place(-20, 1020);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Geom::Point const p(place(rng), place(rng));
        for (double tolerance : {0.5, 3.0, 12.0}) {
            for (HitRequest request : {HitRequest::PathGeometry, HitRequest::AllArt}) {
                HitQuery const query{p, tolerance, request};
                auto const indexed = hitTest(*document, index, query);
                expectSameHit(indexed, hitTestByScan(*document, query), p);
                // Counts hitTest answers only: 400 points, 3 tolerances and 2 requests make 2400
                // queries, of which more than 400 must hit. Without that floor, two searches that
                // found nothing would agree.
                hits += indexed.has_value();
            }
            // The same function runs with the index and, given a null one, without it.
            expectSameHit(nearestAnchor(*document, &index, p, tolerance),
                          nearestAnchor(*document, nullptr, p, tolerance), p);
        }
    }
    EXPECT_GT(hits, 400); // the probes really met art
}

// Art the model cannot represent (here set straight into the document, past every reader) is
// left out of the tree: an infinite or NaN box would break its splits and every later query.
TEST(SegmentIndex, LeavesOutArtBeyondTheRepresentableRange) {
    auto document = doc::Document::createBlank(1000, 1000);
    float const inf = std::numeric_limits<float>::infinity();
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // 1e30f is finite, so the guard has to test the range and not only for infinity and NaN. The
    // four values give eight paths to leave out.
    for (float bad : {inf, -inf, nan, 1e30f}) {
        addPath(*document, layerGroup(*document), {anchor(bad, 0), anchor(10, 10)}, false);
        addPath(*document, layerGroup(*document), {anchor(nan, nan), anchor(nan, nan)}, false);
    }
    doc::Art* good =
        addPath(*document, layerGroup(*document), {anchor(10, 10), anchor(20, 20)}, false);
    SegmentIndex index(*document);
    EXPECT_EQ(index.entryCount(), 1u);
    std::vector<doc::Art const*> found;
    // The rectangle also covers (10, 10), the sound anchor of each half-bad path, so one good
    // anchor must not bring such a path in.
    index.forEachOutline(Geom::Rect(0, 0, 30, 30),
                         [&](IndexEntry const& entry) { found.push_back(entry.art); });
    EXPECT_EQ(found, std::vector<doc::Art const*>{good});

    // Growing the tree one insertion at a time meets the same guard.
    for (int i = 0; i < 40; ++i)
        index.apply({doc::ChangeKind::Inserted,
                     addPath(*document, layerGroup(*document),
                             {anchor(i % 2 ? inf : nan, 5), anchor(5, 5)}, false)});
    EXPECT_EQ(index.entryCount(), 1u);
    bool any = false;
    // Ordered comparisons with NaN are false, so an overlap test phrased as "not apart" would
    // match every entry here.
    index.forEachArea(Geom::Rect(Geom::Point(nan, nan), Geom::Point(nan, nan)),
                      [&](IndexEntry const&) { any = true; });
    EXPECT_FALSE(any) << "a query that is no place finds nothing";
}

TEST(LiveSegmentIndex, FollowsEditsRemovalAndUndo) {
    auto document = doc::Document::createBlank(1000, 1000);
    doc::Art* path =
        addPath(*document, layerGroup(*document), {anchor(0, 0), anchor(100, 0)}, false);
    LiveSegmentIndex const live(*document);
    // Asks live.index() afresh on each call, so every check sees the index as it stands after the
    // latest edit.
    auto hitAt = [&](Geom::Point p) {
        return hitTest(*document, live.index(), {p, 2, HitRequest::PathGeometry}).has_value();
    };
    EXPECT_TRUE(hitAt({50, 0}));

    // Each edit opens its own step, so the three undo() calls below take back one edit apiece,
    // newest first.
    document->beginStep();
    document->transform(path, doc::Matrix::translation(0, 500));
    EXPECT_FALSE(hitAt({50, 0}));
    EXPECT_TRUE(hitAt({50, 500}));

    document->beginStep();
    doc::Art* added =
        addPath(*document, layerGroup(*document), {anchor(0, 900), anchor(9, 900)}, false);
    EXPECT_TRUE(hitAt({5, 900}));

    document->beginStep();
    document->removeArt(added);
    EXPECT_FALSE(hitAt({5, 900}));

    document->undo(); // the removal
    EXPECT_TRUE(hitAt({5, 900}));
    document->undo(); // the creation
    EXPECT_FALSE(hitAt({5, 900}));
    document->undo(); // the move
    EXPECT_TRUE(hitAt({50, 0}));
    EXPECT_FALSE(hitAt({50, 500}));
}

TEST(LiveSegmentIndex, LongPathsStayFindableAfterGrowing) {
    auto document = doc::Document::createBlank(1000, 1000);
    doc::Art* path =
        addPath(*document, layerGroup(*document), {anchor(0, 0), anchor(10, 0)}, false);
    LiveSegmentIndex const live(*document);
    std::vector<doc::Anchor> anchors;
    // A zigzag: even anchors lie at y = 0 and odd ones at y = 10, ten units apart in x, so with a
    // tolerance of 1 each probe reaches one anchor only.
    for (int i = 0; i < 100; ++i)
        anchors.push_back(anchor(10.0f * static_cast<float>(i), static_cast<float>(i % 2) * 10.0f));
    document->setPath(path, anchors, true);
    for (int i = 0; i < 100; ++i) {
        auto const h = hitTest(*document, live.index(), {{10.0 * i, (i % 2) * 10.0}, 1});
        ASSERT_TRUE(h) << i;
        EXPECT_EQ(h->anchorIndex, i);
    }
    // The closing segment runs from the last anchor back to the first.
    auto const closing = hitTest(*document, live.index(), {{495, 5}, 1});
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->type, HitType::Segment);
    // The closing segment goes by the anchor it ends at, 0, not by 99 where it starts. The side
    // from anchor 49 at (490, 10) to anchor 50 at (500, 0) also passes through (495, 5), so the
    // probe touches both and the closing one is expected.
    EXPECT_EQ(closing->anchorIndex, 0);
}

} // namespace
} // namespace gw::geometry
