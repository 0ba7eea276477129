// The cached bounds of every node and the kept matching-art answers, checked against fresh
// computation after every step of random edit sequences: a cache that misses a change shows.

#include "suite_fixture.h"

#include <random>
#include <vector>

namespace gw::test {
namespace {

using doc::Art;
using doc::ArtType;
using doc::Placement;

// Keeps one small document, changes it with randomEdit and offers two routes to the same matching
// answer. matchingThroughSuite goes through an art set, where a kept answer may be used, and
// matchingFresh asks the document directly. Both return handles in order, so their results can be
// compared as they are.
class CacheConsistencyTest : public SuiteTest {
  protected:
    const AIArtSetSuite& sets = acquire<AIArtSetSuite>(kAIArtSetSuite, kAIArtSetSuiteVersion);
    doc::Document& document =
        open(drawing(R"(<g id="g"><path id="p" d="M 10 10 C 20 40 60 40 70 10"/>
        <path id="q" d="M 100 100 L 150 120"/></g><text id="t" x="20" y="150">Text</text>)"));
    // The fixed seed makes a failing step repeatable. The standard fixes the generator's numbers
    // but not how the distributions use them, so step numbers can differ between standard
    // libraries.
    std::mt19937 rng{1};

    // Returns an index from 0 to count - 1. The count must be at least 1, since the distribution
    // needs a lower bound that is not above the upper one.
    int pick(std::size_t count) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(rng);
    }
    float coordinate() { return std::uniform_real_distribution<float>(-50, 250)(rng); }

    // Collects the art before anything is changed, so an edit never alters the tree while
    // forEachArt is walking it.
    std::vector<Art*> all(bool (*wanted)(const Art&)) {
        std::vector<Art*> found;
        document.forEachArt([&](Art* art) {
            if (wanted(*art)) found.push_back(art);
        });
        return found;
    }
    static bool anyArt(const Art& art) { return !art.isLayerGroup(); }
    // Unlike anyArt, this does not exclude layer groups.
    static bool container(const Art& art) {
        return art.type() == ArtType::Group || art.type() == ArtType::CompoundPath;
    }
    static bool path(const Art& art) { return art.type() == ArtType::Path; }

    std::vector<doc::Anchor> randomAnchors() {
        // Gives 1 to 4 anchors, never an empty path. The handles are drawn independently of the
        // points, so the curves can bulge well beyond their anchors.
        std::vector<doc::Anchor> anchors(1 + pick(4));
        for (doc::Anchor& a : anchors) {
            a.point = {coordinate(), coordinate()};
            a.in = {coordinate(), coordinate()};
            a.out = {coordinate(), coordinate()};
        }
        return anchors;
    }

    // One edit of a kind a person or a module makes; some are refused, which is fine.
    void randomEdit() {
        // The lists are gathered again for each edit, because the previous one may have removed
        // art and left older pointers stale.
        const std::vector<Art*> arts = all(anyArt), containers = all(container), paths = all(path);
        // Keeps the edits of successive calls from being gathered into one undo step.
        document.beginStep();
        switch (pick(10)) {
        case 0:
        case 1:
            if (!paths.empty())
                document.setPath(paths[pick(paths.size())], randomAnchors(), pick(2) == 0);
            break;
        // Coordinates run from -50 to 250, so a tenth of them shifts the art by -5 to 25 points in
        // each direction.
        case 2:
            if (!arts.empty())
                document.transform(arts[pick(arts.size())],
                                   doc::Matrix::translation(coordinate() / 10, coordinate() / 10));
            break;
        case 3:
            if (!arts.empty()) {
                const uint32_t bit = 1u << pick(3); // selected, locked or hidden
                Art* art = arts[pick(arts.size())];
                // Flips the bit: the mask names it, and the value is 0 if the art has it and the
                // bit itself if not.
                document.setAttributes(art, bit, art->has(bit) ? 0 : bit);
            }
            break;
        case 4: {
            Art* made =
                document.createArt(pick(3) == 0 ? ArtType::Group : ArtType::Path,
                                   Placement::InsideOnTop, containers[pick(containers.size())]);
            // Creation can be refused and give null. A new path gets random anchors, while a new
            // group, made about one time in three, stays empty.
            if (made && made->type() == ArtType::Path)
                document.setPath(made, randomAnchors(), false);
            break;
        }
        case 5:
            if (!arts.empty()) document.removeArt(arts[pick(arts.size())]);
            break;
        case 6:
            // Art and destination are picked independently, so a group may be asked to move into
            // itself or into something it contains.
            if (!arts.empty())
                document.moveArt(arts[pick(arts.size())], Placement::InsideOnBottom,
                                 containers[pick(containers.size())]);
            break;
        case 7:
            document.undo();
            break;
        case 8:
            document.redo();
            break;
        case 9: // text is measured by the document's character styles
            // Sizes run from 4 to 43. This edit touches no art directly, so cached text bounds
            // have to follow a change of style alone.
            document.setCharFeatures(doc::kNormalCharStyleName,
                                     {static_cast<float>(4 + pick(40)), std::nullopt});
            break;
        }
    }

    std::vector<ArtHandle> matchingThroughSuite(const std::vector<ArtSpec>& specs) {
        ArtSetHandle set = nullptr;
        EXPECT_EQ(sets.NewArtSet(&set), kNoErr);
        EXPECT_EQ(sets.MatchingArtSet(specs.data(), static_cast<int16_t>(specs.size()), set),
                  kNoErr);
        int32_t count = 0;
        EXPECT_EQ(sets.CountArtSet(set, &count), kNoErr);
        // If counting fails, count is still 0 and the loop reads nothing.
        std::vector<ArtHandle> arts(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(sets.IndexArtSet(set, i, &arts[static_cast<std::size_t>(i)]), kNoErr);
        EXPECT_EQ(sets.DisposeArtSet(&set), kNoErr);
        return arts;
    }

    // Translates the specs into the document's own form and turns the matches into handles, so
    // that only the source of the answer differs from matchingThroughSuite.
    std::vector<ArtHandle> matchingFresh(const std::vector<ArtSpec>& specs) {
        std::vector<doc::MatchSpec> wanted;
        for (const ArtSpec& s : specs)
            wanted.push_back(
                {s.type, static_cast<uint32_t>(s.whichAttr), static_cast<uint32_t>(s.attr)});
        std::vector<ArtHandle> arts;
        for (const Art* art : document.matchArt(wanted))
            arts.push_back(docsuites::handleOf(art));
        return arts;
    }
};

TEST_F(CacheConsistencyTest, BoundsAndMatchesFollowEveryEdit) {
    // The first spec looks at two bits and wants both clear, so it takes art that is neither
    // hidden nor locked. The second takes selected paths.
    const std::vector<std::vector<ArtSpec>> specs = {
        {{kAnyArt, kArtHidden | kArtLocked, 0}},
        {{kPathArt, kArtSelected, kArtSelected}},
    };
    for (int step = 0; step < 600; ++step) {
        randomEdit();
        // Reading the bounds and matches after each step also fills the caches, so the next edit
        // has kept values that it must invalidate.
        document.forEachArt([&](Art* art) {
            // A failed ASSERT inside the lambda returns from that callback only, so the walk goes
            // on and further mismatches in the same step are reported too.
            ASSERT_EQ(document.bounds(art), document.freshBounds(art))
                << "step " << step << ", " << doc::artTypeName(art->type()) << " " << art->svgId();
        });
        for (const auto& spec : specs)
            ASSERT_EQ(matchingThroughSuite(spec), matchingFresh(spec)) << "step " << step;
    }
}

} // namespace
} // namespace gw::test
