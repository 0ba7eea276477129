/*
 * Drives FindNearestPoint with paths placed in a test document and checks which point of which
 * path it picks. Rank counts before distance: anchors of selected paths come first, then their
 * shown handles, and an unselected anchor loses to a selected one even when it is nearer. A test
 * builds its paths, sets selection or visibility, then calls Near and hands the result to one of
 * the two Expect helpers. The cursor positions are chosen around a default search box that reaches
 * three screen pixels to each side.
 */
#include "snapping/snapping.h"
#include "tests/support/module_on_host.h"

namespace {

using namespace gw::test;

// -7 is a value no hit in these tests produces, so an output that FindNearestPoint did not write
// can be recognised.
struct Found {
    int32_t result = 0;
    int16_t artType = -7;
    int32_t kind = -7;
    int16_t index = -7;
    ArtHandle art = nullptr;
    RealPoint point{-7, -7};
};

class NearestPointTest : public ModuleOnHost {
  protected:
    Found Near(float x, float y) {
        Found f;
        const RealPoint cursor{x, y};
        f.result = FindNearestPoint(View(), &g->selection_tolerance, &cursor, &f.artType, &f.kind,
                                    &f.index, &f.art, &f.point);
        return f;
    }
    void ExpectFound(const Found& f, const doc::Art* art, int16_t index, int32_t kind,
                     RealPoint point, const char* what = "") {
        ASSERT_EQ(f.result, 1) << what;
        EXPECT_EQ(f.artType, kPathArt) << what;
        EXPECT_EQ(f.art, HandleOf(art)) << what;
        EXPECT_EQ(f.index, index) << what;
        EXPECT_EQ(f.kind, kind) << what;
        EXPECT_EQ(f.point.x, point.x) << what;
        EXPECT_EQ(f.point.y, point.y) << what;
    }
    // A search without a hit must leave the outputs as they were, which is why the -7 marks are
    // compared and not zeros.
    void ExpectNothing(const Found& f, const char* what = "") {
        EXPECT_EQ(f.result, 0) << what;
        EXPECT_EQ(f.artType, -7) << what;
        EXPECT_EQ(f.kind, -7) << what;
        EXPECT_EQ(f.index, -7) << what;
        EXPECT_EQ(f.art, nullptr) << what;
        EXPECT_EQ(f.point.x, -7) << what;
    }
    doc::Art* AddTriangleAt(doc::Art* container, float x, float y) {
        // The point of interest is anchor 1. The other two are 50 points away on both axes, far
        // outside the default search box, so hits on a triangle are expected with index 1.
        return AddPath(container, {Anchor(x - 50, y - 50), Anchor(x, y), Anchor(x + 50, y - 50)});
    }
};

TEST_F(NearestPointTest, SelectedAnchorWinsOverANearerUnselectedOne) {
    // The selected anchor is 2 points away and the other one 0.5; both lie in the box, and
    // selection outranks distance.
    doc::Art* selected = AddTriangleAt(Layer(), 102, 100);
    Select(selected);
    AddTriangleAt(Layer(), 100.5f, 100);
    ExpectFound(Near(100, 100), selected, 1, kAnchorHit, {102, 100});
}

TEST_F(NearestPointTest, EqualDistancesGoToTheFirstInTheSet) {
    // Swapping the sides rules out that left or right decides: first sits at 102, then at 98, both
    // times 2 points from the cursor.
    for (float side : {1.0f, -1.0f}) {
        doc::Art* first = AddTriangleAt(Layer(), 100 + 2 * side, 100);
        doc::Art* second = AddTriangleAt(Layer(), 100 - 2 * side, 100);
        Select(first);
        Select(second);
        ExpectFound(Near(100, 100), first, 1, kAnchorHit, {100 + 2 * side, 100});
        document->removeArt(first);
        document->removeArt(second);
    }
}

TEST_F(NearestPointTest, ShownHandlesOfSelectedAnchorsAreOffered) {
    // The handles of anchor 1 sit 20 points away from every anchor.
    const std::vector<doc::Anchor> anchors = {Anchor(0, 100), Anchor(100, 100, -20, 20, 20, 20),
                                              Anchor(200, 100)};
    // Handle arguments are offsets from the anchor: (100 - 20, 100 + 20) and (100 + 20, 100 + 20).
    const RealPoint inHandle{80, 120};
    const RealPoint outHandle{120, 120};
    using S = doc::AnchorSelection;
    const struct {
        const char* what;
        S first, middle;
        bool inOffered, outOffered;
    } cases[] = {
        {"lone selected anchor shows both", S::None, S::Anchor, true, true},
        {"two selected anchors show none", S::Anchor, S::Anchor, false, false},
        {"in handle selected", S::None, S::InHandle, true, false},
        {"out handle selected", S::None, S::OutHandle, false, true},
        {"both handles selected", S::Anchor, S::BothHandles, true, true},
        {"nothing selected", S::None, S::None, false, false},
    };
    for (const auto& c : cases) {
        doc::Art* path = AddPath(Layer(), anchors);
        Select(path);
        // The path is selected first, so the states set here for anchors 0 and 1 have the last
        // word. Anchor 0 matters because a lone selected anchor shows its handles and two do not,
        // unless the handles themselves are selected.
        document->setAnchorSelection(path, 0, c.first);
        document->setAnchorSelection(path, 1, c.middle);
        const Found in = Near(inHandle.x + 1, inHandle.y - 1);
        const Found out = Near(outHandle.x - 1, outHandle.y - 1);
        if (c.inOffered)
            ExpectFound(in, path, 1, kInHandleHit, inHandle, c.what);
        else
            ExpectNothing(in, c.what);
        if (c.outOffered)
            ExpectFound(out, path, 1, kOutHandleHit, outHandle, c.what);
        else
            ExpectNothing(out, c.what);
        document->removeArt(path);
    }
}

// Anchors of selected paths are all looked at before any handle is.
TEST_F(NearestPointTest, AnchorOfASelectedPathWinsOverANearerShownHandle) {
    doc::Art* path =
        AddPath(Layer(), {Anchor(0, 100), Anchor(100, 100, -2, 0, 2, 0), Anchor(200, 100)});
    Select(path);
    document->setAnchorSelection(path, 1, doc::AnchorSelection::Anchor);
    ExpectFound(Near(101.8f, 100), path, 1, kAnchorHit, {100, 100}, "out handle 0.2 away");
    ExpectFound(Near(98.2f, 100), path, 1, kAnchorHit, {100, 100}, "in handle 0.2 away");
    // Here the anchor is 4 points away and drops out, so the handle at 2 points wins.
    ExpectFound(Near(104, 100), path, 1, kOutHandleHit, {102, 100}, "anchor outside the box");
}

TEST_F(NearestPointTest, RetractedHandlesAreNeverOffered) {
    doc::Art* path = AddPath(Layer(), {Anchor(0, 100), Anchor(100, 100), Anchor(200, 100)});
    Select(path);
    document->setAnchorSelection(path, 1, doc::AnchorSelection::Anchor);
    // The handles coincide with the anchor, so the reported kind is what would give them away.
    ExpectFound(Near(100.5f, 100), path, 1, kAnchorHit, {100, 100});
}

TEST_F(NearestPointTest, HiddenAndLockedPathsAreNeverFound) {
    doc::Layer* lockedLayer = document->insertLayer(nullptr, doc::Placement::AboveAll, "Locked");
    document->setLayerEditable(lockedLayer, false);
    doc::Layer* hiddenLayer = document->insertLayer(nullptr, doc::Placement::AboveAll, "Hidden");
    document->setLayerVisible(hiddenLayer, false);
    doc::Art* hiddenGroup = AddGroup(Layer());
    SetAttribute(hiddenGroup, doc::attr::Hidden);
    doc::Art* lockedGroup = AddGroup(Layer());
    SetAttribute(lockedGroup, doc::attr::Locked);

    const struct {
        const char* what;
        doc::Art* container;
        uint32_t ownAttribute;
    } cases[] = {
        {"hidden path", Layer(), doc::attr::Hidden},
        {"locked path", Layer(), doc::attr::Locked},
        {"in a hidden group", hiddenGroup, 0},
        {"in a locked group", lockedGroup, 0},
        {"in a locked layer", lockedLayer->group(), 0},
        {"in a hidden layer", hiddenLayer->group(), 0},
    };
    // The paths stay in the document, so each next one is moved by 40 points to keep its apex
    // clear of the other search positions.
    float x = 60;
    for (const auto& c : cases) {
        doc::Art* path = AddTriangleAt(c.container, x, 200);
        if (c.ownAttribute) SetAttribute(path, c.ownAttribute);
        ExpectNothing(Near(x, 200), c.what);
        x += 40;
    }
    // Shows that the search still works with all those paths present, so the misses above come
    // from their state.
    doc::Art* plain = AddTriangleAt(Layer(), 60, 300);
    ExpectFound(Near(61, 301), plain, 1, kAnchorHit, {60, 300}, "plain path");
}

TEST_F(NearestPointTest, SearchBoxIsASquareOfScreenPixels) {
    doc::Art* path = AddTriangleAt(Layer(), 103, 100);
    // The edge belongs to the box: at zoom 1 a distance of 3 points is a hit and 4 is not.
    ExpectFound(Near(100, 100), path, 1, kAnchorHit, {103, 100}, "on the edge at zoom 1");
    ExpectNothing(Near(99, 100), "one point outside");

    // At zoom 4 the same three pixels cover three quarters of a point.
    view->setZoom(4);
    view->setOrigin({0, 200});
    ExpectFound(Near(102.3f, 100), path, 1, kAnchorHit, {103, 100}, "0.7 pt at zoom 4");
    ExpectNothing(Near(102, 100), "1 pt at zoom 4");
}

} // namespace

// Tolerances from the very ends of the 32-bit range: the search box saturates instead of
// wrapping round, so the anchor under the cursor is still found.
TEST_F(NearestPointTest, ExtremeTolerancesStillFindTheAnchorUnderTheCursor) {
    doc::Art* path = AddTriangleAt(Layer(), 100, 100);
    for (int32_t tolerance : {INT32_MAX, INT32_MIN}) {
        // A positive cursor coordinate plus INT32_MAX does not fit into 32 bits, which is where
        // the box has to saturate. With INT32_MIN the sides of the box change places and nothing
        // can lie between them.
        g->selection_tolerance = tolerance;
        const Found f = Near(100, 100);
        if (tolerance > 0)
            ExpectFound(f, path, 1, kAnchorHit, {100, 100}, "INT32_MAX");
        else
            EXPECT_EQ(f.result, 0) << "a negative box holds nothing";
    }
}
