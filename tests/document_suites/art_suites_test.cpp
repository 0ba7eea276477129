// Art, art sets, paths, layers and undo through the suites, as the module calls them.

#include "host/runtime/ledger.h"
#include "host/runtime/log.h"
#include "suite_fixture.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace gw::test {
namespace {

// Calls the host's art, art set, path, layer, undo, text frame and transform suites the way a
// module does, then checks the results through the suites and in the document model behind them.
// The tests share this drawing: the fixture opens it as the current document, the suites hand out
// handles into it, and ids lead from a handle back to the element it stands for. A call that
// succeeds returns kNoErr; a refused one must return an error and leave the document, the ledger
// and the out-parameters in a defined state. Handles hold only while their art exists and its
// document is the current one.
const std::string kDrawing = drawing(R"(
  <g id="layer">
    <path id="open" d="M 10 190 C 10 150 50 150 50 190"/>
    <path id="square" d="M 100 100 L 150 100 L 150 150 L 100 150 Z"/>
    <path id="locked" sodipodi:insensitive="true" d="M 0 0 L 5 5"/>
    <path id="hidden" style="display:none" d="M 0 10 L 5 15"/>
    <g id="group"><path id="inner" d="M 20 20 L 30 30"/></g>
  </g>)");

// GoogleTest builds a new fixture object for each test, so no test sees another's edits. Members
// are initialised in the order they are declared: the suites are acquired first, then the drawing
// is opened.
class ArtSuitesTest : public SuiteTest {
  protected:
    const AIArtSuite& arts = acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
    const AIArtSetSuite& sets = acquire<AIArtSetSuite>(kAIArtSetSuite, kAIArtSetSuiteVersion);
    const AIPathSuite& paths = acquire<AIPathSuite>(kAIPathSuite, kAIPathSuiteVersion);
    const AILayerSuite& layers = acquire<AILayerSuite>(kAILayerSuite, kAILayerSuiteVersion);
    const AIUndoSuite& undo = acquire<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion);
    // A reference to a document the workspace can close. The tests that close it make no use of
    // this member afterwards.
    doc::Document& document = open(kDrawing);

    // Turns a set into svg ids, in set order, so expectations can be written as plain lists. It
    // uses EXPECT because ASSERT needs a function that returns void. The result of liveArt is
    // dereferenced at once, so the set may hold only art that still exists in the current
    // document.
    std::vector<std::string> idsOf(ArtSetHandle set) {
        int32_t count = 0;
        EXPECT_EQ(sets.CountArtSet(set, &count), kNoErr);
        std::vector<std::string> ids;
        for (int32_t i = 0; i < count; ++i) {
            ArtHandle entry = nullptr;
            EXPECT_EQ(sets.IndexArtSet(set, i, &entry), kNoErr);
            ids.push_back(docsuites::liveArt(entry)->svgId());
        }
        return ids;
    }
};

TEST_F(ArtSuitesTest, MatchingFillsTheSetInDocumentOrder) {
    // The selection is made directly in the document, not through a suite, so a match has to read
    // the model's own state.
    document.setAttributes(document.findById("square"), doc::attr::Selected, doc::attr::Selected);
    document.setAttributes(document.findById("inner"), doc::attr::Selected, doc::attr::Selected);
    struct Case {
        std::vector<ArtSpec> specs;
        std::vector<std::string> ids;
    };
    // A spec holds a type, the attribute bits to look at and the values those bits must have.
    // {kPathArt, kArtLocked, 0} therefore means paths that are not locked: "locked" drops out,
    // while "hidden" stays because its hidden bit is not asked about. "inner" is found although it
    // sits in a group. With several specs, art that fits one of them is enough, as the last case
    // shows.
    const std::vector<Case> cases = {
        {{{kAnyArt, kArtSelected, kArtSelected}}, {"square", "inner"}},
        {{{kPathArt, kArtLocked, 0}}, {"open", "square", "hidden", "inner"}},
        {{{kGroupArt, kArtLocked, 0}}, {"group"}}, // layer groups are not matched
        {{{kAnyArt, kArtLocked, kArtLocked}, {kAnyArt, kArtHidden, kArtHidden}},
         {"locked", "hidden"}},
    };
    for (const Case& c : cases) {
        ArtSetHandle set = nullptr;
        ASSERT_EQ(sets.NewArtSet(&set), kNoErr);
        ASSERT_EQ(sets.MatchingArtSet(c.specs.data(), int16_t(c.specs.size()), set), kNoErr);
        EXPECT_EQ(idsOf(set), c.ids) << "first spec type " << c.specs[0].type;
        // Disposal takes the address of the handle, so that it can set the caller's variable to
        // null.
        ASSERT_EQ(sets.DisposeArtSet(&set), kNoErr);
        EXPECT_EQ(set, nullptr);
    }
}

// Answers are kept from one call to the next; every change and every switch of the current
// document must still show in the next one.
TEST_F(ArtSuitesTest, MatchingFollowsChangesAndTheCurrentDocument) {
    const ArtSpec unlockedPaths{kPathArt, kArtLocked, 0};
    // Makes a new set for each call and disposes of it, so a wrong answer cannot be left over from
    // an earlier set's contents. The spec stays the same throughout, which is the case where a
    // kept answer could be reused.
    auto match = [&] {
        ArtSetHandle set = nullptr;
        EXPECT_EQ(sets.NewArtSet(&set), kNoErr);
        EXPECT_EQ(sets.MatchingArtSet(&unlockedPaths, 1, set), kNoErr);
        std::vector<std::string> ids = idsOf(set);
        sets.DisposeArtSet(&set);
        return ids;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(match(), (Ids{"open", "square", "hidden", "inner"}));
    // Locking "square" takes it out of the answer, and the undo below must bring it back. A change
    // made by undo counts as much as one made through a suite.
    ASSERT_EQ(arts.SetArtUserAttr(art(document, "square"), kArtLocked, kArtLocked), kNoErr);
    EXPECT_EQ(match(), (Ids{"open", "hidden", "inner"}));
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(match(), (Ids{"open", "square", "hidden", "inner"}));
    ASSERT_EQ(arts.DisposeArt(art(document, "inner")), kNoErr);
    EXPECT_EQ(match(), (Ids{"open", "square", "hidden"}));

    // Opening a document makes it the current one, so the same spec now finds the other drawing's
    // path.
    doc::Document& other = open(drawing(R"(<path id="other" d="M 0 0 L 1 1"/>)"));
    EXPECT_EQ(match(), Ids{"other"});
    // Going back changes no art, yet the answer has to switch. "inner" stays absent because its
    // disposal belongs to this document.
    host().workspace().setCurrent(&document);
    EXPECT_EQ(match(), (Ids{"open", "square", "hidden"}));
    // Closing the current document makes the remaining one current, without a call to setCurrent.
    host().workspace().close(&document);
    EXPECT_EQ(host().workspace().current(), &other);
    EXPECT_EQ(match(), Ids{"other"});
}

TEST_F(ArtSuitesTest, ArtSetsAreCountedAndRefusedOnceDisposed) {
    ArtSetHandle set = nullptr;
    ASSERT_EQ(sets.NewArtSet(&set), kNoErr);
    // The ledger counts open objects by kind. The count goes to 1 here and has to be back at 0
    // after the disposal.
    EXPECT_EQ(ledger().open("art set"), 1);
    ASSERT_EQ(sets.AddArtToArtSet(set, art(document, "open")), kNoErr);
    EXPECT_EQ(idsOf(set), std::vector<std::string>{"open"});
    ArtHandle entry = nullptr;
    // Indexes start at 0, so with one entry in the set, index 1 is the first one past the end.
    EXPECT_NE(sets.IndexArtSet(set, 1, &entry), kNoErr);
    EXPECT_EQ(entry, nullptr);

    // Disposal nulls only the variable it is given. This copy keeps the old value, as a module
    // might, to show that the set itself is refused afterwards.
    ArtSetHandle kept = set;
    ASSERT_EQ(sets.DisposeArtSet(&set), kNoErr);
    EXPECT_EQ(ledger().open("art set"), 0);
    int32_t count = -1;
    EXPECT_NE(sets.CountArtSet(kept, &count), kNoErr);
    // A second disposal through the copy must fail without touching the ledger, or the count would
    // drop below 0.
    EXPECT_NE(sets.DisposeArtSet(&kept), kNoErr);
    EXPECT_EQ(ledger().open("art set"), 0);
}

TEST_F(ArtSuitesTest, TreeWalksFromTheFrontmostChild) {
    ArtHandle layerGroup = nullptr, parent = nullptr;
    LayerHandle layer = nullptr;
    ASSERT_EQ(layers.GetCurrentLayer(&layer), kNoErr);
    ASSERT_EQ(arts.GetFirstArtOfLayer(layer, &layerGroup), kNoErr);
    EXPECT_EQ(docsuites::liveArt(layerGroup)->svgId(), "layer");
    std::vector<std::string> ids;
    ArtHandle child = nullptr;
    ASSERT_EQ(arts.GetArtFirstChild(layerGroup, &child), kNoErr);
    // Siblings run from front to back. Later elements of the drawing lie in front, so the ids come
    // out in the reverse of the order MatchingArtSet gives. After the last sibling the call still
    // succeeds and hands back null, which ends the loop.
    while (child) {
        ids.push_back(docsuites::liveArt(child)->svgId());
        ASSERT_EQ(arts.GetArtSibling(child, &child), kNoErr);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"group", "hidden", "locked", "square", "open"}));
    ASSERT_EQ(arts.GetArtParent(art(document, "inner"), &parent), kNoErr);
    EXPECT_EQ(parent, art(document, "group"));
    // The group of a layer has no parent, and that is a success with a null result, not an error.
    // The variable still held the handle of "group", so the null must come from this call.
    ASSERT_EQ(arts.GetArtParent(layerGroup, &parent), kNoErr);
    EXPECT_EQ(parent, nullptr);
}

TEST_F(ArtSuitesTest, PathAnchorsReadAndWrite) {
    ArtHandle open = art(document, "open");
    int16_t count = 0;
    ASSERT_EQ(paths.GetPathSegmentCount(open, &count), kNoErr);
    ASSERT_EQ(count, 2);
    AnchorRecord read[2]{};
    ASSERT_EQ(paths.GetPathSegments(open, 0, 2, read), kNoErr);
    // Artwork y counts upwards while SVG y counts downwards. On this page SVG y 190 becomes 200 -
    // 190 = 10, and the control point at SVG y 150 becomes 50.
    EXPECT_FLOAT_EQ(read[0].p.x, 10);
    EXPECT_FLOAT_EQ(read[0].p.y, 10);
    EXPECT_FLOAT_EQ(read[0].out.y, 50);
    EXPECT_FLOAT_EQ(read[1].in.x, 50);
    EXPECT_FLOAT_EQ(read[1].p.y, 10);

    // The last value tells a corner (1) from a smooth anchor (0), which the model keeps as a bool.
    // The middle anchor is smooth and has handles apart from its point, so a mix-up of the two
    // handles would show.
    const AnchorRecord written[3] = {{{0, 0}, {0, 0}, {0, 0}, 1},
                                     {{10, 0}, {8, 2}, {12, -2}, 0},
                                     {{20, 5}, {20, 5}, {20, 5}, 1}};
    // The path has two anchors so far; the count is raised to three before indexes 0 to 2 are
    // written.
    ASSERT_EQ(paths.SetPathSegmentCount(open, 3), kNoErr);
    ASSERT_EQ(paths.SetPathSegments(open, 0, 3, written), kNoErr);
    const auto& anchors = document.findById("open")->anchors();
    ASSERT_EQ(anchors.size(), 3u);
    EXPECT_EQ(anchors[1], (doc::Anchor{{10, 0}, {8, 2}, {12, -2}, false}));
    EXPECT_TRUE(anchors[2].corner);

    AnchorRecord beyond[2]{};
    // Two anchors from index 2 would need indexes 2 and 3, but the last of the three is 2. A range
    // that is only partly inside is refused, as are a negative start and art that is not a path.
    EXPECT_NE(paths.GetPathSegments(open, 2, 2, beyond), kNoErr);
    EXPECT_NE(paths.SetPathSegments(open, -1, 1, written), kNoErr);
    EXPECT_NE(paths.GetPathSegmentCount(art(document, "group"), &count), kNoErr);

    // Points that are not numbers of a drawing never enter the document.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each record spoils one coordinate: a NaN in the point, an infinity in a handle, and a finite
    // number too large for the document.
    const AnchorRecord unusable[] = {{{nan, 0}, {0, 0}, {0, 0}, 1},
                                     {{1, 1}, {1, 1}, {1, inf}, 1},
                                     {{1, 1e30f}, {1, 1}, {1, 1}, 1}};
    for (const AnchorRecord& record : unusable)
        EXPECT_EQ(paths.SetPathSegments(open, 0, 1, &record), kBadParameterErr);
    // The first anchor still holds what was written before, so a refused record leaves no part of
    // itself behind.
    EXPECT_EQ(anchors[0], (doc::Anchor{{0, 0}, {0, 0}, {0, 0}, true}));
}

TEST_F(ArtSuitesTest, StaleHandlesAreRefused) {
    LayerHandle layer = nullptr;
    ArtHandle layerGroup = nullptr, made = nullptr;
    ASSERT_EQ(layers.GetCurrentLayer(&layer), kNoErr);
    ASSERT_EQ(arts.GetFirstArtOfLayer(layer, &layerGroup), kNoErr);
    // Art is made and disposed of at once, which leaves a handle that was valid a moment ago.
    // Reading, measuring and a second disposal must all refuse it.
    ASSERT_EQ(arts.NewArt(kPathArt, kPlaceInsideOnTop, layerGroup, &made), kNoErr);
    ASSERT_EQ(arts.DisposeArt(made), kNoErr);

    int16_t type = 0;
    RealRect bounds{};
    AnchorRecord record{};
    EXPECT_NE(arts.GetArtType(made, &type), kNoErr);
    EXPECT_NE(arts.GetArtBounds(made, &bounds), kNoErr);
    EXPECT_NE(paths.GetPathSegments(made, 0, 1, &record), kNoErr);
    EXPECT_NE(arts.DisposeArt(made), kNoErr);

    // Handles are checked, never followed: a made-up one finds nothing.
    for (std::uintptr_t madeUp :
         {std::uintptr_t{1}, std::uintptr_t{0xdeadbeef}, ~std::uintptr_t{0}})
        EXPECT_NE(arts.GetArtType(reinterpret_cast<ArtHandle>(madeUp), &type), kNoErr);

    // Art of another open document, of a document that is no longer open (also once a new
    // document with the same drawing is open), and a closed document's layer.
    ArtHandle first = art(document, "open");
    doc::Document& second = open(kDrawing);
    // The first document is still open here, but no longer current, and that alone is enough for
    // its art to be refused.
    EXPECT_NE(arts.GetArtType(first, &type), kNoErr);
    host().workspace().close(&document);
    EXPECT_NE(arts.GetArtType(first, &type), kNoErr);
    EXPECT_NE(arts.GetArtBounds(first, &bounds), kNoErr);
    // The same element in a second copy of the drawing has a different handle, so an old handle
    // cannot reach the new document's art by chance.
    EXPECT_NE(art(second, "open"), first);
    EXPECT_NE(layers.SetCurrentLayer(layer), kNoErr);
}

// A refused call hands back a null handle, never what the out-parameter held before: a module
// that releases it then releases nothing.
TEST_F(ArtSuitesTest, RefusedCallsLeaveHandleOutParametersNull) {
    const auto& documents =
        acquire<AIDocumentListSuite>(kAIDocumentListSuite, kAIDocumentListSuiteVersion);
    // A value that is not null and is never dereferenced. Out-parameters start with it, so a null
    // afterwards proves that the refused call wrote to them.
    const auto stale = [] { return reinterpret_cast<void*>(std::uintptr_t{0xdeadbeef}); };
    const auto madeUpArt = reinterpret_cast<ArtHandle>(stale());

    DocumentHandle nth = static_cast<DocumentHandle>(stale());
    // One document is open and indexes start at 0, so 1 is just past the end.
    EXPECT_NE(documents.GetNthDocument(&nth, 1), kNoErr);
    EXPECT_EQ(nth, nullptr);
    nth = static_cast<DocumentHandle>(stale());
    EXPECT_NE(documents.GetNthDocument(&nth, -1), kNoErr);
    EXPECT_EQ(nth, nullptr);

    UnicodeStringHandle string = static_cast<UnicodeStringHandle>(stale());
    EXPECT_NE(strings().NewFromLatin1(nullptr, &string), kNoErr);
    EXPECT_EQ(string, nullptr);

    ArtHandle related = static_cast<ArtHandle>(stale());
    EXPECT_NE(arts.GetArtParent(madeUpArt, &related), kNoErr);
    EXPECT_EQ(related, nullptr);
}

TEST_F(ArtSuitesTest, OneUndoStepFromTheUndoCallOn) {
    const std::size_t layersBefore = document.layers().size();
    // Starts the undo step that takes in the changes after it; a null text is accepted. The new
    // layer, its title, the group and its name must all go with the single undo below.
    ASSERT_EQ(undo.SetUndoText(nullptr), kNoErr);
    LayerHandle layer = nullptr;
    ASSERT_EQ(layers.InsertLayer(nullptr, kPlaceAboveAll, &layer), kNoErr);
    ASSERT_EQ(layers.SetLayerTitle(layer, text("Gaugewren")), kNoErr);
    ArtHandle layerGroup = nullptr, group = nullptr;
    ASSERT_EQ(arts.GetFirstArtOfLayer(layer, &layerGroup), kNoErr);
    ASSERT_EQ(arts.NewArt(kGroupArt, kPlaceInsideOnBottom, layerGroup, &group), kNoErr);
    ASSERT_EQ(arts.SetArtName(group, text("Gaugewren 50 pt")), kNoErr);
    LayerHandle found = nullptr;
    // Finds the layer by the title just set, so changes inside an unfinished step are visible at
    // once.
    ASSERT_EQ(layers.GetLayerByTitle(&found, text("Gaugewren")), kNoErr);
    EXPECT_EQ(found, layer);
    EXPECT_EQ(docsuites::liveArt(group)->name(), "Gaugewren 50 pt");

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.layers().size(), layersBefore);
    int16_t type = 0;
    // Undo removed the group, so its handle is refused just like that of disposed art.
    EXPECT_NE(arts.GetArtType(group, &type), kNoErr);
}

// A module can nest art as deep as it likes through these calls; every walk of the tree
// recurses, so the host refuses, and says why, past the document's limit.
TEST_F(ArtSuitesTest, NewArtNestsNoDeeperThanTheDocumentAllows) {
    std::vector<QJsonObject> records;
    // The sink writes into a local vector by reference, so it is taken out again before the
    // records are counted and the vector goes away.
    ObservationLog::setSink([&](const QJsonObject& r) { records.push_back(r); });
    const auto& frames = acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
    LayerHandle layer = nullptr;
    ArtHandle deepest = nullptr;
    ASSERT_EQ(layers.GetCurrentLayer(&layer), kNoErr);
    ASSERT_EQ(arts.GetFirstArtOfLayer(layer, &deepest), kNoErr);
    std::size_t depth = 0;
    // Nests one group in the next until NewArt refuses, with depth counting the successes. The
    // bound on depth ends the loop even if the host never refuses; depth would then be one above
    // the limit and the check below would fail. The body runs only after a success, so deepest
    // stays the last group that was made.
    for (ArtHandle made = nullptr;
         depth <= doc::kMaxArtDepth &&
         arts.NewArt(kGroupArt, kPlaceInsideOnTop, deepest, &made) == kNoErr;
         ++depth)
        deepest = made;
    EXPECT_EQ(depth, doc::kMaxArtDepth);
    ArtHandle refused = nullptr;
    EXPECT_EQ(arts.NewArt(kPathArt, kPlaceInsideOnTop, deepest, &refused), kBadParameterErr);
    // Text frames are created through another suite, which has to keep to the same limit.
    EXPECT_EQ(frames.NewPointText(kPlaceInsideOnTop, deepest, 0, 1, 1, &refused), kBadParameterErr);
    EXPECT_EQ(refused, nullptr);
    ObservationLog::setSink({});
    // Counts the refusals whose text gives the limit. The number is spelled out here instead of
    // being taken from doc::kMaxArtDepth.
    const auto said = std::count_if(records.begin(), records.end(), [](const QJsonObject& r) {
        return r.value("ev") == "art-refused" && r.value("text").toString().contains("512");
    });
    EXPECT_EQ(said, 3); // the group that ended the loop, the path and the text
}

// Geometry the model cannot represent is refused whole; the art stays as it was.
TEST_F(ArtSuitesTest, TransformsAndTextBeyondTheRepresentableRangeAreRefused) {
    const auto& transforms =
        acquire<AITransformArtSuite>(kAITransformArtSuite, kAITransformArtSuiteVersion);
    const auto& frames = acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
    // A copy, so that it keeps the coordinates from before the transforms.
    const std::vector<doc::Anchor> before = document.findById("square")->anchors();
    // One matrix scales too far, one moves too far, and the third holds a NaN. They are applied to
    // the layer's art, so the refusal has to cover everything inside it.
    const RealMatrix huge{1e30f, 0, 0, 1e30f, 0, 0}, far{1, 0, 0, 1, 2e15f, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RealMatrix none{nan, 0, 0, 1, 0, 0};
    for (const RealMatrix* m : {&huge, &far, &none})
        EXPECT_EQ(transforms.TransformArt(art(document, "layer"), m, 1, 0), kBadParameterErr);
    // The first scaling takes x = 100 to 1e9, which still fits. The second would take it to 1e16
    // and is refused, so the point must show exactly one scaling.
    const RealMatrix large{1e7f, 0, 0, 1e7f, 0, 0};
    EXPECT_EQ(transforms.TransformArt(art(document, "square"), &large, 1, 0), kNoErr);
    EXPECT_EQ(transforms.TransformArt(art(document, "square"), &large, 1, 0), kBadParameterErr);
    EXPECT_EQ(document.findById("square")->anchors()[0].point.x, before[0].point.x * 1e7f);

    ArtHandle frame = nullptr;
    EXPECT_EQ(frames.NewPointText(kPlaceInsideOnTop, art(document, "group"), 0, 1e30f, 0, &frame),
              kBadParameterErr);
    EXPECT_EQ(frame, nullptr);
}

TEST_F(ArtSuitesTest, InjectedCreationFailureCreatesNothing) {
    host().faults().artCreate = true;
    LayerHandle layer = nullptr;
    ArtHandle layerGroup = nullptr, made = nullptr;
    ASSERT_EQ(layers.GetCurrentLayer(&layer), kNoErr);
    ASSERT_EQ(arts.GetFirstArtOfLayer(layer, &layerGroup), kNoErr);
    // Read after the lookups and just before the failing call, so an equal version means that this
    // call changed nothing in the document.
    const uint64_t version = document.version();
    EXPECT_EQ(arts.NewArt(kGroupArt, kPlaceInsideOnTop, layerGroup, &made), kInjectedFaultErr);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(document.version(), version);
}

} // namespace
} // namespace gw::test
