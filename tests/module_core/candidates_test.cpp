/*
 * Checks which art the snapping code gathers as candidates. A test builds art in the fixture's
 * document, lets the module collect, and reads the resulting art set back as handles to compare
 * with the document's objects. The selected candidates go into a set held in the module globals,
 * the visible ones into a set the caller has made, and the tests dispose of both kinds. Collecting
 * looks at an item's own lock and hide flags, whereas IsVisibleCandidatePath also asks about its
 * ancestors, and the tests pin down that difference.
 */
#include "shell/suites.h"
#include "snapping/snapping.h"
#include "tests/support/module_on_host.h"

#include <algorithm>

namespace {

using namespace gw::test;

class CandidatesTest : public ModuleOnHost {
  protected:
    // Copies the handles in set order. The set itself is left as it is and still has to be
    // disposed of by the caller.
    static std::vector<ArtHandle> Entries(ArtSetHandle set) {
        int32_t count = 0;
        sArtSet->CountArtSet(set, &count);
        std::vector<ArtHandle> entries;
        for (int32_t i = 0; i < count; ++i) {
            ArtHandle art = nullptr;
            sArtSet->IndexArtSet(set, i, &art);
            entries.push_back(art);
        }
        return entries;
    }
    // The module knows art by handle and the document by pointer, so the pointer is turned into
    // its handle before the search.
    static bool Holds(const std::vector<ArtHandle>& entries, const doc::Art* art) {
        return std::find(entries.begin(), entries.end(), HandleOf(art)) != entries.end();
    }
    // A closed path through (x, 0), (x + 10, 0) and (x + 10, 10). Steps of 20 in x keep neighbours
    // apart.
    doc::Art* AddSquare(doc::Art* container, float x) {
        return AddPath(container, {Anchor(x, 0), Anchor(x + 10, 0), Anchor(x + 10, 10)}, true);
    }
    doc::Art* AddPluginArt(doc::Art* container) {
        return document->createArt(doc::ArtType::PluginArt, doc::Placement::InsideOnTop, container);
    }
};

// Four entries are expected: the two selected items and the two result paths whose own flags are
// clear. The path in the hidden group counts, because the group's flag is not passed down to it.
TEST_F(CandidatesTest, SelectedPluginArtAddsTheUsablePathsItShows) {
    doc::Art* plugin = AddPluginArt(Layer());
    doc::Art* result = plugin->resultGroup();
    ASSERT_NE(result, nullptr);
    doc::Art* shown = AddSquare(result, 0);
    doc::Art* locked = AddSquare(result, 20);
    SetAttribute(locked, doc::attr::Locked);
    doc::Art* hiddenGroup = AddGroup(result);
    SetAttribute(hiddenGroup, doc::attr::Hidden);
    doc::Art* inHiddenGroup = AddSquare(hiddenGroup, 40);
    doc::Art* hiddenInHiddenGroup = AddSquare(hiddenGroup, 60);
    SetAttribute(hiddenInHiddenGroup, doc::attr::Hidden);
    doc::Art* group = AddGroup(Layer());
    // Needs no variable: the total of four shows that the child of a selected group is not added.
    AddSquare(group, 80);
    doc::Art* unselected = AddSquare(Layer(), 100);
    Select(plugin);
    Select(group);

    CollectSelectedCandidates();
    const std::vector<ArtHandle> entries = Entries(g->candidateSet);
    // The stored count must agree with the set.
    EXPECT_EQ(g->candidateCount, int32_t(entries.size()));
    EXPECT_TRUE(Holds(entries, plugin));
    EXPECT_TRUE(Holds(entries, group)); // stays, though it offers no points of its own
    EXPECT_TRUE(Holds(entries, shown));
    EXPECT_TRUE(Holds(entries, inHiddenGroup));
    EXPECT_FALSE(Holds(entries, locked));
    EXPECT_FALSE(Holds(entries, hiddenInHiddenGroup));
    EXPECT_FALSE(Holds(entries, unselected));
    EXPECT_EQ(entries.size(), 4u);
    sArtSet->DisposeArtSet(&g->candidateSet);
}

// The frames themselves are in the set as well. Area and path text add the path they run in or on;
// point text has none to add.
TEST_F(CandidatesTest, TextInOrOnAPathOffersItsPathPointTextNothing) {
    doc::Art* pointText = document->createTextFrame(doc::TextKind::Point,
                                                    doc::Placement::InsideOnTop, Layer(), {5, 5});
    doc::Art* areaText =
        document->createTextFrame(doc::TextKind::Area, doc::Placement::InsideOnTop, Layer());
    document->setPath(areaText->framePath(),
                      {Anchor(0, 0), Anchor(50, 0), Anchor(50, 50), Anchor(0, 50)}, true);
    doc::Art* pathText =
        document->createTextFrame(doc::TextKind::OnPath, doc::Placement::InsideOnTop, Layer());
    document->setPath(pathText->framePath(), {Anchor(0, 100), Anchor(100, 100)}, false);

    ArtSetHandle set = nullptr;
    sArtSet->NewArtSet(&set);
    // The set must exist before the call, which fills it and returns the number of entries.
    const int32_t count = CollectVisibleCandidates(set);
    const std::vector<ArtHandle> entries = Entries(set);
    EXPECT_EQ(count, int32_t(entries.size()));
    EXPECT_TRUE(Holds(entries, areaText->framePath()));
    EXPECT_TRUE(Holds(entries, pathText->framePath()));
    EXPECT_TRUE(Holds(entries, pointText));
    EXPECT_EQ(entries.size(), 5u); // three frames and two frame paths
    sArtSet->DisposeArtSet(&set);
}

TEST_F(CandidatesTest, OnlyPathsWithNoLockedOrHiddenAncestorAreVisibleCandidates) {
    doc::Art* lockedLayer =
        document->insertLayer(nullptr, doc::Placement::AboveAll, "Locked")->group();
    // The layer was inserted above all others and so is the last in the list. It is locked as a
    // layer, not by an attribute on its group.
    document->setLayerEditable(document->layers().back().get(), false);
    doc::Art* hiddenGroup = AddGroup(Layer());
    SetAttribute(hiddenGroup, doc::attr::Hidden);
    doc::Art* lockedGroup = AddGroup(Layer());
    SetAttribute(lockedGroup, doc::attr::Locked);
    doc::Art* hiddenPath = AddSquare(Layer(), 0);
    SetAttribute(hiddenPath, doc::attr::Hidden);
    doc::Art* lockedPath = AddSquare(Layer(), 0);
    SetAttribute(lockedPath, doc::attr::Locked);

    // The rows create their art while the table is being filled, so the locked and hidden
    // containers must be ready before it. A group is refused even when nothing locks or hides it,
    // as the function accepts paths alone.
    const struct {
        const char* what;
        doc::Art* art;
        bool visible;
    } cases[] = {
        {"plain path", AddSquare(Layer(), 0), true},
        {"path in a group", AddSquare(AddGroup(Layer()), 0), true},
        {"path in a locked layer", AddSquare(lockedLayer, 0), false},
        {"path in a hidden group", AddSquare(hiddenGroup, 0), false},
        {"path in a locked group", AddSquare(lockedGroup, 0), false},
        {"hidden path", hiddenPath, false},
        {"locked path", lockedPath, false},
        {"a group", AddGroup(Layer()), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsVisibleCandidatePath(HandleOf(c.art)), c.visible) << c.what;

    // The path in the locked layer has its own lock clear, so it is collected all the same.
    ArtSetHandle set = nullptr;
    sArtSet->NewArtSet(&set);
    CollectVisibleCandidates(set);
    // Row 2 is the path in the locked layer; a row added above it would shift this index.
    EXPECT_TRUE(Holds(Entries(set), cases[2].art));
    sArtSet->DisposeArtSet(&set);
}

} // namespace
