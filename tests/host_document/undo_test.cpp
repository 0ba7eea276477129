// Undo steps revert whole, redo applies them again with the same nodes, and both keep the
// live-node set truthful.
#include "host/document/document.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace gw::doc {
namespace {

// Lists children back to front, so comparing the result also checks that undo put a removed node
// back at its old place and not merely back in the group.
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

    // What came before this call was recorded too, as a first step that nobody opened explicitly.
    // The second undo below relies on that.
    doc->beginStep();
    Layer* layer = doc->insertLayer(nullptr, Placement::AboveAll, "Gaugewren");
    Art* group = doc->createArt(ArtType::Group, Placement::InsideOnBottom, layer->group());
    Art* line = doc->createArt(ArtType::Path, Placement::InsideOnTop, group);
    // The same path is changed three times in one step: its point goes from (1, 1) to (9, 9) and
    // then to (10, 10). Undo has to return to the state before the first change, not just before
    // the last one.
    doc->setPath(keep, {{{9, 9}, {9, 9}, {9, 9}, true}}, true);
    doc->setName(keep, "renamed");
    doc->transform(keep, Matrix::translation(1, 1));
    ASSERT_TRUE(doc->removeArt(doomed));
    ASSERT_TRUE(doc->createCharStyle("Gaugewren") == TextStatus::Ok);
    // The front of the layer list is the bottommost layer. The new layer was added above it, so
    // this locks the original one.
    doc->setLayerEditable(doc->layers().front().get(), false);

    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(doc->layers().size(), 1u);
    EXPECT_FALSE(doc->contains(layer));
    EXPECT_FALSE(doc->contains(group));
    EXPECT_FALSE(doc->contains(line));
    EXPECT_TRUE(doc->contains(doomed));
    // The removed path comes back at its old index, above keep.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"keep", "doomed"}));
    EXPECT_EQ(keep->name(), "keep");
    EXPECT_EQ(keep->anchors()[0].point, (ArtPoint{1, 1}));
    EXPECT_FALSE(keep->closed());
    EXPECT_EQ(doc->charStyle("Gaugewren"), nullptr);
    EXPECT_TRUE(doc->layers().front()->editable());
    // The layer inserted in the step is gone, so the current layer has to be one that still
    // exists, here the only one left.
    EXPECT_EQ(doc->currentLayer(), doc->layers().front().get());

    // The changes before the first beginStep are a step of their own.
    ASSERT_TRUE(doc->undo());
    EXPECT_TRUE(root->children().empty());
    EXPECT_FALSE(doc->contains(keep));
    // With the first step taken back as well, the history is empty, and undo reports that by
    // returning false.
    EXPECT_FALSE(doc->undo());
}

// Text lives apart from the node; each step must still give back the text it had, whole.
TEST(Undo, TextChangesComeBackOneStepAtATime) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    Art* frame = doc->createTextFrame(TextKind::Point, Placement::InsideOnTop, root, {10, 20});
    // Makes the frame's creation part of the starting state, so the three undos below reach only
    // the text changes and the frame itself stays.
    doc->clearUndo();
    const TextData created = frame->text();

    // No beginStep is needed here: the first change after the history is cleared opens a step by
    // itself.
    doc->setTextContents(frame, "Hello");
    doc->beginStep();
    doc->transform(frame, Matrix::translation(5, 0));
    doc->beginStep();
    doc->setTextContents(frame, "Bye");
    const TextData last = frame->text();

    // Takes back only "Bye". The move of 5 is still in force, so x is 15; the next undo brings it
    // to 10 and leaves the contents alone, and the third restores the text as created.
    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(frame->text().contents, "Hello");
    EXPECT_EQ(frame->text().matrix, Matrix::translation(15, 20));
    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(frame->text().contents, "Hello");
    EXPECT_EQ(frame->text().matrix, Matrix::translation(10, 20));
    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(frame->text(), created);
    EXPECT_FALSE(doc->undo());

    // The loop ends when redo returns false. Three steps are replayed, and the text must then
    // equal the last state in full, not only in its contents.
    while (doc->redo()) {
    }
    EXPECT_EQ(frame->text(), last);
}

// A font change is one step like any other, and undone it is the font before, whole.
TEST(Undo, FontChangesComeBackWhole) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    Art* frame = doc->createTextFrame(TextKind::Point, Placement::InsideOnTop, root, {10, 20});
    doc->setTextContents(frame, "Hello");
    doc->clearUndo();

    TextData serif = frame->text();
    serif.font = {{"DejaVu Serif", "serif"}, 400, FontStyle::Normal};
    // Like the contents change in the test before, this opens the first step by itself, so the
    // second font change needs a beginStep to be undone separately.
    doc->setTextData(frame, serif);
    doc->beginStep();
    TextData boldItalic = serif;
    boldItalic.font.weight = 700;
    boldItalic.font.style = FontStyle::Italic;
    // Tests that compare whole texts, such as the one above, would not notice a lost font if
    // equality left it out.
    EXPECT_NE(boldItalic, serif) << "texts differing only in their font are not equal";
    doc->setTextData(frame, boldItalic);

    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(frame->text().font, serif.font);
    ASSERT_TRUE(doc->undo());
    // The second undo goes back to the default font. The contents were set before the history was
    // cleared, so they stay "Hello".
    EXPECT_EQ(frame->text().font, TextFont{});
    EXPECT_EQ(frame->text().contents, "Hello");
    EXPECT_FALSE(doc->undo());
    while (doc->redo()) {
    }
    EXPECT_EQ(frame->text().font, boldItalic.font);
}

// Content kept as copies (undo, saving) must behave as values, whatever is kept out of line.
TEST(ArtContentValue, CopiesAreIndependentAndUnsetEqualsDefault) {
    const ArtContent plain;
    ArtContent edited = plain;
    // edit() gives write access and so brings a value into being where none was held. A default
    // written this way must still equal one never written, or two contents that read the same
    // would compare as different.
    edited.text.edit() = TextData{};
    edited.name.edit() = "";
    EXPECT_EQ(edited, plain);

    edited.text.edit().contents = "kept";
    edited.pluginSource.edit() = "symbol";
    ArtContent copy = edited;
    EXPECT_EQ(copy, edited);
    // Editing the copy must not reach the value it was copied from. If the two shared storage, a
    // change to live art would also alter the state kept for undo.
    copy.text.edit().contents = "changed";
    copy.pluginSource.edit() = "other";
    EXPECT_EQ(edited.text->contents, "kept");
    EXPECT_EQ(*edited.pluginSource, "symbol");
    EXPECT_NE(copy, edited);

    // Assigning content with nothing set over content with values must clear them. Reading the
    // unset text afterwards still works and gives the default, with empty contents.
    copy = plain;
    EXPECT_EQ(copy, plain);
    EXPECT_EQ(copy.text->contents, "");
}

// The layer a person worked on is gone: the topmost one left takes over, wherever the
// undone layer stood.
TEST(Undo, UndoingTheCurrentLayersCreationMakesTheTopmostLayerCurrent) {
    // With AboveAll the added layer is last in the list, with BelowAll it is first. Running both
    // shows that the choice does not depend on the position the undone layer had.
    for (Placement where : {Placement::AboveAll, Placement::BelowAll}) {
        auto doc = Document::createBlank(100, 100);
        Layer* middle = doc->insertLayer(nullptr, Placement::AboveAll, "Middle");
        doc->insertLayer(nullptr, Placement::AboveAll, "Top");
        // Middle is current before the step, so the test can tell "the topmost layer takes over",
        // which gives Top, from "the earlier current layer returns", which would give Middle.
        doc->setCurrentLayer(middle);
        doc->beginStep();
        Layer* added = doc->insertLayer(nullptr, where, "Added");
        doc->setCurrentLayer(added);
        ASSERT_EQ(doc->currentLayer(), added);

        ASSERT_TRUE(doc->undo());
        ASSERT_NE(doc->currentLayer(), nullptr);
        EXPECT_EQ(doc->currentLayer()->title(), "Top") << static_cast<int>(where);
    }
}

TEST(Undo, ChangesAfterAnUndoStartAFreshStep) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    doc->beginStep();
    Art* first = doc->createArt(ArtType::Group, Placement::InsideOnTop, root);
    doc->beginStep();
    Art* second = doc->createArt(ArtType::Group, Placement::InsideOnTop, root);
    ASSERT_TRUE(doc->undo());
    // There is no beginStep before this change. If it were added to the step that created the
    // first group, which is now the latest one in the history, the next undo would remove the
    // first group too.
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
    // Added after the edits, so only the events of the undo are collected.
    doc->addListener([&](const ArtChange& c) { events.emplace_back(c.kind, c.art); });
    doc->undo();
    // Undo works backwards through the step. The path was removed first and the other created
    // second, so the created one goes before the path returns. The kinds tell what happens to the
    // tree now, not what the original edit was.
    EXPECT_EQ(events, (std::vector<std::pair<ChangeKind, const Art*>>{
                          {ChangeKind::Removed, created}, {ChangeKind::Inserted, path}}));
}

TEST(Undo, SelectionIsNotAStep) {
    auto doc = Document::createBlank(100, 100);
    Art* path =
        doc->createArt(ArtType::Path, Placement::InsideOnTop, doc->layers().front()->group());
    doc->clearUndo();
    // The attribute does change, but nothing is recorded, so the history stays empty after
    // clearUndo.
    doc->setAttributes(path, attr::Selected, attr::Selected);
    EXPECT_FALSE(doc->canUndo());
    EXPECT_TRUE(path->has(attr::Selected));
}

// What a file reader does with recording off is where the history starts: nothing of it can be
// undone, an older step cannot replay over it, and what it removed never lends its address to a
// new node (a stale handle to it must stay refused).
TEST(Undo, ChangesMadeWhileNotRecordingAreNoStepsAndKeepRemovedAddresses) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    Art* earlier = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);
    ASSERT_TRUE(doc->canUndo());

    // Switching recording off also drops the steps already held: the path created above could be
    // undone a moment ago and now cannot. The node itself stays.
    doc->setRecordingUndo(false);
    EXPECT_FALSE(doc->canUndo());
    Art* read = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);
    doc->setPath(read, {{{2, 2}, {2, 2}, {2, 2}, true}}, true);
    doc->setName(read, "read");
    Art* dropped = doc->createArt(ArtType::Group, Placement::InsideOnTop, root);
    Art* droppedChild = doc->createArt(ArtType::Path, Placement::InsideOnTop, dropped);
    ASSERT_TRUE(doc->removeArt(dropped));
    Layer* extra = doc->insertLayer(nullptr, Placement::AboveAll, "Extra");
    // The group's address is taken while the layer is still live, because after the removal it is
    // only used for comparison.
    Art* extraGroup = extra->group();
    ASSERT_TRUE(doc->removeLayer(extra));
    EXPECT_FALSE(doc->canUndo());
    EXPECT_FALSE(doc->undo());
    EXPECT_TRUE(doc->contains(earlier));
    EXPECT_EQ(read->name(), "read");

    // Art and layers go into one set, so addresses are held as untyped pointers. The 400 new nodes
    // give the allocator plenty of chances to hand out a freed address, which would show up as a
    // match with one of the removed nodes.
    std::set<const void*> made;
    for (int i = 0; i < 200; ++i) {
        made.insert(doc->createArt(ArtType::Group, Placement::InsideOnTop, root));
        made.insert(doc->insertLayer(nullptr, Placement::AboveAll, "more"));
    }
    for (const void* gone :
         {static_cast<const void*>(dropped), static_cast<const void*>(droppedChild),
          static_cast<const void*>(extra), static_cast<const void*>(extraGroup)})
        EXPECT_FALSE(made.contains(gone)) << gone;
    EXPECT_FALSE(doc->contains(dropped));
    EXPECT_FALSE(doc->contains(droppedChild));
    EXPECT_FALSE(doc->contains(extra));

    // Recording starts again with an empty history. The rename is the only step, so undoing it
    // gives back the name set while recording was off, and nothing is left to undo.
    doc->setRecordingUndo(true);
    doc->beginStep();
    doc->setName(read, "renamed");
    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(read->name(), "read");
    EXPECT_FALSE(doc->canUndo());
}

// Everything a handle can observe: which nodes sit where, what they hold, and the settings.
struct Snapshot {
    struct Node {
        // Nodes are compared by address as well as by content. A redo that built an equal but new
        // node would fail, which matters to handles that still point at the old one.
        const Art* art;
        const Art* parent;
        std::size_t index;
        // A copy by value, so later edits to the live node cannot change a snapshot already taken.
        ArtContent content;
        // The defaulted comparison takes in every member, so a field added here is compared
        // without further work.
        bool operator==(const Node&) const = default;
    };
    std::vector<std::pair<const Layer*, std::string>> layers;
    const Layer* currentLayer;
    std::vector<Node> nodes;
    DocumentResources resources;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const Document& doc) {
    // The values are matched to the members by position: layers, current layer, nodes, resources.
    // Reordering the members of Snapshot means reordering this list.
    Snapshot s{{}, doc.currentLayer(), {}, doc.resources()};
    for (auto& layer : doc.layers())
        s.layers.emplace_back(layer.get(), layer->title());
    // Nodes are stored in the order the walk visits them, so two snapshots are equal only if that
    // order is the same too.
    doc.forEachArt([&](Art* art) {
        s.nodes.push_back({art, art->parent(), art->indexInParent(), art->content()});
    });
    return s;
}

// contains() answers yes exactly for the snapshot's nodes among all those ever seen.
void expectLiveSetMatches(const Document& doc, const Snapshot& s,
                          const std::set<const Art*>& seen) {
    // The expected set is built from the snapshot and then checked against every node in seen.
    // That also tests the answer no, for nodes the snapshot does not hold.
    std::set<const Art*> live;
    for (auto& node : s.nodes)
        live.insert(node.art);
    for (const Art* art : seen)
        EXPECT_EQ(doc.contains(art), live.contains(art)) << art;
}

// Members are initialised in the order they are declared, and each node here uses one declared
// before it, so doc has to stay first and group before inner. The constructor body then fills in
// names and points and clears the history, which makes the finished scene the state that undo
// cannot go behind.
struct Scene {
    std::unique_ptr<Document> doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    Art* group = doc->createArt(ArtType::Group, Placement::InsideOnTop, root);
    Art* inner = doc->createArt(ArtType::Path, Placement::InsideOnTop, group);
    Art* path = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);
    Scene() {
        doc->setName(inner, "inner");
        doc->setName(path, "path");
        doc->setPath(path, {{{1, 1}, {1, 1}, {1, 1}, true}, {{5, 1}, {5, 1}, {5, 1}, true}}, false);
        doc->clearUndo();
    }
};

TEST(Redo, GivesBackTheUndoneStepWithTheSameNodes) {
    struct Case {
        const char* name;
        // An edit gets a scene of its own, so it may remove or move any of the nodes without
        // affecting the other cases.
        std::function<void(Scene&)> edit;
    };
    const Case cases[] = {
        {"create",
         [](Scene& s) {
             Art* a = s.doc->createArt(ArtType::Path, Placement::Above, s.inner);
             s.doc->setPath(a, {{{2, 2}, {2, 2}, {2, 2}, true}}, true);
         }},
        {"create area text with its frame path",
         [](Scene& s) { s.doc->createTextFrame(TextKind::Area, Placement::InsideOnTop, s.root); }},
        {"create plug-in art with its result group",
         [](Scene& s) { s.doc->createArt(ArtType::PluginArt, Placement::InsideOnTop, s.root); }},
        {"remove a group with children", [](Scene& s) { s.doc->removeArt(s.group); }},
        {"move", [](Scene& s) { s.doc->moveArt(s.path, Placement::InsideOnBottom, s.group); }},
        {"move within its parent",
         [](Scene& s) { s.doc->moveArt(s.path, Placement::Below, s.group); }},
        {"modify",
         [](Scene& s) {
             s.doc->setName(s.path, "renamed");
             s.doc->transform(s.path, Matrix::translation(3, 4), 2);
             s.doc->setClosed(s.path, true);
             s.doc->setAttributes(s.inner, attr::Locked, attr::Locked);
         }},
        {"insert a layer with art",
         [](Scene& s) {
             Layer* layer = s.doc->insertLayer(nullptr, Placement::BelowAll, "Under");
             s.doc->createArt(ArtType::Group, Placement::InsideOnTop, layer->group());
         }},
        {"remove a layer",
         [](Scene& s) {
             Layer* top = s.doc->insertLayer(nullptr, Placement::AboveAll, "Top");
             s.doc->createArt(ArtType::Path, Placement::InsideOnTop, top->group());
             // Puts the layer's creation in an earlier step. The one undo in the loop below then
             // takes back only the removal, and the layer with its path must return.
             s.doc->beginStep();
             s.doc->removeLayer(top);
         }},
        {"retitle a layer",
         [](Scene& s) { s.doc->setLayerTitle(s.doc->layers().front().get(), "Renamed"); }},
        {"resources",
         [](Scene& s) {
             s.doc->createCharStyle("Gaugewren");
             s.doc->setRulerUnits(RulerUnits::Millimeters);
             s.doc->addGraphicStyle({"Red", {}});
         }},
        {"records that depend on each other's order",
         [](Scene& s) {
             // The order matters here: the new group must exist before the path moves into it, and
             // the path must be there before inner can go above it. By then the old group is
             // empty, and removing the new one takes both paths along. Undo has to run through
             // these records backwards and redo forwards, or a node would be placed next to one
             // that is not there.
             Art* a = s.doc->createArt(ArtType::Group, Placement::InsideOnTop, s.root);
             s.doc->moveArt(s.path, Placement::InsideOnTop, a);
             s.doc->setName(s.path, "moved");
             s.doc->moveArt(s.inner, Placement::Above, s.path);
             s.doc->removeArt(s.group);
             s.doc->removeArt(a);
         }},
    };
    for (const Case& c : cases) {
        Scene scene;
        Document& doc = *scene.doc;
        c.edit(scene);
        const Snapshot after = snapshotOf(doc);
        ASSERT_TRUE(doc.undo()) << c.name;
        // Taken after the undo and not before the edit, because the layer removal case makes
        // changes in an earlier step that this undo leaves in place.
        const Snapshot before = snapshotOf(doc);
        // An edit that changed nothing would let the rounds below pass without testing anything.
        ASSERT_NE(before, after) << c.name;
        // Gathers the nodes of both states, so the live set is also asked about nodes that exist
        // in only one of them.
        std::set<const Art*> seen;
        for (const Snapshot* s : {&before, &after})
            for (auto& node : s->nodes)
                seen.insert(node.art);

        // Going round three times shows that redo gives undo a complete step again and the other
        // way round. An error that only appears on replaying a replayed step would not show in the
        // first round.
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(doc.canRedo()) << c.name;
            ASSERT_TRUE(doc.redo()) << c.name;
            EXPECT_EQ(snapshotOf(doc), after) << c.name << ", round " << round;
            expectLiveSetMatches(doc, after, seen);
            // Only one step had been undone, so a single redo uses up what there was.
            EXPECT_FALSE(doc.canRedo()) << c.name;
            ASSERT_TRUE(doc.undo()) << c.name;
            EXPECT_EQ(snapshotOf(doc), before) << c.name << ", round " << round;
            expectLiveSetMatches(doc, before, seen);
        }
    }
}

TEST(Redo, StepsComeBackInTheOrderTheyWereUndone) {
    Scene scene;
    Document& doc = *scene.doc;
    // Entry 0 is the scene before any step, and entry i is the state after i steps.
    std::vector<Snapshot> states{snapshotOf(doc)};
    for (const char* name : {"one", "two", "three"}) {
        doc.beginStep();
        doc.setName(doc.createArt(ArtType::Path, Placement::InsideOnTop, scene.root), name);
        states.push_back(snapshotOf(doc));
    }
    // The document stands at entry 3, so the first undo must lead to entry 2 and the third to
    // entry 0. The scene cleared its own history, so a fourth undo is refused.
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(doc.undo());
        EXPECT_EQ(snapshotOf(doc), states[i]) << "undo to " << i;
    }
    EXPECT_FALSE(doc.undo());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(doc.redo());
        EXPECT_EQ(snapshotOf(doc), states[i]) << "redo to " << i;
    }
    EXPECT_FALSE(doc.redo());
}

TEST(Redo, ANewChangeForgetsTheUndoneSteps) {
    Scene scene;
    Document& doc = *scene.doc;
    EXPECT_FALSE(doc.canRedo());
    EXPECT_FALSE(doc.redo());
    doc.beginStep();
    Art* undone = doc.createArt(ArtType::Group, Placement::InsideOnTop, scene.root);
    ASSERT_TRUE(doc.undo());

    doc.setAttributes(scene.path, attr::Selected, attr::Selected); // selection is no change
    EXPECT_TRUE(doc.canRedo());

    // This is the first real change since the undo. The undone creation no longer fits what
    // follows, so it can no longer be redone.
    doc.setName(scene.path, "new");
    EXPECT_FALSE(doc.canRedo());
    EXPECT_FALSE(doc.redo());
    EXPECT_FALSE(doc.contains(undone));
    EXPECT_EQ(scene.path->name(), "new");
    Art* fresh = doc.createArt(ArtType::Group, Placement::InsideOnTop, scene.root);
    EXPECT_NE(fresh, undone); // the forgotten node's address is not handed out again

    // The rename and the new group are one step, as no beginStep lies between them. Undoing it
    // makes a redo available again, which shows that clearUndo drops the undone steps along with
    // the recorded ones.
    ASSERT_TRUE(doc.undo());
    doc.clearUndo();
    EXPECT_FALSE(doc.canRedo());
}

TEST(Redo, ListenersHearWhatRedoPutsBackTakesAwayAndChanges) {
    Scene scene;
    Document& doc = *scene.doc;
    doc.beginStep();
    doc.removeArt(scene.group);
    Art* created = doc.createArt(ArtType::Path, Placement::InsideOnTop, scene.root);
    doc.setName(scene.path, "renamed");
    ASSERT_TRUE(doc.undo());
    std::vector<std::pair<ChangeKind, const Art*>> events;
    // Added after the undo, so the events collected are those of the redo alone.
    doc.addListener([&](const ArtChange& c) { events.emplace_back(c.kind, c.art); });
    ASSERT_TRUE(doc.redo());
    // Redo replays the step forwards, in the order of the edits. Removing a group reports the
    // group first and then its child, and the rename arrives as Modified.
    EXPECT_EQ(events,
              (std::vector<std::pair<ChangeKind, const Art*>>{{ChangeKind::Removed, scene.group},
                                                              {ChangeKind::Removed, scene.inner},
                                                              {ChangeKind::Inserted, created},
                                                              {ChangeKind::Modified, scene.path}}));
}

// What the unsaved mark relies on: undo and redo come back to the state they left, every
// other change is a state never seen before, and what is not content leaves it.
TEST(Undo, ContentStateReturnsWithUndoAndRedoAndIsNewAfterAnyOtherChange) {
    auto doc = Document::createBlank(100, 100);
    Art* path =
        doc->createArt(ArtType::Path, Placement::InsideOnTop, doc->layers().front()->group());
    doc->clearUndo();
    std::set<uint64_t> seen;
    // This does more than ask: it also remembers the current state. A state is only known to later
    // checks if this was called while the document was in it, so the calls after each edit are
    // needed even where the answer seems plain.
    auto isNew = [&] { return seen.insert(doc->contentState()).second; };
    const uint64_t opened = doc->contentState();
    ASSERT_TRUE(isNew());

    doc->setAttributes(path, attr::Selected, attr::Selected);
    EXPECT_EQ(doc->contentState(), opened) << "selection is not content";

    doc->beginStep();
    doc->setName(path, "one");
    const uint64_t one = doc->contentState();
    EXPECT_TRUE(isNew());
    doc->beginStep();
    doc->setName(path, "two, in a step that goes on");
    // The second change in the same step must give yet another state, so the number cannot simply
    // follow the count of steps.
    EXPECT_TRUE(isNew());
    doc->setName(path, "two");
    const uint64_t two = doc->contentState();
    EXPECT_TRUE(isNew()) << "saved halfway through a step, the rest of it is a change";

    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(doc->contentState(), one);
    ASSERT_TRUE(doc->undo());
    EXPECT_EQ(doc->contentState(), opened);
    ASSERT_TRUE(doc->redo());
    EXPECT_EQ(doc->contentState(), one);
    ASSERT_TRUE(doc->redo());
    EXPECT_EQ(doc->contentState(), two);

    // Goes back to "one" and leaves it by a different edit. The history is then as deep as it was
    // at "two", but the content differs, so the state must not be the one "two" had.
    ASSERT_TRUE(doc->undo());
    doc->beginStep();
    doc->setName(path, "another way from one");
    EXPECT_TRUE(isNew());

    const uint64_t beforeClear = doc->contentState();
    doc->clearUndo();
    EXPECT_EQ(doc->contentState(), beforeClear) << "forgetting the history changes no art";
    doc->setRecordingUndo(false);
    doc->setName(path, "unrecorded");
    EXPECT_TRUE(isNew());
    // Without recording there are no steps to tell states apart, yet the rename and this creation
    // must still each give a new one.
    doc->createArt(ArtType::Group, Placement::InsideOnTop, doc->layers().front()->group());
    EXPECT_TRUE(isNew());
    doc->setRecordingUndo(true);
    // Switching recording back on changes no content, so the state is the one just remembered.
    EXPECT_FALSE(isNew());
}

} // namespace
} // namespace gw::doc
