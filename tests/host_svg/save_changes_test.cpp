// What a person changes in a drawing read from a file is in the saved file, written so that the
// rest of the file stays as it was: a new page size, a layer of loose art hidden or locked, art
// brought to the front or sent to the back.
#include "host/svg/svg_export.h"
#include "rsvg_render.h"
#include "svg_test_support.h"

#include <QTemporaryDir>

#include <fstream>

namespace gw::svg {
namespace {

using testing::byId;
using testing::load;

std::string rootTag(const std::string& text) {
    const auto start = text.find("<svg");
    return text.substr(start, text.find('>', start) - start + 1);
}

// The text after the root's start tag.
std::string body(const std::string& text) {
    return text.substr(text.find('>', text.find("<svg")) + 1);
}

// A person's page: one artboard on it, as a page setup would leave it.
void setPage(doc::Document& document, const doc::ArtRect& page, doc::PageOrigin origin) {
    doc::DocumentResources resources = document.resources();
    doc::Artboard board = doc::pageArtboard(page.width(), page.height(), origin);
    board.bounds = page;
    resources.documentRect = page;
    resources.artboards = {board};
    document.setResources(resources);
}

// Where art stands seen from the page's top-left corner, y down: what a person reads.
doc::ArtPoint onPage(const doc::Document& document, doc::ArtPoint p) {
    const doc::ArtRect page = document.documentRect();
    return {p.x - page.left, page.top - p.y};
}

// Share of pixels in which rsvg-convert's renderings of two drawings differ; 1 when the saved
// one cannot be rendered.
double renderedDifference(const std::string& saved, const std::string& expected) {
    QTemporaryDir dir;
    std::ofstream(dir.filePath("saved.svg").toStdString(), std::ios::binary) << saved;
    std::ofstream(dir.filePath("expected.svg").toStdString(), std::ios::binary) << expected;
    const QImage look = testing::renderWithRsvg(dir.filePath("saved.svg"), dir.filePath("s.png"));
    const QImage want =
        testing::renderWithRsvg(dir.filePath("expected.svg"), dir.filePath("e.png"));
    EXPECT_FALSE(want.isNull()) << "the expected drawing does not render";
    return look.isNull() ? 1 : testing::differingShare(look, want);
}

TEST(SvgSaveChanges, ANewPageSizeIsWrittenInTheRootsOwnUnitsAndScale) {
    struct Case {
        const char* what;
        const char* root; // attributes of the root
        doc::PageOrigin origin;
        // The new page from the old one's corners, in points: left, top, right, bottom growth.
        double growLeft, growTop, growRight, growBottom;
        const char* expectedRoot;
    };
    const Case cases[] = {
        {"millimetres, viewBox in millimetres, grown to the right and down",
         R"~(width="210mm" height="297mm" viewBox="0 0 210 297")~", doc::PageOrigin::TopLeft, 0, 0,
         72 / 25.4 * 87, 72 / 25.4 * 123,
         R"~(width="297mm" height="420mm" viewBox="0 0 297 420")~"},
        {"the y-up convention alike", R"~(width="210mm" height="297mm" viewBox="0 0 210 297")~",
         doc::PageOrigin::BottomLeft, 0, 0, 72 / 25.4 * 87, 72 / 25.4 * 123,
         R"~(width="297mm" height="420mm" viewBox="0 0 297 420")~"},
        {"grown to the left and up: the viewBox starts before the art",
         R"~(width="100pt" height="50pt" viewBox="0 0 200 100")~", doc::PageOrigin::TopLeft, 10, 5,
         0, 0, R"~(width="110pt" height="55pt" viewBox="-20 -10 220 110")~"},
        {"inches without a viewBox: user units stay pixels", R"~(width="8.5in" height="11in")~",
         doc::PageOrigin::TopLeft, 0, 0, 72 * 3.5, 72, R"~(width="12in" height="12in")~"},
        {"inches without a viewBox, moved: a viewBox in pixels says where",
         R"~(width="1in" height="1in")~", doc::PageOrigin::BottomLeft, 36, 0, 0, 0,
         R"~(width="1.5in" height="1in" viewBox="-48 0 144 96")~"},
        {"a viewBox alone", R"~(viewBox="0 0 400 300")~", doc::PageOrigin::TopLeft, 0, 0, 75, 0,
         R"~(viewBox="0 0 500 300")~"},
        {"a width alone: the height follows the viewBox", R"~(width="40cm" viewBox="0 0 400 300")~",
         doc::PageOrigin::TopLeft, 0, 0, 0, 72 / 2.54 * 10,
         R"~(width="40cm" viewBox="0 0 400 400")~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = std::string(R"~(<svg xmlns="http://www.w3.org/2000/svg" )~") +
                                 c.root +
                                 R"~(>
  <rect id="r" x="30" y="40" width="50" height="20"/>
  <path id="p" d="M 5 5 L 15 25"/>
</svg>)~";
        ImportResult read = importSvg(text, "test.svg", c.origin);
        ASSERT_TRUE(read.document);
        doc::Document& document = *read.document;
        const doc::ArtRect was = document.documentRect();
        // Top is the page's higher y in either convention.
        const doc::ArtRect page{static_cast<float>(was.left - c.growLeft),
                                static_cast<float>(was.top + c.growTop),
                                static_cast<float>(was.right + c.growRight),
                                static_cast<float>(was.bottom - c.growBottom)};
        setPage(document, page, c.origin);
        const doc::ArtPoint anchor = byId(document, "p")->anchors()[1].point;
        const doc::ArtPoint seen = onPage(document, anchor);

        const std::string saved = exportSvg(document);
        EXPECT_EQ(rootTag(saved), std::string(R"~(<svg xmlns="http://www.w3.org/2000/svg" )~") +
                                      c.expectedRoot + ">");
        EXPECT_EQ(body(saved), body(text) + "\n") << "the art is written as it was";

        ImportResult again = importSvg(saved, "saved.svg", c.origin);
        ASSERT_TRUE(again.document);
        const doc::ArtRect reopened = again.document->documentRect();
        // Within what single precision holds of the page.
        const double near = 1e-6 * std::max(page.width(), page.height());
        EXPECT_NEAR(reopened.width(), page.width(), near);
        EXPECT_NEAR(reopened.height(), page.height(), near);
        const doc::ArtPoint seenAgain =
            onPage(*again.document, byId(*again.document, "p")->anchors()[1].point);
        EXPECT_NEAR(seenAgain.x, seen.x, near);
        EXPECT_NEAR(seenAgain.y, seen.y, near);
        ASSERT_EQ(again.document->artboards().size(), 1u);
        EXPECT_EQ(again.document->artboards()[0].bounds, reopened);
    }
}

TEST(SvgSaveChanges, PageChangesTheRootCannotSayKeepTheRootAndTheDrawing) {
    const std::string text = testing::drawing(R"~(<path id="p" d="M 5 5 L 15 25"/>)~");
    auto document = load(text);
    ASSERT_TRUE(document);
    setPage(*document, {0, 0, 0, 0}, doc::PageOrigin::BottomLeft);
    const std::string saved = exportSvg(*document);
    EXPECT_EQ(rootTag(saved).find("width=\"0"), std::string::npos) << rootTag(saved);
    EXPECT_NE(saved.find(R"~(<path id="p" d="M 5 5 L 15 25"/>)~"), std::string::npos);
    EXPECT_TRUE(load(saved));
}

TEST(SvgSaveChanges, ArtboardsBesideThePageAreKeptInOurSettings) {
    auto document = load(testing::drawing(R"~(<path id="p" d="M 5 5 L 15 25"/>)~"));
    ASSERT_TRUE(document);
    doc::DocumentResources resources = document->resources();
    resources.documentRect = {0, 200, 300, 0};
    resources.artboards = {{"Artboard 1", {0, 200, 300, 0}, {0, 200}},
                           {"Second", {10, 90, 60, 40}, {0, 50}}};
    document->setResources(resources);
    const std::string saved = exportSvg(*document);
    // The page grew upwards in the y-up convention: the art keeps its user units.
    EXPECT_NE(rootTag(saved).find(R"~(width="300pt" height="200pt" viewBox="0 -100 300 200")~"),
              std::string::npos)
        << rootTag(saved);
    auto again = load(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->documentRect(), resources.documentRect);
    EXPECT_EQ(again->artboards(), resources.artboards);
}

// Loose top-level art has no element to carry its layer's state: a changed layer wraps just
// its art (what follows it stays outside) in a layer element of its own.
TEST(SvgSaveChanges, ALooseArtLayersStateIsWrittenAroundItsArt) {
    struct Case {
        const char* what;
        const char* body;
        std::size_t looseLayer;
        const char* wrapperStart;
    };
    const Case cases[] = {
        {"between marked layers",
         R"~(<g inkscape:groupmode="layer" inkscape:label="A"><path id="a" d="M0 0 L1 1"/></g>
<path id="l1" d="M0 0 L2 2"/>
<!-- between -->
<path id="l2" d="M0 0 L3 3"/>
<g inkscape:groupmode="layer" inkscape:label="B"/>)~",
         1,
         R"~(<g inkscape:groupmode="layer" inkscape:label="Layer 2" sodipodi:insensitive="true" style="display:none" gw:loose-layer="1"><path id="l1" d="M0 0 L2 2"/>
<!-- between -->
<path id="l2" d="M0 0 L3 3"/></g>)~"},
        {"before groups that are layers unmarked",
         R"~(<path id="l1" d="M0 0 L2 2"/><path id="l2" d="M0 0 L3 3"/>
<g id="A"><path id="a" d="M0 0 L1 1"/></g><g id="B"/>)~",
         0,
         R"~(<g inkscape:groupmode="layer" inkscape:label="Layer 1" sodipodi:insensitive="true" style="display:none" gw:loose-layer="1"><path id="l1" d="M0 0 L2 2"/><path id="l2" d="M0 0 L3 3"/></g>)~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = testing::drawing(c.body);
        auto document = load(text);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->layers().size(), 3u);
        doc::Layer* loose = document->layers()[c.looseLayer].get();
        document->setLayerVisible(loose, false);
        document->setLayerEditable(loose, false);
        const std::string saved = exportSvg(*document);
        EXPECT_NE(saved.find(c.wrapperStart), std::string::npos) << saved;

        auto again = load(saved);
        ASSERT_TRUE(again);
        ASSERT_EQ(again->layers().size(), 3u) << saved;
        for (std::size_t i = 0; i < 3; ++i) {
            const doc::Layer& layer = *again->layers()[i];
            EXPECT_EQ(layer.title(), document->layers()[i]->title());
            EXPECT_EQ(layer.visible(), i != c.looseLayer) << layer.title();
            EXPECT_EQ(layer.editable(), i != c.looseLayer) << layer.title();
            ASSERT_EQ(layer.group()->children().size(),
                      document->layers()[i]->group()->children().size());
        }
        EXPECT_EQ(byId(*again, "l1")->parent(), again->layers()[c.looseLayer]->group());
        EXPECT_EQ(byId(*again, "l2")->parent(), again->layers()[c.looseLayer]->group());
        // Shown again, retitled: the wrapper says so, and another save changes nothing more.
        again->setLayerVisible(again->layers()[c.looseLayer].get(), true);
        again->setLayerTitle(again->layers()[c.looseLayer].get(), "Loose");
        const std::string second = exportSvg(*again);
        auto third = load(second);
        ASSERT_TRUE(third);
        EXPECT_TRUE(third->layers()[c.looseLayer]->visible());
        EXPECT_FALSE(third->layers()[c.looseLayer]->editable());
        EXPECT_EQ(third->layers()[c.looseLayer]->title(), "Loose");
        EXPECT_EQ(exportSvg(*third), second);
    }
}

// Hidden loose art is not drawn by other programs either, and the rest is drawn as before.
TEST(SvgSaveChanges, AHiddenLooseArtLayerLooksHiddenToAnotherRenderer) {
    ASSERT_TRUE(testing::rsvgAvailable());
    const std::string kept = R"~(<g inkscape:groupmode="layer" inkscape:label="A">)~"
                             R"~(<rect x="10" y="10" width="40" height="40" fill="#00f"/></g>)~";
    const std::string loose = R"~(<rect x="30" y="30" width="60" height="60" fill="#f00"/>)~";
    auto document = load(testing::drawing(kept + loose));
    ASSERT_TRUE(document);
    document->setLayerVisible(document->layers()[1].get(), false);
    EXPECT_LE(renderedDifference(exportSvg(*document), testing::drawing(kept)), 0.001);
}

// A new layer in a drawing whose groups are layers without a mark stays unmarked too, so the
// drawing's other layers are still layers when it is opened again.
TEST(SvgSaveChanges, ANewLayerKeepsTheDrawingsWayOfMarkingLayers) {
    auto document = load(testing::drawing(R"~(<g id="A"><path id="a" d="M0 0 L1 1"/></g>)~"
                                          R"~(<g id="B"><path id="b" d="M0 0 L2 2"/></g>)~"));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->layers().size(), 2u);
    doc::Layer* added = document->insertLayer(nullptr, doc::Placement::AboveAll, "Measures");
    doc::Art* art =
        document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, added->group());
    document->setPath(art, {{{5, 5}, {5, 5}, {5, 5}, true}, {{9, 9}, {9, 9}, {9, 9}, true}}, false);
    const std::string saved = exportSvg(*document);
    auto again = load(saved);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->layers().size(), 3u) << saved;
    EXPECT_EQ(again->layers()[0]->title(), "A");
    EXPECT_EQ(again->layers()[1]->title(), "B");
    EXPECT_EQ(again->layers()[2]->title(), "Measures");
    EXPECT_EQ(again->layers()[2]->group()->children().size(), 1u);
}

// A layer renamed and nothing else: its title is the layer's, not its art's, and was lost.
TEST(SvgSaveChanges, ARenamedLayerIsSavedWithItsNewTitle) {
    for (const char* layer : {R"~(<g id="one" inkscape:groupmode="layer" inkscape:label="One">)~",
                              R"~(<g id="one">)~"}) {
        auto document =
            load(testing::drawing(std::string(layer) + R"~(<path id="p" d="M0 0 L1 1"/></g>)~"));
        ASSERT_TRUE(document);
        document->setLayerTitle(document->layers()[0].get(), "Renamed");
        const std::string saved = exportSvg(*document);
        auto again = load(saved);
        ASSERT_TRUE(again);
        ASSERT_EQ(again->layers().size(), 1u) << saved;
        EXPECT_EQ(again->layers()[0]->title(), "Renamed") << saved;
        EXPECT_NE(saved.find(R"~(<path id="p" d="M0 0 L1 1"/>)~"), std::string::npos) << saved;
    }
}

// Bring to front, send to back: the saved file has the new order, each element as it was
// written, and what stood between the elements (spaces, comments, other elements) in place.
TEST(SvgSaveChanges, ReorderedArtIsWrittenInItsNewOrder) {
    const std::string a = R"~(<rect id="a" x="10" y="10" width="40" height="40" fill="#00f"/>)~";
    const std::string b = R"~(<circle id="b" cx="50" cy="50" r="25" style="fill:#0f0"/>)~";
    const std::string c = R"~(<path id="c" d="M 20 80 L 90 20" stroke="#f00"/>)~";
    struct Case {
        const char* what;
        std::string body;
        const char* moved;
        doc::Placement placement;
        const char* reference; // "" the moved art's parent
        std::string expected;
    };
    const std::string layer = R"~(<g id="L" inkscape:groupmode="layer">)~";
    const Case cases[] = {
        {"bring to front, a comment and a left-out element staying put",
         layer + "\n  " + a + "\n  <!-- note -->\n  " + b + "<use href=\"#none\"/>\n  " + c +
             "\n</g>",
         "a", doc::Placement::InsideOnTop, "",
         layer + "\n  " + b + "\n  <!-- note -->\n  " + c + "<use href=\"#none\"/>\n  " + a +
             "\n</g>"},
        {"send to back inside a group", layer + R"~(<g id="G">)~" + a + b + c + "</g></g>", "c",
         doc::Placement::InsideOnBottom, "G", layer + R"~(<g id="G">)~" + c + a + b + "</g></g>"},
        {"one step forward among loose art", a + "\n" + b + "\n" + c, "a", doc::Placement::Above,
         "b", b + "\n" + a + "\n" + c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto document = load(testing::drawing(k.body));
        ASSERT_TRUE(document);
        doc::Art* moved = byId(*document, k.moved);
        doc::Art* reference = *k.reference ? byId(*document, k.reference) : moved->parent();
        ASSERT_TRUE(document->moveArt(moved, k.placement, reference));
        const std::string saved = exportSvg(*document);
        EXPECT_EQ(body(saved), body(testing::drawing(k.expected)) + "\n");

        auto again = load(saved);
        ASSERT_TRUE(again);
        testing::expectSameDocument(*again, *document);

        EXPECT_LE(renderedDifference(saved, testing::drawing(k.expected)), 0.001);
    }
}

// New art made after a reorder stands where it was put among the reordered art.
TEST(SvgSaveChanges, NewArtAmongReorderedArtKeepsItsPlace) {
    auto document = load(testing::drawing(R"~(<g id="L" inkscape:groupmode="layer">)~"
                                          R"~(<path id="a" d="M0 0 L1 1"/>)~"
                                          R"~(<path id="b" d="M0 0 L2 2"/>)~"
                                          R"~(<path id="c" d="M0 0 L3 3"/></g>)~"));
    ASSERT_TRUE(document);
    ASSERT_TRUE(
        document->moveArt(byId(*document, "a"), doc::Placement::InsideOnTop, byId(*document, "L")));
    doc::Art* added =
        document->createArt(doc::ArtType::Path, doc::Placement::Above, byId(*document, "b"));
    document->setSvgId(added, "new");
    document->setPath(added, {{{5, 5}, {5, 5}, {5, 5}, true}, {{9, 9}, {9, 9}, {9, 9}, true}},
                      false);
    const std::string saved = exportSvg(*document);
    const std::vector<std::size_t> at = {saved.find(R"~(id="b")~"), saved.find(R"~(id="new")~"),
                                         saved.find(R"~(id="c")~"), saved.find(R"~(id="a")~")};
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << saved;
    auto again = load(saved);
    ASSERT_TRUE(again);
    testing::expectSameDocument(*again, *document);
}

} // namespace
} // namespace gw::svg

namespace gw::svg {
namespace {

// Text and <use> the person only moved, hid, locked or renamed keep their element: the text's
// spans and the use's reference stay, and a move is a translation in front of the transform.
TEST(SvgSaveChanges, MovedHiddenOrLockedTextAndUseKeepTheirElements) {
    const std::string defs = R"~(<defs><path id="shape" d="M0 0 L10 0 L10 10 Z"/></defs>)~";
    const std::string use = R"~(<use id="u" href="#shape" x="20" y="20" class="k" fill="#f00"/>)~";
    const std::string text =
        R"~(<text id="t" x="10" y="50" font-family="Serif" style="font-size:12px">Hello )~"
        R"~(<tspan font-weight="bold">world</tspan></text>)~";
    const std::string scaled = R"~(<g id="s" transform="scale(2)"><text id="st" x="1" y="5" )~"
                               R"~(transform="scale(2)">Big</text></g>)~";
    auto move = [](doc::Document& d, doc::Art* art) {
        return d.transform(art, doc::Matrix::translation(8, -4));
    };
    auto hideAndLock = [](doc::Document& d, doc::Art* art) {
        d.setAttributes(art, doc::attr::Hidden | doc::attr::Locked,
                        doc::attr::Hidden | doc::attr::Locked);
        return true;
    };
    struct Case {
        const char* id;
        bool (*change)(doc::Document&, doc::Art*);
        std::string expected; // the element as saved
    };
    const Case cases[] = {
        {"u", move,
         R"~(<use id="u" href="#shape" x="20" y="20" class="k" fill="#f00" transform="translate(8 4)"/>)~"},
        {"t", move,
         R"~(<text id="t" x="10" y="50" font-family="Serif" style="font-size:12px" transform="translate(8 4)">Hello <tspan font-weight="bold">world</tspan></text>)~"},
        // In the parent's user space (scaled by 2), in front of the element's own transform.
        {"st", move,
         R"~(<text id="st" x="1" y="5" transform="translate(4 2) scale(2)">Big</text>)~"},
        {"u", hideAndLock,
         R"~(<use id="u" href="#shape" x="20" y="20" class="k" fill="#f00" style="display:none" sodipodi:insensitive="true"/>)~"},
        {"t", hideAndLock,
         R"~(<text id="t" x="10" y="50" font-family="Serif" style="font-size:12px;display:none" sodipodi:insensitive="true">Hello <tspan font-weight="bold">world</tspan></text>)~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + std::string(" ") + c.expected);
        const std::string original = testing::drawing(defs + use + text + scaled);
        auto document = load(original);
        ASSERT_TRUE(document);
        ASSERT_TRUE(c.change(*document, byId(*document, c.id)));
        const std::string saved = exportSvg(*document);
        EXPECT_NE(saved.find(c.expected), std::string::npos) << saved;
        for (const std::string* kept : {&defs, &use, &text, &scaled}) {
            if (kept->find(std::string("id=\"") + c.id + "\"") == std::string::npos) {
                EXPECT_NE(saved.find(*kept), std::string::npos) << *kept;
            }
        }

        auto again = load(saved);
        ASSERT_TRUE(again);
        testing::expectSameDocument(*again, *document);
    }
}

// A second move of the same art, after saving and opening again, adds to the translation, and
// the single-precision art says the move without its rounding noise.
TEST(SvgSaveChanges, MovesAddUpInOneTranslation) {
    std::string text = testing::drawing(R"~(<text id="t" x="23.456" y="50">Hi</text>)~"
                                        R"~(<path id="p" d="M 23.456 7.89 L 61.2 33.3"/>)~");
    for (int round = 1; round <= 3; ++round) {
        auto document = load(text);
        ASSERT_TRUE(document);
        for (const char* id : {"t", "p"})
            ASSERT_TRUE(document->transform(byId(*document, id), doc::Matrix::translation(0.1, 0)));
        text = exportSvg(*document);
    }
    EXPECT_NE(
        text.find(R"~(<text id="t" x="23.456" y="50" transform="translate(0.3 0)">Hi</text>)~"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(R"~(<path id="p" d="M 23.456 7.89 L 61.2 33.3" transform="translate(0.3 0)"/>)~"),
        std::string::npos)
        << text;
}

// What another renderer shows of moved text and a moved <use>: the same as if written there.
TEST(SvgSaveChanges, MovedTextAndUseLookMoved) {
    ASSERT_TRUE(testing::rsvgAvailable());
    const std::string defs = R"~(<defs><path id="shape" d="M0 0 L30 0 L30 30 Z"/></defs>)~";
    auto body = [&](int x) {
        return defs + R"~(<use id="u" href="#shape" x=")~" + std::to_string(20 + x) +
               R"~(" y="20" fill="#f00"/><text id="t" x=")~" + std::to_string(10 + x) +
               R"~(" y="80" style="font-size:20px">A<tspan fill="#00f">B</tspan></text>)~";
    };
    auto document = load(testing::drawing(body(0)));
    ASSERT_TRUE(document);
    for (const char* id : {"u", "t"})
        ASSERT_TRUE(document->transform(byId(*document, id), doc::Matrix::translation(10, 0)));
    EXPECT_LE(renderedDifference(exportSvg(*document), testing::drawing(body(10))), 0.001);
}

} // namespace
} // namespace gw::svg

namespace gw::svg {
namespace {

// A shape only moved keeps its element, and what it refers to in its user space moves with it
// as the host shows it: a translation in front of its transform, not new path data.
TEST(SvgSaveChanges, MovedShapesTakeTheirClipMaskAndPaintAlong) {
    ASSERT_TRUE(testing::rsvgAvailable());
    const std::string defs =
        R"~(<defs><clipPath id="cp"><circle cx="30" cy="30" r="15"/></clipPath>)~"
        R"~(<pattern id="pt" width="10" height="10" patternUnits="userSpaceOnUse">)~"
        R"~(<rect width="5" height="5" fill="#0a0"/></pattern>)~"
        R"~(<linearGradient id="lg" gradientUnits="userSpaceOnUse" x1="10" x2="50">)~"
        R"~(<stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>)~"
        R"~(<mask id="m"><rect x="10" y="10" width="20" height="40" fill="#fff"/></mask></defs>)~";
    const struct {
        const char* what;
        std::string element;
    } cases[] = {
        {"a clip path",
         R"~(<rect id="a" x="10" y="10" width="40" height="40" fill="#f00" clip-path="url(#cp)"/>)~"},
        {"a mask",
         R"~(<rect id="a" x="10" y="10" width="40" height="40" fill="#f00" mask="url(#m)"/>)~"},
        {"a pattern", R"~(<rect id="a" x="10" y="10" width="40" height="40" fill="url(#pt)"/>)~"},
        {"a gradient in user space",
         R"~(<circle id="a" cx="30" cy="30" r="20" fill="url(#lg)" transform="rotate(10 30 30)"/>)~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = load(testing::drawing(defs + c.element));
        ASSERT_TRUE(document);
        doc::Art* art = byId(*document, "a");
        ASSERT_TRUE(document->transform(art, doc::Matrix::translation(13, 0)));
        const std::string saved = exportSvg(*document);
        // The element as it was, with the move in front of its own transform.
        std::string expected = c.element;
        const auto transform = expected.find(" transform=\"");
        if (transform == std::string::npos)
            expected.insert(expected.size() - 2, R"~( transform="translate(13 0)")~");
        else
            expected.insert(transform + 12, "translate(13 0) ");
        EXPECT_NE(saved.find(expected), std::string::npos) << saved;
        EXPECT_NE(saved.find(defs), std::string::npos);

        auto again = load(saved);
        ASSERT_TRUE(again);
        const auto& reread = byId(*again, "a")->anchors();
        ASSERT_EQ(reread.size(), art->anchors().size());
        for (std::size_t i = 0; i < reread.size(); ++i) {
            EXPECT_NEAR(reread[i].point.x, art->anchors()[i].point.x, 1e-4);
            EXPECT_NEAR(reread[i].point.y, art->anchors()[i].point.y, 1e-4);
        }

        EXPECT_LE(renderedDifference(
                      saved, testing::drawing(defs + R"~(<g transform="translate(13 0)">)~" +
                                              c.element + "</g>")),
                  0.001);
    }
}

} // namespace
} // namespace gw::svg

namespace gw::svg {
namespace {

// The eyedropper gives a shape another style and opacity: the saved element has one style
// attribute saying both (a shape without one used to get a style attribute per property, a
// file no reader opens), and reopened it paints as the host showed it.
TEST(SvgSaveChanges, RestyledShapesSayTheirStyleAndOpacityOnce) {
    struct Case {
        const char* what;
        const char* body;
        float fillOpacity, strokeOpacity, opacity;
    };
    const Case cases[] = {
        {"paint in attributes, no style attribute",
         R"~(<rect id="a" x="10" y="10" width="5" height="5" fill="#f00"/>)~", 0.7f, 1, 0.5f},
        {"a style attribute with what the host does not model",
         R"~(<circle id="a" cx="50" cy="50" r="5" style="fill:#0f0;filter:url(#f);mix-blend-mode:multiply"/>)~",
         1, 1, 0.25f},
        {"opacity back to full under a translucent group",
         R"~(<g fill-opacity="0.5" opacity="0.5"><path id="a" d="M0 0 L9 9 L0 9 Z"/></g>)~", 1, 1,
         1},
        {"a colour with alpha given another opacity",
         R"~(<rect id="a" x="1" y="1" width="5" height="5" fill="rgba(255,0,0,0.5)" stroke="#000"/>)~",
         0.8f, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = load(testing::drawing(c.body));
        ASSERT_TRUE(document);
        doc::Art* art = byId(*document, "a");
        doc::PathStyle style = art->style();
        style.fill = true;
        style.fillColor = doc::Color::fromRgb(0, 0, 255);
        style.strokeWidth = 2;
        document->setStyle(art, style);
        doc::Appearance paint = art->appearance();
        paint.fillOpacity = c.fillOpacity;
        paint.strokeOpacity = c.strokeOpacity;
        paint.opacity = c.opacity;
        document->setAppearance(art, paint);

        const std::string saved = exportSvg(*document);
        const auto start = saved.find(R"~(id="a")~");
        const std::string tag = saved.substr(start, saved.find('>', start) - start);
        EXPECT_EQ(tag.find("style=", tag.find("style=") + 1), std::string::npos) << tag;
        auto again = load(saved);
        ASSERT_TRUE(again);
        const doc::Art& reread = *byId(*again, "a");
        EXPECT_TRUE(reread.style() == art->style()) << tag;
        EXPECT_FLOAT_EQ(reread.appearance().fillOpacity, c.fillOpacity) << tag;
        EXPECT_FLOAT_EQ(reread.appearance().strokeOpacity, c.strokeOpacity) << tag;
        EXPECT_FLOAT_EQ(reread.appearance().opacity, c.opacity) << tag;
        EXPECT_EQ(reread.appearance().blend, art->appearance().blend) << tag;
    }
}

} // namespace
} // namespace gw::svg
