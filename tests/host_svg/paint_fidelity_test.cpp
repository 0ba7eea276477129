// Gradients and opacity as the host paints them, the window and snapshots alike, against an
// independent renderer's pixels.
#include "host/rendering/artwork_painter.h"
#include "host/svg/svg_export.h"
#include "rendering_support.h"
#include "rsvg_render.h"
#include "svg_test_support.h"

#include <QPainter>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace gw::svg {
namespace {

// Side in pixels of both renderings of a fixture. The fixture page is 100 user units wide, so one
// unit is one pixel and the shapes' coordinates can be read as pixel positions.
constexpr int kSize = 100;

// The page filling a view of `size`, as a snapshot paints it.
QImage painted(const doc::Document& document, QSize size = {kSize, kSize}) {
    return testing::paintPage(document, size.width(), size.height());
}

// The independent renderer works from a file, so the text is written out first. The stream is a
// temporary that dies at the end of its statement, which flushes and closes the file before the
// renderer opens it.
QImage reference(const std::string& svg, QTemporaryDir& dir) {
    const QString path = dir.filePath("fixture.svg");
    std::ofstream(path.toStdString(), std::ios::binary) << svg;
    return testing::renderWithRsvg(path, dir.filePath("fixture.png"), kSize);
}

// Edges of shapes are smoothed a little differently by each renderer; a wrong gradient or
// opacity moves most of a shape's pixels, far more than this.
constexpr double kTolerance = 0.02;
constexpr int kLevels = 10;
constexpr int kPageEdge = 1; // the host outlines the page

// The tilde in the raw string delimiters is needed because a paint such as url(#g) followed by a
// quote would end a plain raw string early. The xlink prefix is declared here since several bodies
// take their stops through xlink:href.
std::string page(const std::string& body) {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")~"
           R"~( width="100pt" height="100pt" viewBox="0 0 100 100">)~" +
           body + "</svg>";
}

struct Fixture {
    const char* name;
    std::string body;
};

// Each body becomes a document of its own, so the id g can be used again and again. The black bars
// lie under translucent shapes to show how much comes through. In the group opacity case, over
// white, the overlap should be red at half strength, about (255, 128, 128); fading each member by
// itself would give about (191, 64, 128), with blue showing through. A stroke 16 wide reaches 8
// units inside the outline, and that band is where the two stroke cases differ: hidden fill in
// one, visible fill in the other.
const Fixture kFixtures[] = {
    {"linear in the bounding box, three stops",
     R"~(<linearGradient id="g" x2="0.7" y2="1"><stop offset="0" stop-color="#f00"/>
        <stop offset="0.4" stop-color="#ff0"/><stop offset="1" stop-color="#00f"/></linearGradient>
        <rect x="5" y="10" width="90" height="60" fill="url(#g)"/>)~"},
    {"linear in user space, reflected, with a hard edge",
     R"~(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="20" y1="0" x2="40" y2="10"
          spreadMethod="reflect"><stop offset="0" stop-color="#0a0"/><stop offset="0.5"
          stop-color="#0a0"/><stop offset="0.5" stop-color="#fff"/><stop offset="1"
          stop-color="#000"/></linearGradient>
        <rect x="0" y="0" width="100" height="100" fill="url(#g)"/>)~"},
    {"linear repeated under a gradient transform",
     R"~(<linearGradient id="g" x1="0" x2="0.25" spreadMethod="repeat"
          gradientTransform="rotate(30 0.5 0.5)"><stop offset="0" stop-color="#f0f"/>
          <stop offset="1" stop-color="#0ff"/></linearGradient>
        <circle cx="50" cy="50" r="45" fill="url(#g)"/>)~"},
    {"radial with a focal point, stops taken along the href chain",
     R"~(<linearGradient id="stops"><stop offset="0" stop-color="#fff"/><stop offset="0.6"
          stop-color="#c60"/><stop offset="1" stop-color="#300"/></linearGradient>
        <radialGradient id="g" xlink:href="#stops" cx="0.5" cy="0.5" r="0.5" fx="0.3" fy="0.25"/>
        <ellipse cx="50" cy="50" rx="45" ry="30" fill="url(#g)"/>)~"},
    {"radial in user space, reflected, on a stroke",
     R"~(<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="50" cy="50" r="15"
          spreadMethod="reflect"><stop offset="0" stop-color="#00f"/><stop offset="1"
          stop-color="#fc0"/></radialGradient>
        <rect x="15" y="15" width="70" height="70" fill="none" stroke="url(#g)"
          stroke-width="20"/>)~"},
    {"a group's opacity takes its overlapping members as one",
     R"~(<g opacity="0.5"><rect x="10" y="10" width="60" height="60" fill="#00f"/>
        <rect x="30" y="30" width="60" height="60" fill="#f00"/></g>)~"},
    {"a filled and stroked path with opacity: the stroke hides the fill beneath it",
     R"~(<rect x="0" y="40" width="100" height="20" fill="#000"/>
        <rect x="20" y="20" width="60" height="60" fill="#0c0" stroke="#00f" stroke-width="16"
          opacity="0.6"/>)~"},
    {"fill- and stroke-opacity: the fill shows through the stroke",
     R"~(<rect x="0" y="40" width="100" height="20" fill="#000"/>
        <g fill-opacity="0.3"><rect x="20" y="20" width="60" height="60" fill="#0c0"
          stroke="#00f" stroke-width="16" stroke-opacity="0.5"/></g>)~"},
    {"colours with alpha, stop-opacity and nested opacity",
     R"~(<linearGradient id="g"><stop offset="0" stop-color="#f00" stop-opacity="0.2"/>
          <stop offset="1" stop-color="rgba(0,0,255,0.9)"/></linearGradient>
        <rect x="0" y="45" width="100" height="10" fill="#000"/>
        <g opacity="0.8"><rect x="5" y="5" width="90" height="40" fill="url(#g)"/>
          <g opacity="0.5"><rect x="5" y="55" width="40" height="40" fill="#0f08"/>
          <rect x="30" y="60" width="60" height="30" fill="rgba(255,0,0,0.5)"/></g></g>)~"},
    {"paints that cannot be a gradient: no stops, one stop, no height, no such id, a focus "
     "outside",
     R"~(<linearGradient id="none"/><linearGradient id="one"><stop offset="0.3"
          stop-color="#f80"/></linearGradient><linearGradient id="g"><stop offset="0"
          stop-color="#0f0"/><stop offset="1" stop-color="#00f"/></linearGradient>
        <radialGradient id="far" xlink:href="#g" fx="1.5" fy="0.5"/>
        <rect x="5" y="5" width="40" height="40" fill="url(#none) #f00"/>
        <rect x="55" y="5" width="40" height="40" fill="url(#one)"/>
        <path d="M5 55H95" stroke="url(#g)" stroke-width="8"/>
        <path d="M5 65H95" stroke="url(#g) #f0f" stroke-width="8"/>
        <rect x="5" y="75" width="40" height="20" fill="url(#gone)"/>
        <rect x="55" y="75" width="40" height="20" fill="url(#far)"/>)~"},
};

// The same SVG text takes two routes, through our importer and painter and through rsvg-convert,
// and the two images are compared pixel by pixel. Differences are judged as a share of the pixels,
// so a few smoothed edges pass while a wrongly painted shape does not.
TEST(PaintFidelity, GradientsAndOpacityPaintAsAnIndependentRendererDoes) {
    // Without the renderer there is nothing to compare with, so its absence fails the test instead
    // of passing it silently.
    ASSERT_TRUE(testing::rsvgAvailable())
        << "rsvg-convert (Debian librsvg2-bin) is needed: ./scripts/install-deps.sh";
    QTemporaryDir dir;
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const std::string svg = page(f.body);
        auto document = testing::load(svg);
        ASSERT_TRUE(document);
        const QImage expected = reference(svg, dir);
        ASSERT_FALSE(expected.isNull());
        const QImage actual = painted(*document);
        const double share = testing::differingShare(actual, expected, kLevels, kPageEdge);
        EXPECT_LE(share, kTolerance)
            << "host and rsvg-convert differ on " << share * 100 << " % of the pixels";
        // The temporary directory normally vanishes with its object at the end of the test.
        // Turning that off keeps the host's picture on disk for inspection.
        if (share > kTolerance) {
            actual.save(dir.filePath("host.png"));
            dir.setAutoRemove(false);
            ADD_FAILURE() << "kept in " << dir.path().toStdString();
        }
    }
}

// Art the person moves and restyles takes its gradient and opacity along, as if the drawing
// had placed it there; saved and rendered by the independent renderer, it looks the same.
TEST(PaintFidelity, MovedAndRestyledArtKeepsItsPaintOnScreenAndInTheSavedFile) {
    ASSERT_TRUE(testing::rsvgAvailable());
    // The gradient is in user space, so it does not follow the shape's box by itself: a move that
    // forgot it would leave the colours running from x 10 to 40 when they belong at 27 to 57. The
    // black bar stays where it is, and the moved shape, from y 25 to 75, lies across it, so a lost
    // opacity shows too.
    const std::string defs = R"~(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="10"
        x2="40"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>
        </linearGradient><rect x="0" y="50" width="100" height="10"/>)~";
    const std::string shape = R"~(<rect id="r" x="5" y="5" width="50" height="50"
        fill="url(#g)" stroke="url(#g)" stroke-width="%" style="opacity:0.7"/>)~";
    // Works on a copy of the template and fills in the first percent sign, so the shape's text
    // must hold no other one ahead of the stroke width.
    auto withWidth = [&](const char* width) {
        std::string s = shape;
        return s.replace(s.find('%'), 1, width);
    };
    auto document = testing::load(page(defs + withWidth("6")));
    ASSERT_TRUE(document);
    doc::Art* art = testing::byId(*document, "r");
    // Artwork y runs up: 17 right and 20 down in the drawing, then a wider stroke.
    document->transform(art, doc::Matrix::translation(17, -20));
    // Only the width changes in this copy of the style. Gradients and opacity are kept in the
    // art's appearance, apart from the style, so setting the style must leave them alone.
    doc::PathStyle wider = art->style();
    wider.strokeWidth = 10;
    document->setStyle(art, wider);

    QTemporaryDir dir;
    // The edits spelled out as SVG, where y runs down, hence +20 here against -20 above. A user
    // space gradient is resolved in the space of the element that refers to it, so the group's
    // translation carries it along. The bar in defs stays outside the group, as it was not moved.
    const QImage expected = reference(
        page(defs + "<g transform=\"translate(17 20)\">" + withWidth("10") + "</g>"), dir);
    EXPECT_LE(testing::differingShare(painted(*document), expected, kLevels, kPageEdge), kTolerance)
        << "on screen";
    const QString savedPath = dir.filePath("saved.svg");
    std::ofstream(savedPath.toStdString(), std::ios::binary) << exportSvg(*document);
    // The saved file is held against the same expected image and not against the host's painting,
    // so a mistake shared by painter and exporter cannot cancel out.
    const QImage saved = testing::renderWithRsvg(savedPath, dir.filePath("saved.png"), kSize);
    EXPECT_LE(testing::differingShare(saved, expected, kLevels, kPageEdge), kTolerance)
        << "in the saved file";
}

// Real icons, gradients and opacity throughout. They differ from the independent renderer by
// more than the fixtures do: text in another font, strokes under uneven scaling at one width.
TEST(PaintFidelity, CorpusDrawingsPaintAsAnIndependentRendererDoes) {
    ASSERT_TRUE(testing::rsvgAvailable());
    // Some drawings contain text, and Qt needs a GUI application object before it can use fonts.
    testing::ensureGuiApplication();
    QTemporaryDir dir;
    std::vector<double> shares;
    for (const std::filesystem::path& file : testing::corpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        ImportResult result = importSvgFile(file.string());
        ASSERT_TRUE(result.document);
        // No size is given here, so the renderer's image sets it, and the host then paints at that
        // same size to make the pixels line up.
        const QImage expected = testing::renderWithRsvg(QString::fromStdString(file.string()),
                                                        dir.filePath("corpus.png"));
        ASSERT_FALSE(expected.isNull());
        const double share = testing::differingShare(painted(*result.document, expected.size()),
                                                     expected, kLevels, kPageEdge);
        // A loose bound for any single drawing. It does not stop the loop, so the remaining files
        // are still measured and the median covers them.
        EXPECT_LE(share, 0.1);
        shares.push_back(share);
    }
    // Sorting puts the median at half the count and the worst at the back. With an even count the
    // upper of the two middle values is taken: of four files, the third smallest.
    std::sort(shares.begin(), shares.end());
    // An empty corpus has to fail here, since the lines below index into the list.
    ASSERT_FALSE(shares.empty());
    EXPECT_LE(shares[shares.size() / 2], 0.01) << "the median drawing";
    std::cout << "corpus painted: " << shares.size() << " files, median "
              << shares[shares.size() / 2] * 100 << " %, worst " << shares.back() * 100
              << " % of pixels differing from rsvg-convert\n";
}

} // namespace
} // namespace gw::svg
