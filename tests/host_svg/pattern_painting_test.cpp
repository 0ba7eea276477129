// Pattern fills and strokes painted by the host as an independent renderer paints them, within a
// few pixels' worth of smoothing; and patterns that could never end, or never show, kept harmless.
#include "host/rendering/artwork_painter.h"
#include "host/svg/svg_export.h"
#include "rendering_support.h"
#include "rsvg_render.h"
#include "svg_test_support.h"

#include <QPainter>
#include <QTemporaryDir>

#include <fstream>
#include <optional>
#include <ostream>

namespace gw::svg {
namespace {

constexpr int kSize = 100;
// Tile edges land on fractions of a pixel and are smoothed a little differently by each
// renderer (turned tiles leave faint seams in one of them); a misplaced or misscaled tile moves
// a large share of the pixels.
constexpr double kTolerance = 0.03;
constexpr int kLevels = 24;
constexpr int kPageEdge = 2;

// A 100 × 100 drawing around `body`: in pixels, so that tiles of whole user units are whole
// pixels (either renderer smooths a tile of a fraction its own way), or in artwork points.
std::string page(const std::string& body, const char* unit = "") {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg")") +
           R"( xmlns:xlink="http://www.w3.org/1999/xlink" width="100)" + unit + R"(" height="100)" +
           unit + R"(" viewBox="0 0 100 100">)" + body + "</svg>";
}

// Two squares a tile of `side`, on the diagonal: a shifted or scaled tile shows at once.
std::string checker(const std::string& attributes, int side = 10) {
    const std::string half = std::to_string(side / 2);
    return "<pattern id=\"p\" " + attributes + "><rect width=\"" + half + "\" height=\"" + half +
           "\" fill=\"#c00\"/><rect x=\"" + half + "\" y=\"" + half + "\" width=\"" + half +
           "\" height=\"" + half + "\" fill=\"#06c\"/></pattern>";
}

QImage rsvgPainting(const std::string& svg, QTemporaryDir& dir, const char* name) {
    const QString path = dir.filePath(QString(name) + ".svg");
    std::ofstream(path.toStdString(), std::ios::binary) << svg;
    return testing::renderWithRsvg(path, dir.filePath(QString(name) + ".png"), kSize);
}

// Kept for a look when they differ too much.
double compared(const QImage& ours, const QImage& theirs, const std::string& name,
                int levels = kLevels) {
    const double share = testing::differingShare(ours, theirs, levels, kPageEdge);
    if (share > kTolerance || std::getenv("GW_KEEP_PAINTINGS")) {
        const std::string keep = "/tmp/gw-pattern-" + name;
        ours.save(QString::fromStdString(keep + "-host.png"));
        theirs.save(QString::fromStdString(keep + "-rsvg.png"));
    }
    return share;
}

struct Fixture {
    const char* name;
    std::string body;
    // What the independent renderer paints instead, where it mistakes the body: it places
    // bounding box tiles on turned art wrongly, so there they are given in user space.
    std::string reference = {};
};

void PrintTo(const Fixture& fixture, std::ostream* out) {
    *out << fixture.name;
}

class PatternPaintedLikeRsvg : public ::testing::TestWithParam<Fixture> {};

TEST_P(PatternPaintedLikeRsvg, WithinSmoothing) {
    ASSERT_TRUE(testing::rsvgAvailable()) << "rsvg-convert (Debian librsvg2-bin) is needed";
    const Fixture& fixture = GetParam();
    const std::string svg = page(fixture.body);
    ImportResult result = importSvg(svg, "drawing.svg");
    ASSERT_TRUE(result.document) << result.error->text();
    for (const ImportWarning& w : result.warnings)
        ADD_FAILURE() << "unexpected warning: " << w.text("drawing.svg");
    QTemporaryDir dir;
    const QImage theirs =
        rsvgPainting(fixture.reference.empty() ? svg : page(fixture.reference), dir, "fixture");
    ASSERT_FALSE(theirs.isNull());
    const QImage ours = testing::paintPage(*result.document, kSize, kSize);
    EXPECT_LE(compared(ours, theirs, fixture.name), kTolerance)
        << "pictures kept in /tmp/gw-pattern-" << fixture.name << "-*.png";
}

const Fixture kFixtures[] = {
    {"user-space-tile-offset",
     checker(R"~(patternUnits="userSpaceOnUse" x="3" y="2" width="10" height="10")~") +
         R"~(<rect x="10" y="10" width="80" height="80" fill="url(#p)"/>)~"},
    {"bounding-box-tile", checker(R"~(width="0.125" height="0.25")~") +
                              R"~(<rect x="10" y="20" width="80" height="40" fill="url(#p)"/>)~"},
    {"bounding-box-content",
     R"~(<pattern id="p" width="0.25" height="0.5" patternContentUnits="objectBoundingBox">
          <circle cx="0.125" cy="0.25" r="0.1" fill="#080"/></pattern>
        <rect x="10" y="10" width="80" height="60" fill="url(#p)"/>)~"},
    // The independent renderer misplaces content aligned to the middle or the end of a tile,
    // and content sliced from a viewBox that does not start at 0.
    {"view-box-meet",
     R"~(<pattern id="p" patternUnits="userSpaceOnUse" width="20" height="10" viewBox="0 0 4 4"
          preserveAspectRatio="xMinYMin">
          <rect width="2" height="2" fill="#c00"/><rect x="2" y="2" width="2" height="2"
          fill="#06c"/></pattern>
        <rect x="5" y="5" width="90" height="90" fill="url(#p)"/>)~"},
    {"view-box-slice",
     R"~(<pattern id="p" patternUnits="userSpaceOnUse" width="16" height="24" viewBox="0 0 8 8"
          preserveAspectRatio="xMinYMin slice"><circle cx="2" cy="2" r="3" fill="#a0a"/>
          </pattern><rect x="5" y="5" width="90" height="90" fill="url(#p)"/>)~"},
    {"pattern-transform-turned", checker(R"~(patternUnits="userSpaceOnUse" width="20" height="20"
                 patternTransform="rotate(30) scale(1.5 1)")~",
                                         20) +
                                     R"~(<circle cx="50" cy="50" r="40" fill="url(#p)"/>)~"},
    {"element-transformed",
     checker(R"~(width="0.4" height="0.4")~", 20) +
         R"~(<rect x="10" y="10" width="50" height="50" fill="url(#p)"
               transform="translate(60 10) rotate(45) scale(1 .8)"/>)~",
     checker(R"~(patternUnits="userSpaceOnUse" x="10" y="10" width="20" height="20")~", 20) +
         R"~(<rect x="10" y="10" width="50" height="50" fill="url(#p)"
               transform="translate(60 10) rotate(45) scale(1 .8)"/>)~"},
    {"href-chain-attributes-and-children",
     checker(R"~(patternUnits="userSpaceOnUse" width="10" height="10")~") +
         R"~(<pattern id="q" xlink:href="#p" patternTransform="scale(2)"/>
        <pattern id="r" href="#q" x="4"/>
        <rect x="5" y="5" width="40" height="90" fill="url(#q)"/>
        <rect x="55" y="5" width="40" height="90" fill="url(#r)"/>)~"},
    {"stroke", checker(R"~(patternUnits="userSpaceOnUse" width="10" height="10")~") +
                   R"~(<path d="M15 20C30 90 70 90 85 20" fill="none" stroke="url(#p)"
               stroke-width="14"/>)~"},
    {"opacity-of-overlapping-content",
     R"~(<pattern id="p" patternUnits="userSpaceOnUse" width="20" height="20">
          <rect width="14" height="14" fill="#00c"/><rect x="6" y="6" width="14" height="14"
          fill="#00c"/></pattern>
        <rect x="5" y="5" width="90" height="40" fill="url(#p)" fill-opacity="0.5"/>
        <rect x="5" y="55" width="90" height="40" fill="#ff0" stroke="url(#p)"
              stroke-width="10" stroke-opacity="0.6" opacity="0.8"/>)~"},
    {"pattern-inside-pattern",
     checker(R"~(patternUnits="userSpaceOnUse" width="10" height="10")~") +
         R"~(<pattern id="outer" patternUnits="userSpaceOnUse" width="40" height="40">
          <circle cx="20" cy="20" r="16" fill="url(#p)"/></pattern>
        <rect width="100" height="100" fill="url(#outer)"/>)~"},
    {"zero-size-paints-nothing",
     checker(R"~(width="0.5" height="0.5")~") +
         R"~(<pattern id="z" width="0" height="10" patternUnits="userSpaceOnUse">
          <rect width="10" height="10"/></pattern>
        <pattern id="empty" width="10" height="10" patternUnits="userSpaceOnUse"/>
        <rect x="10" y="10" width="30" height="80" fill="url(#z)" stroke="#000"/>
        <path d="M45 50H65" stroke="#000" fill="url(#p)"/>
        <rect x="70" y="10" width="20" height="80" fill="url(#empty)"/>)~"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, PatternPaintedLikeRsvg, ::testing::ValuesIn(kFixtures),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Art moved or turned takes its tiles along, as if the drawing had placed it there; saved, the
// file's pattern stays (a turn adds one of its own that refers to it), and the independent
// renderer paints the saved file alike.
TEST(PatternPainting, MovedAndTurnedArtTakesItsTilesAlong) {
    ASSERT_TRUE(testing::rsvgAvailable());
    const std::string defs =
        checker(R"~(patternUnits="userSpaceOnUse" width="10" height="10")~") +
        R"~(<pattern id="b" width="0.5" height="0.5"><rect width="10" height="10" fill="#080"/>
        </pattern>)~";
    auto shapes = [](const char* boxPattern) {
        return std::string(R"~(<rect id="r" x="5" y="5" width="40" height="40" fill="url(#p)"/>
            <rect id="s" x="10" y="55" width="30" height="30" fill="url(#)~") +
               boxPattern + R"~()" stroke="url(#p)" stroke-width="4"/>)~";
    };
    // #b in user space, for the independent renderer under a turn.
    const std::string inUserSpace = R"~(<pattern id="bu" patternUnits="userSpaceOnUse" x="10"
        y="55" width="15" height="15"><rect width="10" height="10" fill="#080"/></pattern>)~";
    QTemporaryDir dir;
    struct Case {
        const char* name;
        doc::Matrix move; // in artwork points, y up
        const char* asDrawn;
        // Levels a pixel of the saved file may differ by: the independent renderer paints a
        // tile turned by patternTransform unturned first and resamples it, softer than under
        // a turned group. A misplaced tile differs by far more.
        int savedLevels = kLevels;
    } cases[] = {
        {"moved", doc::Matrix::translation(17, -8), "translate(17 8)"},
        {"turned",
         doc::Matrix::translation(-50, -50)
             .then(doc::Matrix{0.8660254, 0.5, -0.5, 0.8660254, 0, 0})
             .then(doc::Matrix::translation(50, 50)),
         "rotate(-30 50 50)", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = testing::load(page(defs + shapes("b"), "pt"));
        ASSERT_TRUE(document);
        for (const char* id : {"r", "s"})
            document->transform(testing::byId(*document, id), c.move);
        const QImage expected = rsvgPainting(page(defs + inUserSpace + "<g transform=\"" +
                                                  c.asDrawn + "\">" + shapes("bu") + "</g>"),
                                             dir, c.name);
        ASSERT_FALSE(expected.isNull());
        EXPECT_LE(compared(testing::paintPage(*document, kSize, kSize), expected, c.name),
                  kTolerance)
            << "on screen";
        const std::string saved = exportSvg(*document);
        EXPECT_NE(saved.find("<pattern id=\"p\""), std::string::npos) << saved;
        EXPECT_LE(compared(rsvgPainting(saved, dir, "saved"), expected,
                           std::string(c.name) + "-saved", c.savedLevels),
                  kTolerance)
            << "in the saved file";
    }
}

// A restyle leaves the pattern paint alone, on screen and in the file; a new fill colour
// replaces it.
TEST(PatternPainting, RestyledArtKeepsItsPatternUnlessItsColourChanges) {
    const std::string svg =
        page(checker(R"~(patternUnits="userSpaceOnUse" width="10" height="10")~") +
             R"~(<rect id="r" x="5" y="5" width="40" height="40" fill="url(#p)" stroke="#000"/>)~");
    for (bool newColour : {false, true}) {
        SCOPED_TRACE(newColour ? "new colour" : "wider stroke");
        auto document = testing::load(svg);
        ASSERT_TRUE(document);
        doc::Art* art = testing::byId(*document, "r");
        doc::PathStyle style = art->style();
        style.strokeWidth = 3;
        if (newColour) style.fillColor = doc::Color::fromRgb(0, 1, 0);
        document->setStyle(art, style);
        EXPECT_EQ(art->appearance().fillPattern.has_value(), !newColour);
        auto reopened = testing::load(exportSvg(*document));
        ASSERT_TRUE(reopened);
        const doc::Art* again = testing::byId(*reopened, "r");
        EXPECT_EQ(again->appearance().fillPattern.has_value(), !newColour);
        EXPECT_FLOAT_EQ(again->style().strokeWidth, 3);
    }
}

// Text written anew when its words change keeps its paint where it was: a pattern through one
// of its own that refers to the file's, a gradient (both in the user space under the text's
// transform).
TEST(PatternPainting, TextWrittenAnewKeepsItsPaintInPlace) {
    const std::string defs = checker(R"~(width="0.25" height="0.5")~") +
                             R"~(<linearGradient id="g"><stop offset="0" stop-color="#f00"/>
            <stop offset="1" stop-color="#00f"/></linearGradient>)~";
    for (const char* paint : {"url(#p)", "url(#g)"}) {
        SCOPED_TRACE(paint);
        auto placeOf = [&](const doc::Art& text) -> std::optional<doc::Matrix> {
            const doc::Appearance& a = text.appearance();
            if (a.fillPattern && a.fillPattern->art.content) return a.fillPattern->tileToArtwork;
            if (a.fillGradient) return a.fillGradient->toArtwork;
            return std::nullopt;
        };
        auto document = testing::load(page(defs + R"~(<text id="t" x="10" y="50" font-size="30"
            fill=")~" + paint + R"~(">Tiles</text>)~"));
        ASSERT_TRUE(document);
        doc::Art* text = testing::byId(*document, "t");
        const auto shown = placeOf(*text);
        ASSERT_TRUE(shown);
        document->setTextContents(text, "Tiled");
        auto reopened = testing::load(exportSvg(*document));
        ASSERT_TRUE(reopened);
        const auto again = placeOf(*testing::byId(*reopened, "t"));
        ASSERT_TRUE(again) << "the paint is lost";
        const double was[] = {shown->a, shown->b, shown->c, shown->d, shown->tx, shown->ty};
        const double now[] = {again->a, again->b, again->c, again->d, again->tx, again->ty};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(now[i], was[i], 1e-4) << "placed as shown before saving, entry " << i;
    }
}

// The eyedropper's paint: the target shows the source's tiles where they lie, as if it were
// filled with the same pattern, and is saved so that the independent renderer paints it alike.
TEST(PatternPainting, PaintTakenFromPatternedArtIsSavedAsShown) {
    ASSERT_TRUE(testing::rsvgAvailable());
    const std::string defs =
        checker(R"~(patternUnits="userSpaceOnUse" width="20" height="20")~", 20);
    auto document = testing::load(
        page(defs + R"~(<rect id="source" x="5" y="5" width="40" height="40" fill="url(#p)"/>
                        <rect id="target" x="50" y="20" width="40" height="70" fill="#0c0"/>)~",
             "pt"));
    ASSERT_TRUE(document);
    const doc::Art* source = testing::byId(*document, "source");
    doc::Art* target = testing::byId(*document, "target");
    document->setStyle(target, source->style());
    document->setAppearance(target,
                            doc::withPaintOf(target->appearance(), source->appearance(),
                                             *document->bounds(source), *document->bounds(target)));
    ASSERT_TRUE(target->appearance().fillPattern);
    QTemporaryDir dir;
    const QImage expected =
        rsvgPainting(page(defs + R"~(<rect x="5" y="5" width="40" height="40" fill="url(#p)"/>
                                     <rect x="50" y="20" width="40" height="70" fill="url(#p)"/>)~",
                          "pt"),
                     dir, "taken");
    EXPECT_LE(compared(testing::paintPage(*document, kSize, kSize), expected, "taken"), kTolerance)
        << "on screen";
    EXPECT_LE(compared(rsvgPainting(exportSvg(*document), dir, "saved"), expected, "taken-saved"),
              kTolerance)
        << "in the saved file";
}

std::vector<std::string> warningTexts(const ImportResult& result) {
    std::vector<std::string> out;
    for (const ImportWarning& w : result.warnings)
        out.push_back(w.text("drawing.svg"));
    return out;
}

// Patterns that use themselves, or ask for more tiles or pixels than could ever be painted,
// open and paint in bounded time and memory; a use that cannot end is named once.
TEST(PatternPainting, HostilePatternsOpenAndPaintBounded) {
    struct Case {
        const char* name;
        std::string body;
        const char* warning; // a part of the one expected, or none
    } cases[] = {
        {"uses itself",
         R"~(<pattern id="p" patternUnits="userSpaceOnUse" width="10" height="10">
              <rect width="8" height="8" fill="url(#p)"/></pattern>
            <rect width="100" height="100" fill="url(#p)"/>)~",
         "used by its own content"},
        {"two that use each other",
         R"~(<pattern id="a" patternUnits="userSpaceOnUse" width="10" height="10">
              <rect width="8" height="8" fill="url(#b)"/></pattern>
            <pattern id="b" patternUnits="userSpaceOnUse" width="7" height="7">
              <circle r="5" fill="url(#a)"/></pattern>
            <rect width="100" height="100" fill="url(#a)"/>)~",
         "used by its own content"},
        {"an href chain in a ring",
         R"~(<pattern id="a" href="#b" width="10" height="10" patternUnits="userSpaceOnUse"/>
            <pattern id="b" href="#a"/>
            <rect width="100" height="100" fill="url(#a)"/>)~",
         nullptr},
        {"a viewBox of no width",
         R"~(<pattern id="p" width="10" height="10" patternUnits="userSpaceOnUse"
              viewBox="0 0 0 5"><rect width="10" height="10"/></pattern>
            <rect width="100" height="100" fill="url(#p)"/>)~",
         nullptr},
        {"a billion tiles",
         R"~(<pattern id="p" patternUnits="userSpaceOnUse" width="1e-4" height="1e-4">
              <rect width="5e-5" height="5e-5"/></pattern>
            <rect width="100" height="100" fill="url(#p)"/>)~",
         nullptr},
        {"a tile long and thin past any pixel count",
         R"~(<pattern id="p" patternUnits="userSpaceOnUse" width="1e12" height="1e-11">
              <rect width="5e11" height="1e-11"/></pattern>
            <rect width="100" height="100" fill="url(#p)"/>)~",
         nullptr},
        {"one tile of a trillion pixels",
         R"~(<pattern id="p" patternUnits="userSpaceOnUse" width="1e6" height="1e6"
                      patternTransform="scale(1e3)"><rect width="5e5" height="5e5"/></pattern>
            <rect width="100" height="100" fill="url(#p)"/>)~",
         nullptr},
        {"each tile filled with tiles, eight deep",
         [] {
             std::string body = R"~(<pattern id="p0" patternUnits="userSpaceOnUse" width="2"
                 height="2"><rect width="1" height="1"/></pattern>)~";
             for (int i = 1; i <= 8; ++i)
                 body += "<pattern id=\"p" + std::to_string(i) +
                         "\" patternUnits=\"userSpaceOnUse\" width=\"90\" height=\"90\">"
                         "<rect width=\"90\" height=\"90\" fill=\"url(#p" +
                         std::to_string(i - 1) + ")\"/></pattern>";
             return body + R"~(<rect width="100" height="100" fill="url(#p8)"/>)~";
         }(),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportResult result = importSvg(page(c.body), "drawing.svg");
        ASSERT_TRUE(result.document);
        const auto texts = warningTexts(result);
        if (c.warning) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find(c.warning), std::string::npos) << texts[0];
            EXPECT_EQ(texts[0].find("drawing.svg:"), 0u) << texts[0];
        } else {
            EXPECT_TRUE(texts.empty()) << texts.front();
        }
        // At the page's size and zoomed far in on its corner.
        testing::paintPage(*result.document, kSize, kSize);
        doc::DocumentView& view = *result.document->views().front();
        view.setZoom(1e4);
        QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        rendering::ArtworkPainter(*result.document, view).paint(painter);
    }
}

} // namespace
} // namespace gw::svg
