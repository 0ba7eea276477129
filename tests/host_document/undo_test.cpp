// Undo steps revert whole and keep the live-node set truthful.
#include "host/document/document.h"

#include <gtest/gtest.h>

namespace gw::doc {
namespace {

std::vector<std::string> childNames(const Art* parent) {
    std::vector<std::string> names;
    for (auto& c : parent->children())
        names.push_back(c->name());
    return names;
}

TEST(Undo, OneStepRevertsEverythingSinceBeginStep) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    Art* keep = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);
    doc->setName(keep, "keep");
    doc->setPath(keep, {{{1, 1}, {1, 1}, {1, 1}, true}}, false);
    Art* doomed = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);
    doc->setName(doomed, "doomed");

    doc->beginStep();
    Layer* layer = doc->insertLayer(nullptr, Placement::AboveAll, "Gaugewren");
    Art* group = doc->createArt(ArtType::Group, Placement::InsideOnBottom, layer->group());
    Art* line = doc->createArt(ArtType::Path, Placement::InsideOnTop, group);
    doc->setPath(keep, {{{9, 9}, {9, 9}, {9, 9}, true}}, true);
    doc->setName(keep, "renamed");
    doc->transform(keep, Matrix::translation(1, 1));
    ASSERT_TRUE(doc->removeArt(doomed));
    ASSERT_TRUE(doc->createCharStyle("Gaugewren") == TextStatus::Ok);
    doc->setLayerEditable(doc->layers().front().get(), false);

    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(doc->layers().size(), 1u);
    EXPECT_FALSE(doc->contains(layer));
    EXPECT_FALSE(doc->contains(group));
    EXPECT_FALSE(doc->contains(line));
    EXPECT_TRUE(doc->contains(doomed));
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"keep", "doomed"}));
    EXPECT_EQ(keep->name(), "keep");
    EXPECT_EQ(keep->anchors()[0].point, (ArtPoint{1, 1}));
    EXPECT_FALSE(keep->closed());
    EXPECT_EQ(doc->charStyle("Gaugewren"), nullptr);
    EXPECT_TRUE(doc->layers().front()->editable());
    EXPECT_EQ(doc->currentLayer(), doc->layers().front().get());

    // The changes before the first beginStep are a step of their own.
    ASSERT_TRUE(doc->undo());
    EXPECT_TRUE(root->children().empty());
    EXPECT_FALSE(doc->contains(keep));
    EXPECT_FALSE(doc->undo());
}

TEST(Undo, ChangesAfterAnUndoStartAFreshStep) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    doc->beginStep();
    Art* first = doc->createArt(ArtType::Group, Placement::InsideOnTop, root);
    doc->beginStep();
    Art* second = doc->createArt(ArtType::Group, Placement::InsideOnTop, root);
    ASSERT_TRUE(doc->undo());
    Art* third = doc->createArt(ArtType::Group, Placement::InsideOnTop, root);
    ASSERT_TRUE(doc->undo()); // takes back only the third
    EXPECT_TRUE(doc->contains(first));
    EXPECT_FALSE(doc->contains(second));
    EXPECT_FALSE(doc->contains(third));
    EXPECT_NE(second, third); // a dead node's address is not handed out again
}

TEST(Undo, ListenersHearWhatUndoPutsBackAndTakesAway) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    Art* path = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);
    doc->beginStep();
    doc->removeArt(path);
    Art* created = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);
    std::vector<std::pair<ChangeKind, const Art*>> events;
    doc->addListener([&](const ArtChange& c) { events.emplace_back(c.kind, c.art); });
    doc->undo();
    EXPECT_EQ(events, (std::vector<std::pair<ChangeKind, const Art*>>{
                          {ChangeKind::Removed, created}, {ChangeKind::Inserted, path}}));
}

TEST(Undo, SelectionIsNotAStep) {
    auto doc = Document::createBlank(100, 100);
    Art* path =
        doc->createArt(ArtType::Path, Placement::InsideOnTop, doc->layers().front()->group());
    doc->clearUndo();
    doc->setAttributes(path, attr::Selected, attr::Selected);
    EXPECT_FALSE(doc->canUndo());
    EXPECT_TRUE(path->has(attr::Selected));
}

} // namespace
} // namespace gw::doc
