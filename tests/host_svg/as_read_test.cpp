// The writer learns what the person changed from what the art held when it was read. That is
// kept only for art that changes, so every way the document changes art must tell its source
// first: art that changed without being kept would be written back as it was read.
#include "host/svg/svg_export.h"
#include "host/svg/svg_source.h"
#include "svg_test_support.h"

#include <map>
#include <random>

namespace gw::svg {
namespace {

using testing::byId;
using testing::load;

// One of each kind of art the edits below should meet: shapes, a compound path, plain text and
// text on a path, a use, and a plugin group with its result. The second layer is needed as well,
// since moves go into layers()[1].
const std::string kDrawing = testing::drawing(
    R"~(<defs><path id="shape" d="M 0 0 L 5 5"/><linearGradient id="g"><stop offset="0" stop-color="#f00"/></linearGradient></defs>)~"
    R"~(<g id="one" inkscape:groupmode="layer" inkscape:label="One">)~"
    R"~(<g id="group"><rect id="rect" x="10" y="20" width="30" height="40" fill="url(#g)"/>)~"
    R"~(<circle id="circle" cx="50" cy="50" r="20"/></g>)~"
    R"~(<path id="compound" d="M 0 0 L 10 0 L 10 10 Z M 2 2 L 8 2 L 8 8 Z"/>)~"
    R"~(<text id="text" x="5" y="90">Hello</text>)~"
    R"~(<text id="ontext"><textPath xlink:href="#shape">On a path</textPath></text>)~"
    R"~(<use id="use" xlink:href="#shape" x="20" y="20"/>)~"
    R"~(<g id="plugin" gw:plugin-art="1" gw:source="shape" xmlns:gw="urn:gaugewren:svg:1"><path id="result" d="M 1 1 L 2 2"/></g>)~"
    R"~(</g><g id="two" inkscape:groupmode="layer" inkscape:label="Two"><path id="lone" d="M 30 30 L 40 40"/></g>)~");

// What the old writer compared with: every link's contents right after reading.
std::map<uint64_t, std::vector<doc::ArtContent>> everyLinkAsRead(const doc::Document& document,
                                                                 const SvgSource& source) {
    // Must run before the first edit, as it copies the contents the art holds now. Entries go by
    // the art's key and not its SVG id, which an edit may rename. Art without a link is left out.
    std::map<uint64_t, std::vector<doc::ArtContent>> out;
    document.forEachArt([&](doc::Art* art) {
        auto link = source.links.find(art->key());
        if (link != source.links.end())
            out[art->key()] = linkedContents(*art, link->second.container);
    });
    return out;
}

// Art still in the document is either as read, or kept exactly as it was read.
void expectChangedArtKept(const doc::Document& document, const SvgSource& source,
                          const std::map<uint64_t, std::vector<doc::ArtContent>>& asRead,
                          const std::string& after) {
    // Removed art is not visited, but it is checked again once an undo brings it back.
    document.forEachArt([&](doc::Art* art) {
        auto was = asRead.find(art->key());
        // Art created by an edit was never read, so there is nothing to hold it to.
        if (was == asRead.end()) return;
        // Every key in asRead came from a link, so at() relies on edits leaving the links in
        // place.
        const bool container = source.links.at(art->key()).container;
        const std::vector<doc::ArtContent>* kept = source.asRead(art->key());
        // A kept copy must equal the first snapshot however often the art has changed since. With
        // no copy, the art itself must still equal that snapshot, or a change went by without the
        // source being told.
        if (kept)
            EXPECT_TRUE(*kept == was->second) << art->svgId() << " kept wrong after " << after;
        else
            EXPECT_TRUE(linkedContents(*art, container) == was->second)
                << art->svgId() << " changed unseen after " << after;
    });
}

// Returns a list so that callers can pick by number and edit the document without being in the
// middle of walking it.
std::vector<doc::Art*> everyArt(const doc::Document& document) {
    std::vector<doc::Art*> out;
    document.forEachArt([&](doc::Art* art) { out.push_back(art); });
    return out;
}

// Random edits of every kind the document offers, undo and redo among them.
TEST(SvgAsRead, ArtChangedAnyWayIsKeptAsItWasRead) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        auto document = load(kDrawing);
        ASSERT_TRUE(document);
        // Casting a reference throws if the source is of another type, so no null check is needed.
        const auto& source = dynamic_cast<const SvgSource&>(*document->source);
        const auto asRead = everyLinkAsRead(*document, source);
        // Guards against an empty comparison: with no links, every later check would pass.
        ASSERT_GE(asRead.size(), 10u);
        std::mt19937 random(seed);
        std::string done;
        for (int step = 0; step < 12; ++step) {
            // Listed anew each step, because the last edit, undo or redo may have removed or added
            // art and left older pointers stale.
            const auto arts = everyArt(*document);
            doc::Art* art = arts[random() % arts.size()];
            document->beginStep();
            // 0 to 11 are edits, 12 is undo and 13 falls to the default, redo. The art is picked
            // without regard to the edit, so text may be set on a rectangle or a path created
            // inside a circle. Results are ignored: whatever the document makes of the request,
            // the rule on kept art must hold.
            const auto edit = random() % 14;
            // Logged before the edit, so the entry shows the id the art had before a rename: edit
            // 1 on the rectangle adds " 1@rect".
            done.append(" ").append(std::to_string(edit)).append("@").append(art->svgId());
            switch (edit) {
            case 0:
                document->setName(art, "renamed");
                break;
            case 1:
                document->setSvgId(art, std::string("id").append(std::to_string(step)));
                break;
            case 2:
                document->setAttributes(art, doc::attr::Hidden, doc::attr::Hidden);
                break;
            case 3:
                document->setAttributes(art, doc::attr::Locked, doc::attr::Locked);
                break;
            case 4: {
                doc::PathStyle style = art->style();
                // Adding to the width makes a repeat of this edit a real change again, where
                // setting a fixed value would not.
                style.strokeWidth += 1;
                document->setStyle(art, style);
                break;
            }
            case 5: {
                doc::Appearance paint = art->appearance();
                paint.opacity = 0.5f;
                document->setAppearance(art, paint);
                break;
            }
            case 6:
                document->transform(art, doc::Matrix::translation(3, 4));
                break;
            case 7:
                if (!art->anchors().empty())
                    document->setAnchors(art, 0,
                                         std::vector<doc::Anchor>{{{1, 1}, {1, 1}, {1, 1}}});
                break;
            case 8:
                document->setTextContents(art, "changed");
                break;
            case 9:
                document->removeArt(art);
                break;
            case 10:
                document->moveArt(art, doc::Placement::InsideOnTop, document->layers()[1]->group());
                break;
            case 11:
                document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, art);
                break;
            case 12:
                document->undo();
                break;
            default:
                document->redo();
                break;
            }
            // Checked after every step, so the last entry in the log names the edit that broke the
            // rule.
            expectChangedArtKept(*document, source, asRead, done);
        }
        // Selecting is no change: it keeps nothing.
        auto fresh = load(kDrawing);
        const auto& freshSource = dynamic_cast<const SvgSource&>(*fresh->source);
        for (doc::Art* art : everyArt(*fresh)) {
            fresh->setAttributes(art, doc::attr::Selected, doc::attr::Selected);
            if (!art->anchors().empty())
                fresh->setAnchorSelection(art, 0, doc::AnchorSelection::Anchor);
            EXPECT_EQ(freshSource.asRead(art->key()), nullptr) << art->svgId();
        }
        // Stops at the first seed that fails, leaving one sequence of edits to follow in the
        // output.
        if (::testing::Test::HasFailure()) break;
    }
}

// Saved after edits and their undoing, the drawing is written back as it was read.
TEST(SvgAsRead, ArtChangedAndChangedBackIsWrittenAsItWas) {
    auto document = load(kDrawing);
    ASSERT_TRUE(document);
    // The yardstick is the writer's own output before any edit, not the text of kDrawing.
    const std::string unchanged = exportSvg(*document);
    // One step holds all three edits, so the single undo() below reverts them together.
    document->beginStep();
    document->transform(byId(*document, "rect"), doc::Matrix::translation(5, 5));
    document->setTextContents(byId(*document, "text"), "Bye");
    document->moveArt(byId(*document, "circle"), doc::Placement::InsideOnTop,
                      document->layers()[1]->group());
    const std::string changed = exportSvg(*document);
    EXPECT_NE(changed, unchanged);
    // Finding the old words would mean the text was written as it was read despite its change.
    EXPECT_EQ(changed.find(">Hello<"), std::string::npos) << changed;
    document->undo();
    EXPECT_EQ(exportSvg(*document), unchanged);
}

} // namespace
} // namespace gw::svg
