// Saving a drawing read from a file writes back what the host does not model, and rewrites only
// what the person changed, where it stands.
#include "host/svg/svg_export.h"
#include "host/svg/svg_page.h"
#include "host/svg/xml_tree.h"
#include "svg_test_support.h"

#include <algorithm>

namespace gw::svg {
namespace {

using testing::byId;
using testing::load;

const std::string kDrawing =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:x="urn:example" width="210mm" height="297mm" viewBox="0 0 210 297" x:note="kept">
  <!-- a note of the author's -->
  <defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
    <filter id="blur"><feGaussianBlur stdDeviation="2"/></filter></defs>
  <x:extension x:data="1"><x:inner/></x:extension>
  <g id="layer">
    <rect id="r" x="10" y="20" width="30" height="40" fill="url(#g)" opacity="0.5"/>
    <circle id="c" cx="100" cy="100" r="20" style="fill:#0f0;filter:url(#blur)"/>
    <path id="p" d="M 0 0 L 10 10"/>
  </g>
</svg>)~";

TEST(SvgKeepOnSave, UnchangedDrawingIsWrittenBackAsItWas) {
    auto document = load(kDrawing);
    ASSERT_TRUE(document);
    const std::string saved = exportSvg(*document);
    // Node for node: only the XML declaration is new.
    EXPECT_EQ(saved.substr(saved.find("<svg")), kDrawing + "\n");
}

// The drawing saved as read, then again after its element "r" moved: what is kept must outlast
// both the element written back as it was and the one written anew.
std::vector<std::pair<std::string, std::string>>
savedAsReadAndAfterAMove(const std::string& drawing) {
    auto document = load(drawing);
    if (!document) return {};
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("unchanged", exportSvg(*document));
    document->transform(byId(*document, "r"), doc::Matrix::translation(1, 0));
    out.emplace_back("a member moved", exportSvg(*document));
    return out;
}

// Namespace names are attribute values: one with markup characters in it (as icons made by one
// exporter declare "&amp;ns_ai;") is written escaped, so the saved file opens and says the same.
TEST(SvgKeepOnSave, NamespaceNamesWithMarkupCharactersAreWrittenEscaped) {
    const std::string drawing =
        R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:i="&amp;ns_ai;" width="20" height="20">)~"
        R"~(<g xmlns:q="a&quot; onload=&quot;x&lt;"><rect id="r" width="5" height="5"/></g>)~"
        R"~(<i:pgf i:data="kept"/></svg>)~";
    for (auto& [when, saved] : savedAsReadAndAfterAMove(drawing)) {
        SCOPED_TRACE(when);
        auto xml = readXml(saved, "saved.svg");
        auto* tree = std::get_if<XmlDocument>(&xml);
        ASSERT_TRUE(tree) << saved;
        const XmlElement& root = *tree->root;
        const std::pair<std::string, std::string> declared{"i", "&ns_ai;"};
        EXPECT_NE(std::find(root.namespaces.begin(), root.namespaces.end(), declared),
                  root.namespaces.end())
            << saved;
        const XmlElement& group = *root.children.front().element;
        ASSERT_EQ(group.namespaces.size(), 1u) << saved;
        EXPECT_EQ(group.namespaces.front().second, "a\" onload=\"x<");
        EXPECT_EQ(group.attribute("onload"), nullptr) << saved;
        EXPECT_NE(saved.find(R"~(<i:pgf i:data="kept"/>)~"), std::string::npos) << saved;
    }
}

// Every processing instruction, in document order, as "target|data".
void collectInstructions(const std::vector<XmlNode>& nodes, std::vector<std::string>& out) {
    for (const XmlNode& node : nodes) {
        if (node.kind == XmlNode::Kind::ProcessingInstruction)
            out.push_back(std::string(node.instructionTarget()) + "|" +
                          std::string(node.instructionData()));
        if (node.element) collectInstructions(node.element->children, out);
    }
}

std::vector<std::string> instructionsOf(const std::string& text) {
    auto read = readXml(text, "test.svg");
    auto* tree = std::get_if<XmlDocument>(&read);
    if (!tree) return {"not read"};
    std::vector<std::string> out;
    collectInstructions(tree->prolog, out);
    collectInstructions(tree->root->children, out);
    collectInstructions(tree->epilog, out);
    return out;
}

// Processing instructions before, inside and after the root, with data and without, are
// written back where they were.
TEST(SvgKeepOnSave, ProcessingInstructionsAreWrittenBackAsTheyWere) {
    const std::string drawing =
        "<?xml-stylesheet href=\"a.css\" type=\"text/css\"?>\n"
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)~"
        R"~(<?app one  two="3"?><g id="layer"><?empty?><rect id="r" width="5" height="5"/></g>)~"
        "</svg>\n<?after x?>";
    const std::vector<std::string> expected = {"xml-stylesheet|href=\"a.css\" type=\"text/css\"",
                                               "app|one  two=\"3\"", "empty|", "after|x"};
    EXPECT_EQ(instructionsOf(drawing), expected);
    for (auto& [when, saved] : savedAsReadAndAfterAMove(drawing)) {
        SCOPED_TRACE(when);
        EXPECT_EQ(instructionsOf(saved), expected) << saved;
        EXPECT_NE(saved.find(R"~(<?app one  two="3"?><g id="layer"><?empty)~"), std::string::npos)
            << saved;
    }
}

// Text beyond ASCII in names, values, content and comments reads as UTF-8 and is written back
// byte for byte.
TEST(SvgKeepOnSave, TextBeyondAsciiIsReadAndWrittenBackAsItWas) {
    const std::string drawing =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"100pt\" "
        "height=\"100pt\" viewBox=\"0 0 100 100\">\n"
        "  <!-- Stra\u00dfe \u2014 \u6771\u4eac -->\n"
        "  <g id=\"layer\" inkscape:label=\"Ebene \u00e4\u00f6\u00fc\">\n"
        "    <path id=\"p\" inkscape:label=\"Gr\u00f6\u00dfe \u20ac\" d=\"M 0 0 L 10 10\"/>\n"
        "    <text id=\"t\" x=\"5\" y=\"5\">Gr\u00fc\u00dfe \U0001F600</text>\n"
        "  </g>\n"
        "</svg>";
    auto document = load(drawing);
    ASSERT_TRUE(document);
    EXPECT_EQ(byId(*document, "p")->name(), "Gr\u00f6\u00dfe \u20ac");
    EXPECT_EQ(byId(*document, "t")->text().contents, "Gr\u00fc\u00dfe \U0001F600");
    EXPECT_EQ(document->layers().front()->title(), "Ebene \u00e4\u00f6\u00fc");
    const std::string saved = exportSvg(*document);
    EXPECT_EQ(saved.substr(saved.find("<svg")), drawing + "\n");
}

TEST(SvgKeepOnSave, ChangesAreWrittenInPlaceAndTheRestKept) {
    auto document = load(kDrawing);
    ASSERT_TRUE(document);
    doc::Art* rect = byId(*document, "r");
    document->transform(rect, {1.5, 0, 0, 1, 5, 0}); // stretched: more than a move
    document->setAttributes(byId(*document, "c"), doc::attr::Hidden | doc::attr::Locked,
                            doc::attr::Hidden | doc::attr::Locked);
    document->removeArt(byId(*document, "p"));
    doc::Art* added = document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop,
                                          document->layers()[0]->group());
    document->setSvgId(added, "new");
    document->setPath(added, {{{1, 2}, {1, 2}, {1, 2}, true}, {{3, 4}, {3, 4}, {3, 4}, true}},
                      false);
    doc::Layer* measures = document->insertLayer(nullptr, doc::Placement::AboveAll, "Measures");
    doc::Art* measure =
        document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, measures->group());
    document->setPath(measure, {{{5, 5}, {5, 5}, {5, 5}, true}, {{9, 9}, {9, 9}, {9, 9}, true}},
                      false);
    const std::string saved = exportSvg(*document);

    for (const char* kept : {"<!-- a note of the author's -->", R"~(x:note="kept")~",
                             R"~(<x:extension x:data="1"><x:inner/></x:extension>)~",
                             R"~(width="210mm" height="297mm" viewBox="0 0 210 297")~",
                             R"~(<linearGradient id="g">)~", R"~(<filter id="blur">)~"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
    // The stretched rectangle is a path now, with its opacity and the gradient it took along
    // (the file's own stays for whatever else uses it); the circle stays a circle.
    const auto moved =
        saved.find(R"~(<linearGradient id="gw-gradient-1" gradientUnits="userSpaceOnUse")~");
    EXPECT_NE(moved, std::string::npos) << saved;
    EXPECT_LT(moved, saved.find(R"~(<path id="r" opacity="0.5" d=")~")) << saved;
    EXPECT_NE(saved.find(R"~(style="fill:url(#gw-gradient-1)")~"), std::string::npos) << saved;
    EXPECT_NE(
        saved.find(
            R"~(<circle id="c" cx="100" cy="100" r="20" style="fill:#0f0;filter:url(#blur);display:none")~"),
        std::string::npos)
        << saved;
    EXPECT_NE(saved.find(R"~(sodipodi:insensitive="true")~"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(R"~(id="p")~"), std::string::npos) << saved;
    // New art stands inside the layer it was made in.
    const auto layerEnd = saved.find("</g>");
    const auto newAt = saved.find(R"~(id="new")~");
    EXPECT_LT(saved.find(R"~(<g id="layer">)~"), newAt);
    EXPECT_LT(newAt, layerEnd);

    // A new layer follows the layers it was put above.
    EXPECT_LT(layerEnd, saved.find(R"~(inkscape:label="Measures")~")) << saved;

    // Read back, the changes hold.
    auto again = load(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(byId(*again, "r")->anchors(), rect->anchors());
    const doc::Appearance& paint = byId(*again, "r")->appearance();
    ASSERT_TRUE(paint.fillGradient);
    const doc::Matrix m = paint.fillGradient->toArtwork,
                      was = rect->appearance().fillGradient->toArtwork;
    for (auto [a, b] : {std::pair{m.a, was.a},
                        {m.b, was.b},
                        {m.c, was.c},
                        {m.d, was.d},
                        {m.tx, was.tx},
                        {m.ty, was.ty}})
        EXPECT_NEAR(a, b, 1e-6);
    EXPECT_EQ(paint.opacity, 0.5f);
    EXPECT_TRUE(byId(*again, "c")->has(doc::attr::Hidden));
    EXPECT_TRUE(byId(*again, "c")->has(doc::attr::Locked));
    EXPECT_EQ(byId(*again, "new")->anchors(), added->anchors());
    EXPECT_EQ(again->findById("p"), nullptr);
    EXPECT_NE(again->layerByTitle("Measures"), nullptr);
}

// Text and <use> the person changed are written anew; their gradients, opacity and blending go
// with them.
TEST(SvgKeepOnSave, ArtWrittenAnewKeepsItsGradientsOpacityAndBlending) {
    auto document = load(testing::drawing(R"~(<defs><radialGradient id="g" r="0.4"
        spreadMethod="reflect"><stop offset="0" stop-color="#f00"/><stop offset="1"
        stop-color="#00f" stop-opacity="0.5"/></radialGradient></defs>
        <rect id="r" width="10" height="10" fill="#0f0"/>
        <use id="u" href="#r" opacity="0.5" style="mix-blend-mode:screen;isolation:isolate"/>
        <text id="t" x="10" y="50" font-size="20" fill="url(#g)" fill-opacity="0.7"
          style="opacity:0.8" mix-blend-mode="luminosity">Text</text>)~"));
    ASSERT_TRUE(document);
    doc::Art* use = byId(*document, "u");
    doc::Art* text = byId(*document, "t");
    document->transform(use, doc::Matrix::translation(20, 0));
    document->transform(text, doc::Matrix::translation(0, -5));
    document->setTextContents(text, "Other");

    auto again = load(exportSvg(*document));
    ASSERT_TRUE(again);
    EXPECT_EQ(byId(*again, "u")->appearance().opacity, 0.5f);
    EXPECT_EQ(byId(*again, "u")->appearance().blend, doc::BlendMode::Screen);
    EXPECT_TRUE(byId(*again, "u")->appearance().isolate);
    const doc::Appearance& was = text->appearance();
    const doc::Appearance& now = byId(*again, "t")->appearance();
    EXPECT_EQ(now.opacity, was.opacity);
    EXPECT_EQ(now.blend, doc::BlendMode::Luminosity);
    EXPECT_EQ(now.fillOpacity, was.fillOpacity);
    ASSERT_TRUE(now.fillGradient);
    EXPECT_EQ(now.fillGradient->spread, doc::Gradient::Spread::Reflect);
    EXPECT_EQ(now.fillGradient->stops, was.fillGradient->stops);
    const Geom::Point centre = Geom::Point(now.fillGradient->cx, now.fillGradient->cy) *
                               toAffine(now.fillGradient->toArtwork);
    const Geom::Point wasCentre = Geom::Point(was.fillGradient->cx, was.fillGradient->cy) *
                                  toAffine(was.fillGradient->toArtwork);
    EXPECT_NEAR(Geom::distance(centre, wasCentre), 0, 1e-4);
}

// An element left out on reading is still the person's: it is saved as it was.
TEST(SvgKeepOnSave, ElementsLeftOutOnReadingAreSavedAsTheyWere) {
    const std::string text = testing::drawing(
        R"~(<g transform="translate(1,"><path id="a" d="M0 0 L1 1"/></g><use href="#none"/>)~");
    auto document = load(text);
    ASSERT_TRUE(document);
    const std::string saved = exportSvg(*document);
    EXPECT_NE(saved.find(R"~(<g transform="translate(1,"><path id="a" d="M0 0 L1 1"/></g>)~"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find(R"~(<use href="#none"/>)~"), std::string::npos) << saved;
}

// Elements left out keep their place on every save, and no save adds a layer of its own.
TEST(SvgKeepOnSave, SavingAndReopeningAroundElementsLeftOutIsStable) {
    struct Case {
        const char* what;
        const char* body;
        std::size_t layers;
    };
    const Case cases[] = {
        {"the only group", R"~(<g transform="scael(2)"/>)~", 1},
        {"the only marked layer",
         R"~(<g inkscape:groupmode="layer" inkscape:label="A" transform="scael(2)"/>)~", 1},
        {"loose art between layers",
         R"~(<g inkscape:groupmode="layer" inkscape:label="A"/><use href="#none"/>)~"
         R"~(<g inkscape:groupmode="layer" inkscape:label="B"/>)~",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = testing::drawing(c.body);
        for (int round = 0; round < 3; ++round) {
            auto document = load(text);
            ASSERT_TRUE(document);
            EXPECT_EQ(document->layers().size(), c.layers) << "round " << round << "\n" << text;
            const std::string saved = exportSvg(*document);
            if (round > 0) {
                EXPECT_EQ(saved, text) << "round " << round;
            }
            text = saved;
        }
    }
}

} // namespace
} // namespace gw::svg
