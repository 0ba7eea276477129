// Creation, placement, removal, matching and the live-node set.
#include "host/document/document.h"

#include <gtest/gtest.h>

#include <2geom/bezier-curve.h>

#include <limits>
#include <random>

namespace gw::doc {
namespace {

// Keeps the order of the input, because the matching test checks the order of the results as well
// as which art is in them.
std::vector<std::string> namesOf(const std::vector<Art*>& arts) {
    std::vector<std::string> names;
    for (Art* a : arts)
        names.push_back(a->name());
    return names;
}

// Children are held in paint order, back to front, so the first name belongs to the bottommost
// child.
std::vector<std::string> childNames(const Art* parent) {
    std::vector<std::string> names;
    for (auto& c : parent->children())
        names.push_back(c->name());
    return names;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own blank
// document and its pointers never outlive that document.
class TreeTest : public ::testing::Test {
  protected:
    std::unique_ptr<Document> doc = Document::createBlank(200, 100);
    Art* layerArt() { return doc->layers().front()->group(); }
    // Creates and names in one go. A refused creation gives back null and skips the naming. The
    // naming is a change of its own after the creation.
    Art* make(ArtType type, Placement p, Art* ref, const char* name) {
        Art* art = doc->createArt(type, p, ref);
        if (art) doc->setName(art, name);
        return art;
    }
};

TEST_F(TreeTest, PlacementCodesPutArtWhereTheHostWould) {
    Art* group = make(ArtType::Group, Placement::InsideOnBottom, layerArt(), "g");
    make(ArtType::Path, Placement::InsideOnTop, group, "top1");
    make(ArtType::Path, Placement::InsideOnTop, group, "top2");
    Art* bottom = make(ArtType::Path, Placement::InsideOnBottom, group, "bottom");
    // Above and Below are relative to the reference, not to the whole group. With bottom, top1,
    // top2 in place, Above bottom lands at index 1, under top1, and Below bottom then lands at
    // index 0.
    make(ArtType::Path, Placement::Above, bottom, "aboveBottom");
    make(ArtType::Path, Placement::Below, bottom, "belowBottom");
    // Paint order, back to front.
    EXPECT_EQ(childNames(group),
              (std::vector<std::string>{"belowBottom", "bottom", "aboveBottom", "top1", "top2"}));
    // The host's sibling walk runs front to back.
    std::vector<std::string> walk;
    for (Art* a = group->topmostChild(); a; a = a->nextBelow())
        walk.push_back(a->name());
    EXPECT_EQ(walk,
              (std::vector<std::string>{"top2", "top1", "aboveBottom", "bottom", "belowBottom"}));
    // Index 3 is top1. Its parent is the group, yet layer() still finds the layer although the art
    // does not sit directly in the layer's group.
    EXPECT_EQ(group->children()[3]->parent(), group);
    EXPECT_EQ(group->children()[3]->layer(), doc->layers().front().get());
}

TEST_F(TreeTest, RefusedRequestsCreateNothing) {
    Art* path = make(ArtType::Path, Placement::InsideOnTop, layerArt(), "p");
    Art* text = doc->createTextFrame(TextKind::Area, Placement::InsideOnTop, layerArt());
    Art* compound = make(ArtType::CompoundPath, Placement::InsideOnTop, layerArt(), "c");
    // Read after the three setup nodes exist, so any later difference can only come from a request
    // that should have been refused.
    const uint64_t version = doc->version();
    struct Case {
        ArtType type;
        Placement placement;
        Art* reference;
    } cases[] = {
        {ArtType::Path, Placement::InsideOnTop, path},    // a path holds no children
        {ArtType::Path, Placement::Above, layerArt()},    // a layer group has no siblings
        {ArtType::Path, Placement::AboveAll, layerArt()}, // a layer code for art
        {ArtType::Path, Placement::InsideOnTop, nullptr},
        {ArtType::Path, Placement::Above, text->framePath()}, // owned parts have no siblings
        {ArtType::Group, Placement::InsideOnTop, compound},   // compound paths hold paths only
        {static_cast<ArtType>(7), Placement::InsideOnTop, layerArt()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc->createArt(c.type, c.placement, c.reference), nullptr);
    // A refused creation must not count as a change, so the version has to be the same after all
    // seven attempts.
    EXPECT_EQ(doc->version(), version);
    // The layer's group and the frame path belong to their layer and their text frame, so neither
    // can be removed by itself.
    EXPECT_FALSE(doc->removeArt(layerArt()));
    EXPECT_FALSE(doc->removeArt(text->framePath()));
    EXPECT_FALSE(doc->removeLayer(doc->layers().front().get())); // the last layer stays
}

TEST_F(TreeTest, LiveSetFollowsRemovalOfWholeSubtrees) {
    Art* group = make(ArtType::Group, Placement::InsideOnTop, layerArt(), "g");
    Art* plugin = make(ArtType::PluginArt, Placement::InsideOnTop, group, "plug");
    Art* inResult = make(ArtType::Path, Placement::InsideOnTop, plugin->resultGroup(), "r");
    Art* area = doc->createTextFrame(TextKind::Area, Placement::InsideOnTop, group);
    // Only some of these nodes were asked for by name: the result group came with the plug-in art
    // and the frame path with the area text. They count as live nodes like the rest.
    for (const Art* a : {group, plugin, plugin->resultGroup(), inResult, area, area->framePath()})
        EXPECT_TRUE(doc->contains(a));
    // Art in a plug-in result is two steps below the plug-in art, because the result group stands
    // between them.
    EXPECT_EQ(inResult->parent()->parent(), plugin);

    std::vector<std::pair<ChangeKind, const Art*>> events;
    // The listener is added after the tree is built, so the list holds only what the removal
    // reports.
    doc->addListener([&](const ArtChange& c) { events.emplace_back(c.kind, c.art); });
    ASSERT_TRUE(doc->removeArt(group));
    // The plug-in art and the text frame are still read here after their removal. That relies on
    // the recorded step keeping removed nodes alive, as undo puts the very same nodes back.
    for (const Art* a : {group, plugin, plugin->resultGroup(), inResult, area, area->framePath()}) {
        EXPECT_FALSE(doc->contains(a));
        EXPECT_NE(std::find(events.begin(), events.end(), std::pair{ChangeKind::Removed, a}),
                  events.end());
    }
    // The cast picks the overload for art, since contains() also takes a layer. Null is answered
    // with no, not refused by an assertion.
    EXPECT_FALSE(doc->contains(static_cast<const Art*>(nullptr)));
    EXPECT_TRUE(layerArt()->children().empty());
}

TEST_F(TreeTest, MatchingFollowsDocumentOrderAndOwnAttributes) {
    // Document order runs from the back, so art in this upper layer is listed after everything in
    // the first layer, and plug, at the bottom of the first layer, comes before g.
    Layer* upper = doc->insertLayer(nullptr, Placement::AboveAll, "upper");
    Art* g = make(ArtType::Group, Placement::InsideOnTop, layerArt(), "g");
    Art* a = make(ArtType::Path, Placement::InsideOnTop, g, "a");
    Art* b = make(ArtType::Path, Placement::InsideOnTop, g, "b");
    make(ArtType::Path, Placement::InsideOnTop, upper->group(), "c");
    Art* plug = make(ArtType::PluginArt, Placement::InsideOnBottom, layerArt(), "plug");
    make(ArtType::Path, Placement::InsideOnTop, plug->resultGroup(), "inResult");
    // The second argument says which bits to touch and the third gives their new values. Bits
    // outside the mask stay as they are.
    doc->setAttributes(g, attr::Locked, attr::Locked);
    doc->setAttributes(a, attr::Selected, attr::Selected);
    doc->setAttributes(b, attr::Hidden | attr::Selected, attr::Hidden | attr::Selected);

    // A spec holds a type, a mask and the values wanted under that mask, with -1 for any type. For
    // {2, Selected | Hidden, Selected}, a has only Selected and matches, while b has both bits and
    // fails. Several specs are joined by "or" and do not reorder the result: plug comes before g
    // although the group spec is listed first. Neither layer groups nor the art in a plug-in's
    // result are ever expected.
    struct Case {
        std::vector<MatchSpec> specs;
        std::vector<std::string> expected;
    } cases[] = {
        {{{-1, 0, 0}}, {"plug", "g", "a", "b", "c"}},
        {{{2, 0, 0}}, {"a", "b", "c"}},
        {{{-1, attr::Selected, attr::Selected}}, {"a", "b"}},
        {{{-1, attr::Locked, 0}},
         {"plug", "a", "b", "c"}}, // own attribute only: a's group is locked
        {{{2, attr::Selected | attr::Hidden, attr::Selected}}, {"a"}},
        {{{1, 0, 0}, {10, 0, 0}}, {"plug", "g"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(doc->matchArt(c.specs)), c.expected);
}

TEST_F(TreeTest, LayerStatesAreTheLayerGroupsAttributes) {
    Layer* layer = doc->layers().front().get();
    doc->setLayerEditable(layer, false);
    doc->setLayerVisible(layer, false);
    EXPECT_TRUE(layer->group()->has(attr::Locked));
    EXPECT_TRUE(layer->group()->has(attr::Hidden));
    // Clearing Locked through the group makes the layer editable again, as the two share one
    // state. Hidden is outside the mask, so the layer stays invisible.
    doc->setAttributes(layer->group(), attr::Locked, 0);
    EXPECT_TRUE(layer->editable());
    EXPECT_FALSE(layer->visible());
}

TEST_F(TreeTest, TransformMovesAnchorsTextAndOwnedParts) {
    Art* g = make(ArtType::Group, Placement::InsideOnTop, layerArt(), "g");
    Art* p = make(ArtType::Path, Placement::InsideOnTop, g, "p");
    // An anchor is given as its point, its incoming handle, its outgoing handle and a flag. The
    // handles here differ from the points, so a transform that moved only the points would be
    // caught below.
    doc->setPath(p, {{{1, 2}, {1, 2}, {3, 2}, true}, {{5, 6}, {4, 6}, {5, 6}, false}}, false);
    Art* text = doc->createTextFrame(TextKind::Point, Placement::InsideOnTop, g, {10, 20});
    Art* onPath = doc->createTextFrame(TextKind::OnPath, Placement::InsideOnTop, g);
    doc->setPath(onPath->framePath(), {{{0, 0}, {0, 0}, {0, 0}, true}}, false);

    // Only the group is transformed, and the checks look at what lies beneath it. The last
    // argument scales strokes and is independent of the matrix: this is a pure move, yet the
    // path's default stroke width of 1 becomes 2.
    doc->transform(g, Matrix::translation(100, -1), 2);
    EXPECT_EQ(p->anchors()[0].out, (ArtPoint{103, 1}));
    EXPECT_EQ(p->anchors()[1].in, (ArtPoint{104, 5}));
    EXPECT_FLOAT_EQ(p->style().strokeWidth, 2);
    // Point text has its position in the matrix, so the frame created at (10, 20) ends at (110,
    // 19).
    EXPECT_EQ(text->text().matrix, Matrix::translation(110, 19));
    // The frame path is owned by the text and is not an ordinary child, so the walk has to reach
    // it separately.
    EXPECT_EQ(onPath->framePath()->anchors()[0].point, (ArtPoint{100, -1}));
}

// Every walk of the tree recurses, so nothing may nest deeper than they can go.
TEST_F(TreeTest, ArtNestsNoDeeperThanTheLimit) {
    Art* deepest = layerArt();
    // Counting the layer group as level 0, this builds groups at levels 1 to kMaxArtDepth - 1. If
    // one were refused early, the null would be passed on as the reference and refused again, so
    // the assertion after the loop catches it.
    for (std::size_t depth = 1; depth < kMaxArtDepth; ++depth)
        deepest = doc->createArt(ArtType::Group, Placement::InsideOnTop, deepest);
    ASSERT_NE(deepest, nullptr);
    // One level is left: a leaf fits, plug-in art (with its result group) and frames do not.
    EXPECT_EQ(doc->createArt(ArtType::PluginArt, Placement::InsideOnTop, deepest), nullptr);
    EXPECT_EQ(doc->createTextFrame(TextKind::Area, Placement::InsideOnTop, deepest), nullptr);
    // The last argument is the number of levels to be added. Two do not fit where one is left;
    // without the argument the check is for a single level.
    EXPECT_TRUE(doc->nestsTooDeep(Placement::InsideOnTop, deepest, 2));
    Art* leaf = doc->createArt(ArtType::Group, Placement::InsideOnTop, deepest);
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(doc->nestsTooDeep(Placement::InsideOnTop, leaf));
    EXPECT_EQ(doc->createArt(ArtType::Path, Placement::InsideOnTop, leaf), nullptr);
    EXPECT_EQ(doc->createTextFrame(TextKind::Point, Placement::InsideOnTop, leaf), nullptr);
    // A sibling sits at the same level as the leaf, so it still fits where a child of the leaf
    // does not.
    EXPECT_NE(doc->createArt(ArtType::Path, Placement::Above, leaf), nullptr);

    // A subtree moved under the deepest art would go past the limit with its own levels.
    Art* pair = make(ArtType::Group, Placement::InsideOnTop, layerArt(), "pair");
    Art* inner = make(ArtType::Path, Placement::InsideOnTop, pair, "inner");
    // The pair brings two levels, the group and its path, and only one is left. The refused move
    // must leave it under its old parent, while the inner path alone fits.
    EXPECT_FALSE(doc->moveArt(pair, Placement::InsideOnTop, deepest));
    EXPECT_EQ(pair->parent(), layerArt());
    EXPECT_TRUE(doc->moveArt(inner, Placement::InsideOnTop, deepest));

    // At the limit, the walks still work.
    doc->setPath(inner, {{{1, 2}, {1, 2}, {1, 2}, true}, {{3, 4}, {3, 4}, {3, 4}, true}}, false);
    // The rectangle is given as left, top, right, bottom with y growing upward, so the points (1,
    // 2) and (3, 4) give top 4 and bottom 2. Groups and paths without points add nothing.
    EXPECT_EQ(doc->bounds(layerArt()), (ArtRect{1, 4, 3, 2}));
    std::size_t visited = 0;
    doc->forEachArt([&](Art*) { ++visited; });
    // The layer group and its chain of groups, the leaf, the path beside it, the pair, the path.
    EXPECT_EQ(visited, kMaxArtDepth + 4);
}

TEST_F(TreeTest, TransformsThatLeaveTheRepresentableRangeAreRefusedWhole) {
    Art* g = make(ArtType::Group, Placement::InsideOnTop, layerArt(), "g");
    Art* p = make(ArtType::Path, Placement::InsideOnTop, g, "p");
    doc->setPath(p, {{{1, 2}, {1, 2}, {1, 2}, true}}, false);
    Art* text = doc->createTextFrame(TextKind::Point, Placement::InsideOnTop, layerArt(), {0, 0});
    Art* shaded = make(ArtType::Path, Placement::InsideOnTop, layerArt(), "shaded");
    Appearance appearance;
    appearance.fillGradient = Gradient{};
    // This path has no anchors, so only its gradient can cause a refusal: 1e10 is accepted, but
    // scaling it by another 1e7 would give 1e17.
    appearance.fillGradient->toArtwork = Matrix::scaling(1e10, 1e10);
    doc->setAppearance(shaded, appearance);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Art* art;
        Matrix m;
        double strokeScale;
    };
    // The empty group in the second case is created while this array is being built, before the
    // loop reads a version, so it cannot look like a change made by a refused transform.
    const Case refused[] = {
        {"points beyond the range", g, Matrix::scaling(1e15, 1e15), 1},
        {"a huge matrix on empty art", make(ArtType::Group, Placement::InsideOnTop, g, "e"),
         Matrix::scaling(1e308, 1e308), 1},
        {"no number", g, Matrix::translation(nan, 0), 1},
        {"a text placement beyond the range", text, Matrix::translation(2e15, 0), 1},
        {"a gradient beyond the range", shaded, Matrix::scaling(1e7, 1e7), 1},
        {"a stroke beyond the range", g, Matrix{}, 1e300},
        {"no stroke scale", g, Matrix{}, nan},
    };
    for (const Case& c : refused) {
        // Read anew for each case, so the failure message names the very transform that changed
        // something.
        const uint64_t version = doc->version();
        EXPECT_FALSE(doc->transform(c.art, c.m, c.strokeScale)) << c.what;
        EXPECT_EQ(doc->version(), version) << c.what << ": something changed";
    }
    // Twice a large scale: each step alone is representable, the second is not.
    EXPECT_TRUE(doc->transform(g, Matrix::scaling(1e7, 1e7)));
    // The point (1, 2) now stands at (1e7, 2e7) and would go to (1e16, 2e16). The refusal must
    // leave the result of the first scaling in place, which the exact comparison after it checks.
    EXPECT_FALSE(doc->transform(g, Matrix::scaling(1e9, 1e9)));
    EXPECT_EQ(p->anchors()[0].point, (ArtPoint{1e7f, 2e7f}));
}

TEST_F(TreeTest, BoundsAreGeometricAndTightOnCurves) {
    Art* p = make(ArtType::Path, Placement::InsideOnTop, layerArt(), "arc");
    // A cubic bulging up: the control points reach y = 10, the curve only 7.5.
    doc->setPath(p, {{{0, 0}, {0, 0}, {0, 10}, true}, {{10, 0}, {10, 10}, {10, 0}, true}}, false);
    auto bounds = doc->bounds(p);
    ASSERT_TRUE(bounds);
    EXPECT_FLOAT_EQ(bounds->left, 0);
    EXPECT_FLOAT_EQ(bounds->right, 10);
    // Halfway along the curve, each of the two control points weighs 3/8 and both end points have
    // y = 0, so the peak is 10 * 3/8 + 10 * 3/8 = 7.5.
    EXPECT_FLOAT_EQ(bounds->top, 7.5f);
    EXPECT_FLOAT_EQ(bounds->bottom, 0);
    // Art without geometry has no bounds at all, which is different from an empty rectangle at the
    // origin.
    EXPECT_FALSE(doc->bounds(make(ArtType::Group, Placement::InsideOnTop, layerArt(), "empty")));
}

// Loops, inflections and cusps included: the bounds agree with lib2geom's exact ones.
TEST_F(TreeTest, CurveBoundsMatchExactBoundsOnRandomCubics) {
    // A fixed seed makes the engine produce the same numbers on each run, so a failing curve can
    // be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-500, 500);
    auto point = [&] { return ArtPoint{coordinate(random), coordinate(random)}; };
    Art* p = make(ArtType::Path, Placement::InsideOnTop, layerArt(), "random");
    for (int i = 0; i < 500; ++i) {
        const ArtPoint p0 = point(), p1 = point(), p2 = point(), p3 = point();
        // Only the handles between the two anchors differ from their points, so the open path is
        // exactly one cubic with control points p0, p1, p2 and p3.
        doc->setPath(p, {{p0, p0, p1, true}, {p3, p2, p3, true}}, false);
        const Geom::Rect exact =
            Geom::CubicBezier({p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}).boundsExact();
        const auto bounds = doc->bounds(p);
        ASSERT_TRUE(bounds);
        // The tolerance is needed because the path holds floats while lib2geom computes in
        // doubles.
        EXPECT_NEAR(bounds->left, exact.left(), 1e-3);
        EXPECT_NEAR(bounds->right, exact.right(), 1e-3);
        EXPECT_NEAR(bounds->bottom, exact.top(), 1e-3); // lib2geom's top is the smaller y
        EXPECT_NEAR(bounds->top, exact.bottom(), 1e-3);
    }
}

} // namespace
} // namespace gw::doc
