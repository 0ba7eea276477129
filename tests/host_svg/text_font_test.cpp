// Text in the font the drawing asks for: read with inheritance, painted as an independent
// renderer paints it, written back so that it reads the same, and what text can say beyond
// its font named on opening.
#include "host/rendering/text_outline.h"
#include "host/svg/svg_export.h"
#include "rendering_support.h"
#include "rsvg_render.h"
#include "svg_test_support.h"

#include <QTemporaryDir>

#include <fstream>

namespace gw::svg {
namespace {

using doc::FontStyle;
using testing::byId;
using testing::load;

// One pixel for each point of the 100 pt page, in both renderers.
constexpr int kSize = 100;
// Anti-aliased glyph edges differ a little between renderers; the wrong face moves far more.
constexpr double kTolerance = 0.02;
// Shared by the match and the counter-check below, so both judge a pixel by the same measure.
constexpr int kLevels = 10;
constexpr int kPageEdge = 1;

// Declares only the SVG namespace, so bodies with editor prefixes need `testing::drawing` instead.
std::string page(const std::string& body) {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100pt" height="100pt")~"
           R"~( viewBox="0 0 100 100">)~" +
           body + "</svg>";
}

// Each call overwrites the same two files in `dir`, which works because the image is returned
// before the next case starts. A null image means that rendering failed, and callers must check
// for it.
QImage reference(const std::string& svg, QTemporaryDir& dir) {
    const QString path = dir.filePath("fixture.svg");
    std::ofstream(path.toStdString(), std::ios::binary) << svg;
    return testing::renderWithRsvg(path, dir.filePath("fixture.png"), kSize);
}

// Walks the first layer depth first with an explicit stack and keeps the last text frame it meets.
// Children are taken from the back, so among several sibling texts that is the first one: with t0
// to t199 under a group, t199 is visited first and t0 is returned. The result is null without
// text, and the document must have at least one layer.
doc::Art* onlyText(const doc::Document& document) {
    doc::Art* found = nullptr;
    std::vector<doc::Art*> open{document.layers().front()->group()};
    while (!open.empty()) {
        doc::Art* art = open.back();
        open.pop_back();
        if (art->type() == doc::ArtType::TextFrame) found = art;
        for (auto& child : art->children())
            open.push_back(child.get());
    }
    return found;
}

struct PaintCase {
    const char* name;
    std::string body;
};

const PaintCase kPaintCases[] = {
    {"a family by name", R"~(<text x="4" y="60" font-size="52"
        font-family="DejaVu Serif">Ag</text>)~"},
    {"a missing family, then a generic one", R"~(<text x="4" y="60" font-size="52"
        style="font-family:'No Such Face', serif">Ag</text>)~"},
    {"generic monospace", R"~(<text x="4" y="60" font-size="40"
        style="font-family:monospace">iiW</text>)~"},
    {"bold", R"~(<text x="4" y="60" font-size="52"
        style="font-family:'DejaVu Sans';font-weight:bold">Ag</text>)~"},
    {"italic in a serif face", R"~(<text x="4" y="60" font-size="52"
        style="font-family:'DejaVu Serif';font-style:italic">Ag</text>)~"},
    {"condensed", R"~(<text x="4" y="60" font-size="52"
        style="font-family:'DejaVu Sans';font-stretch:condensed">Agm</text>)~"},
    {"family, weight and style inherited from a group", R"~(<g font-family="DejaVu Serif"
        style="font-weight:700;font-style:italic"><text x="4" y="60" font-size="52">Ag</text>
        </g>)~"},
};

// Each fixture must also be one the host's sans font would get wrong, or it proves nothing.
TEST(TextFont, TextIsPaintedInItsFontAsAnIndependentRendererPaintsIt) {
    ASSERT_TRUE(testing::rsvgAvailable())
        << "rsvg-convert (Debian librsvg2-bin) is needed: ./scripts/install-deps.sh";
    // Qt needs a GUI application object before fonts can be used for painting.
    testing::ensureGuiApplication();
    QTemporaryDir dir;
    for (const PaintCase& c : kPaintCases) {
        SCOPED_TRACE(c.name);
        const std::string svg = page(c.body);
        auto document = load(svg);
        ASSERT_TRUE(document);
        // Rendered from the same text that was loaded, so both renderers start from identical
        // markup.
        const QImage expected = reference(svg, dir);
        ASSERT_FALSE(expected.isNull());
        const double share = testing::differingShare(testing::paintPage(*document, kSize, kSize),
                                                     expected, kLevels, kPageEdge);
        EXPECT_LE(share, kTolerance) << "differs on " << share * 100 << " % of the pixels";

        doc::Art* frame = onlyText(*document);
        ASSERT_NE(frame, nullptr);
        // The counter-check repaints the same text with its font reset to the default and expects
        // a difference above the tolerance. It changes the document, so it has to come after the
        // real comparison. The edit is made on a copy and handed back through the document.
        doc::TextData plain = frame->text();
        plain.font = {};
        document->setTextData(frame, plain);
        EXPECT_GT(testing::differingShare(testing::paintPage(*document, kSize, kSize), expected,
                                          kLevels, kPageEdge),
                  kTolerance)
            << "the host's own font paints this fixture alike: it tells nothing";
    }
}

// What the module measures, hits and snaps to is where the glyphs are; text in the host's font
// keeps the estimate every log has shown.
TEST(TextFont, TextThatNamesAFontIsBoundedByItsGlyphs) {
    testing::ensureGuiApplication();
    // Switched on before any bounds are asked for, since the checks below expect them to follow
    // the glyph outlines.
    rendering::measureTextByItsGlyphs();
    auto document = load(page(R"~(<text id="wide" x="10" y="50" font-size="20"
        style="font-family:'DejaVu Sans';font-weight:bold">WWW</text>
        <text id="plain" x="10" y="90" font-size="20">WWW</text>)~"));
    ASSERT_TRUE(document);
    const doc::Art* wide = byId(*document, "wide");
    // The outline's rectangle serves as the expected value, so the test does not depend on the
    // exact metrics of the installed font.
    const QRectF glyphs = rendering::textShape(*document, *wide).boundingRect();
    const auto bounds = document->bounds(wide);
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->left, glyphs.left(), 0.01);
    EXPECT_NEAR(bounds->right, glyphs.right(), 0.01);
    // The names are crossed on purpose: `top()` of a QRectF is its smallest y, while the
    // document's `bottom` is the smaller y of its bounds.
    EXPECT_NEAR(bounds->bottom, glyphs.top(), 0.01);
    EXPECT_NEAR(bounds->top, glyphs.bottom(), 0.01);
    // The estimate for three letters at 20 pt is 0.5 * 20 * 3 = 30 pt, so the glyph bounds must be
    // wider than 42 pt. This fails if the estimate is still in use.
    EXPECT_GT(bounds->width(), 0.5 * 20 * 3 * 1.4) << "bold W is far wider than half an em";

    const auto plain = document->bounds(byId(*document, "plain"));
    ASSERT_TRUE(plain);
    // Half an em for each of three letters at 20 pt gives 30 pt, although the glyphs of a W are
    // wider. It shows that text naming no font is left out of glyph measuring.
    EXPECT_FLOAT_EQ(plain->width(), 0.5f * 20 * 3) << "the estimate, as before";
}

TEST(TextFont, FontIsReadFromStyleAttributesAndAncestors) {
    struct Case {
        const char* what;
        std::string body;
        doc::TextFont font;
    };
    // Keywords end up as numbers: condensed is 75, and bolder under a bold group goes from 700 to
    // 900. Where a case names only some properties, the others are expected at weight 400, normal
    // style and stretch 100. In the last case `inherit` in the style also overrides the element's
    // own attribute, so the group's cursive wins over fantasy.
    const Case cases[] = {
        {"nothing said: the host's font", R"~(<text id="t">a</text>)~", {}},
        {"quoted and unquoted names, spaces folded, generic names in lower case",
         R"~(<text id="t" style="font-family: 'DejaVu Serif' ,Bitstream   Vera Sans,SERIF">a</text>)~",
         {{"DejaVu Serif", "Bitstream Vera Sans", "serif"}, 400, FontStyle::Normal, 100}},
        {"style wins over the attribute",
         R"~(<text id="t" font-family="monospace" font-weight="bold" style="font-family:serif;font-weight:300">a</text>)~",
         {{"serif"}, 300, FontStyle::Normal, 100}},
        {"oblique with an angle, bolder than the group",
         R"~(<g font-weight="bold" font-stretch="condensed"><text id="t" style="font-style:oblique 10deg;font-weight:bolder">a</text></g>)~",
         {{}, 900, FontStyle::Oblique, 75}},
        {"unreadable values keep what was inherited",
         R"~(<g font-family="serif" font-style="italic" font-weight="600" font-stretch="150%"><text id="t" style="font-family:'open;font-style:slanted;font-weight:1200;font-stretch:300%">a</text></g>)~",
         {{"serif"}, 600, FontStyle::Italic, 150}},
        {"inherit takes the group's",
         R"~(<g font-family="cursive"><text id="t" font-family="fantasy" style="font-family:inherit">a</text></g>)~",
         {{"cursive"}, 400, FontStyle::Normal, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = load(testing::drawing(c.body));
        ASSERT_TRUE(document);
        doc::Art* frame = byId(*document, "t");
        ASSERT_NE(frame, nullptr);
        // Compared field by field, so that a failure names the property that was misread.
        EXPECT_EQ(frame->text().font.families, c.font.families);
        EXPECT_EQ(frame->text().font.weight, c.font.weight);
        EXPECT_EQ(frame->text().font.style, c.font.style);
        EXPECT_EQ(frame->text().font.stretch, c.font.stretch);
    }
}

// A few bytes of a file must not become a copy of a long list in every text and every element.
TEST(TextFont, TextsUnderAGroupShareTheGroupsFamilyList) {
    // Builds 20,000 quoted names, each followed by a comma; the generic name appended later
    // completes the list and makes it 20,001.
    std::string names;
    for (int i = 0; i < 20000; ++i)
        names.append("'Face ").append(std::to_string(i)).append("',");
    // With 200 texts, one copy for each would come to about four million names. The elements are
    // joined without whitespace, so the group's children are the texts alone.
    std::string texts;
    for (int i = 0; i < 200; ++i)
        texts.append("<text id=\"t").append(std::to_string(i)).append("\">a</text>");
    auto document =
        load(testing::drawing("<g style=\"font-family:" + names + "serif\">" + texts + "</g>"));
    ASSERT_TRUE(document);
    const doc::Art* firstText = onlyText(*document);
    ASSERT_NE(firstText, nullptr);
    // Taken by reference because the loop below compares addresses, not contents: equal but
    // separate lists would fail. A copy here could hide or fake the sharing.
    const doc::FontFamilies& first = firstText->text().font.families;
    ASSERT_EQ(first.names().size(), 20001u);
    EXPECT_EQ(first.names().back(), "serif");
    for (auto& text : firstText->parent()->children())
        ASSERT_EQ(&text->text().font.families.names(), &first.names());
}

// Changed text is written anew: it must say its font, whole, and read back with it.
TEST(TextFont, SavedTextSaysItsFontAndReadsBackWithIt) {
    auto document = load(testing::drawing(
        R"~(<g style="font-family:'DejaVu Serif',serif;font-weight:bold;font-style:italic;font-stretch:condensed">
        <text id="own" x="5" y="40" font-size="20">Serif</text></g>
        <text id="plain" x="5" y="80" font-size="20">Sans</text>
        <text id="odd" x="5" y="95" font-family="Semi;Colon, &quot;It's&quot;">Odd</text>)~"));
    ASSERT_TRUE(document);
    doc::Art* own = byId(*document, "own");
    doc::Art* plain = byId(*document, "plain");
    // The new contents make these texts be written from the document's data, so the font must come
    // from there and not from the original markup.
    document->setTextContents(own, "Serif too");
    document->setTextContents(plain, "Sans too");
    doc::Art* odd = byId(*document, "odd");
    // The attribute holds nothing but the list, so the semicolon belongs to the first name. In a
    // style it would end the declaration unless quoted, which is what the save below has to cope
    // with. The quotes around the second name are dropped, and its apostrophe stays.
    ASSERT_EQ(odd->text().font.families, (std::vector<std::string>{"Semi;Colon", "It's"}));
    document->setTextContents(odd, "Odd too");

    const std::string saved = exportSvg(*document);
    // The group's values must appear on the text itself, with bold written as 700 and condensed as
    // a keyword. Only the name with a space is expected in quotes, as a quoted `serif` would mean
    // a family of that name and not the generic one.
    EXPECT_NE(saved.find("font-family:'DejaVu "
                         "Serif',serif;font-weight:700;font-style:italic;font-stretch:condensed"),
              std::string::npos)
        << saved;
    // Other renderers default to another family than the host paints.
    EXPECT_NE(
        saved.find("font-family:sans-serif;font-weight:400;font-style:normal;font-stretch:normal"),
        std::string::npos)
        << saved;

    // Reading the saved text back closes the loop: `own` and `odd` must equal the fonts still held
    // by the first document.
    auto reread = load(saved);
    ASSERT_TRUE(reread);
    EXPECT_EQ(byId(*reread, "own")->text().font, own->text().font);
    EXPECT_EQ(byId(*reread, "odd")->text().font, odd->text().font)
        << "a name with a semicolon or a quote in it reads back whole";
    // The save spells out sans-serif, 400, normal and normal for this text, and reading must turn
    // exactly that back into an unset font.
    EXPECT_EQ(byId(*reread, "plain")->text().font, doc::TextFont{})
        << "the host's own font stays unset, so it paints as before";

    // Nothing was edited in `reread`, so this second save covers text that is unchanged since it
    // was read. The fonts must survive that as well.
    auto again = load(exportSvg(*reread));
    ASSERT_TRUE(again);
    EXPECT_EQ(byId(*again, "own")->text().font, own->text().font);
    EXPECT_EQ(byId(*again, "plain")->text().font, doc::TextFont{});
}

TEST(TextFont, WhatTextSaysBeyondItsFontIsNamedOnceOnOpening) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> features; // in the order named
    };
    // Values that equal the default, such as zero spacing or a start anchor, must give no warning,
    // and neither must spans that merely mark lines. Some bodies use the sodipodi prefix, which
    // `testing::drawing` declares.
    const Case cases[] = {
        {"plain text, and lines as another editor writes them",
         R"~(<text x="5" y="20" style="font-size:10px;letter-spacing:0px;word-spacing:0;text-anchor:start;font-variant:normal">
           <tspan sodipodi:role="line" x="5" y="20" style="font-size:10px">one</tspan>
           <tspan sodipodi:role="line" x="5" y="32">two</tspan></text>)~",
         {}},
        {"spacing and decoration, each once though two texts use them",
         R"~(<text style="letter-spacing:2px;text-decoration:underline">a</text>
           <text letter-spacing="1" word-spacing="3">b</text>)~",
         {"letter-spacing", "text-decoration", "word-spacing"}},
        {"centred text", R"~(<text x="50" y="50" text-anchor="middle">a</text>)~", {"text-anchor"}},
        {"a span in another size and a nested span in another font",
         R"~(<text font-size="10">a<tspan font-size="14">b<tspan font-family="serif">c</tspan></tspan></text>)~",
         {"tspan"}},
        {"glyphs placed one by one", R"~(<text x="1 9 17" y="20">abc</text>)~", {"tspan"}},
        {"a span shifted along the line", R"~(<text>a<tspan dx="4">b</tspan></text>)~", {"tspan"}},
        {"a baseline shift in a flowed paragraph",
         R"~(<flowRoot><flowRegion><rect width="50" height="50"/></flowRegion>
           <flowPara style="baseline-shift:super">a</flowPara></flowRoot>)~",
         {"baseline-shift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls the importer directly because `load` returns the document without its warnings.
        ImportResult result = importSvg(testing::drawing(c.body), "test.svg");
        ASSERT_TRUE(result.document);
        std::vector<std::string> named;
        // Gathers every warning, not just the expected ones, so an extra or repeated feature fails
        // the comparison below.
        for (const ImportWarning& w : result.warnings) {
            named.push_back(w.feature);
            EXPECT_NE(w.message.find("kept in the file but not shown"), std::string::npos)
                << w.message;
        }
        // Comparing whole vectors checks order and count too: letter-spacing is used by both texts
        // of the second case but may appear only once.
        EXPECT_EQ(named, c.features);
    }
}

} // namespace
} // namespace gw::svg
