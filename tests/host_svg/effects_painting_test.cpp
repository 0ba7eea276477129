// Clip paths, masks, pictures and markers painted by the host as an independent renderer paints
// them, within a few pixels' worth of smoothing.
#include "rendering_support.h"
#include "rsvg_render.h"
#include "svg_test_support.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include <fstream>
#include <ostream>

namespace gw::svg {
namespace {

constexpr int kSize = 100;

// A 100 × 100 px drawing around `body`.
std::string page(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
           R"( width="100" height="100" viewBox="0 0 100 100">)" +
           body + "</svg>";
}

// A picture of four coloured quarters, 40 × 20 pixels, as PNG or JPEG bytes.
QByteArray quarters(const char* format) {
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 10, Qt::red);
    p.fillRect(20, 0, 20, 10, Qt::green);
    p.fillRect(0, 10, 20, 10, Qt::blue);
    p.fillRect(20, 10, 20, 10, Qt::yellow);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

std::string dataUri(const char* format) {
    return std::string("data:image/") + format + ";base64," +
           quarters(format).toBase64().toStdString();
}

struct Fixture {
    const char* name;
    std::string body;
};

// Printed in test names, so that they read as the fixture, not as bytes.
void PrintTo(const Fixture& fixture, std::ostream* out) {
    *out << fixture.name;
}

class PaintedLikeRsvg : public ::testing::TestWithParam<Fixture> {};

TEST_P(PaintedLikeRsvg, WithinSmoothing) {
    QTemporaryDir dir;
    const Fixture& fixture = GetParam();
    const std::string text = page(fixture.body);
    const QString file = dir.filePath("drawing.svg");
    std::ofstream(file.toStdString(), std::ios::binary) << text;
    std::ofstream(dir.filePath("quarters.png").toStdString(), std::ios::binary)
        << quarters("png").toStdString();
    ImportResult result = importSvgFile(file.toStdString());
    ASSERT_TRUE(result.document) << result.error->text();
    for (const ImportWarning& w : result.warnings)
        ADD_FAILURE() << "unexpected warning: " << w.text("drawing.svg");
    const QImage ours = testing::paintPage(*result.document, kSize, kSize);
    const QImage theirs = testing::renderWithRsvg(file, dir.filePath("rsvg.png"), kSize);
    ASSERT_FALSE(theirs.isNull()) << "rsvg-convert (Debian librsvg2-bin) is needed";
    const double share = testing::differingShare(ours, theirs, 24, 2);
    if (share > 0.02 || std::getenv("GW_KEEP_PAINTINGS")) {
        const std::string keep = std::string("/tmp/gw-painting-") + fixture.name;
        ours.save(QString::fromStdString(keep + "-host.png"));
        theirs.save(QString::fromStdString(keep + "-rsvg.png"));
    }
    EXPECT_LE(share, 0.02) << fixture.name << ": pictures kept in /tmp/gw-painting-*";
}

const Fixture kFixtures[] = {
    {"clip-user-space",
     R"~(<clipPath id="c"><circle cx="50" cy="50" r="30"/></clipPath>
        <rect x="10" y="10" width="80" height="80" fill="#c00" clip-path="url(#c)"/>)~"},
    {"clip-bounding-box-turned",
     R"~(<clipPath id="c" clipPathUnits="objectBoundingBox"><rect width=".5" height="1"/></clipPath>
        <rect x="20" y="30" width="60" height="40" fill="#06c" clip-path="url(#c)"
              transform="rotate(30 50 50)"/>)~"},
    {"clip-rule-and-transform",
     R"~(<clipPath id="c" transform="translate(10 0)">
          <path clip-rule="evenodd" d="M10 10h70v80h-70z M30 30h30v40h-30z"/></clipPath>
        <rect width="100" height="100" fill="green" clip-path="url(#c)"/>)~"},
    {"mask-luminance",
     R"~(<mask id="m"><rect x="0" y="0" width="100" height="50" fill="white"/>
          <rect x="0" y="50" width="100" height="50" fill="#808080"/></mask>
        <rect x="10" y="10" width="80" height="80" fill="blue" mask="url(#m)"/>)~"},
    {"mask-units-and-region",
     R"~(<mask id="m" maskUnits="userSpaceOnUse" x="20" y="0" width="40" height="100"
              maskContentUnits="objectBoundingBox"><circle cx=".5" cy=".5" r=".5" fill="white"/></mask>
        <rect x="10" y="10" width="80" height="80" fill="#c60" mask="url(#m)"/>)~"},
    {"picture-meet",
     "<image x=\"10\" y=\"10\" width=\"80\" height=\"80\" xlink:href=\"" + dataUri("png") + "\"/>"},
    {"picture-slice-from-file",
     R"~(<image x="10" y="20" width="50" height="60" preserveAspectRatio="xMinYMid slice"
               href="quarters.png"/>)~"},
    {"picture-none-jpeg", "<image x=\"10\" y=\"10\" width=\"80\" height=\"30\" "
                          "preserveAspectRatio=\"none\" href=\"" +
                              dataUri("jpeg") + "\"/>"},
    // Large enough that rsvg-convert, which paints an SVG picture as pixels first, stays sharp.
    {"picture-svg-slice",
     "<image x=\"10\" y=\"20\" width=\"80\" height=\"40\" preserveAspectRatio=\"xMidYMax slice\" "
     "href=\"data:image/svg+xml;base64," +
         QByteArray(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400"
              viewBox="0 0 10 10"><rect width="10" height="10" fill="#0c0"/>
              <circle cx="5" cy="5" r="4" fill="#c00"/></svg>)~")
             .toBase64()
             .toStdString() +
         "\"/>"},
    {"markers-auto",
     R"~(<marker id="a" viewBox="0 0 10 10" refX="5" refY="5" markerWidth="4" markerHeight="4"
              orient="auto"><path d="M0 0L10 5L0 10z" fill="red"/></marker>
        <polyline points="15,80 40,20 60,70 85,30" fill="none" stroke="black" stroke-width="3"
                  marker-start="url(#a)" marker-mid="url(#a)" marker-end="url(#a)"/>)~"},
    {"markers-reverse-user-units",
     R"~(<marker id="a" refX="0" refY="5" markerWidth="12" markerHeight="10"
              markerUnits="userSpaceOnUse" orient="auto-start-reverse">
          <path d="M0 0L12 5L0 10z" fill="navy"/></marker>
        <path d="M20 50C30 10 70 10 80 50" fill="none" stroke="gray" stroke-width="2"
              marker-start="url(#a)" marker-end="url(#a)"/>)~"},
};

INSTANTIATE_TEST_SUITE_P(Effects, PaintedLikeRsvg, ::testing::ValuesIn(kFixtures),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Each blend mode (MODE below) on a shape (fill and stroke blended as one), on a group, on a
// <use> and on masked art, over a backdrop of two colours; and inside groups that
// blend only within themselves (isolated, masked, translucent), where what lies outside them is
// not blended with.
const char* const kBlendedArt = R"~(<defs><rect id="u" width="18" height="18" fill="#e8d030"/>
      <mask id="m"><rect width="100" height="100" fill="#e0e0e0"/></mask></defs>
    <rect width="100" height="100" fill="#2a7fd4"/>
    <rect y="50" width="100" height="50" fill="#f0a419"/>
    <circle cx="25" cy="45" r="18" fill="#d43d2a" stroke="#3ad46a" stroke-width="6"
            stroke-opacity=".7" style="mix-blend-mode:MODE"/>
    <g style="mix-blend-mode:MODE"><rect x="55" y="10" width="25" height="35" fill="#9b59b6"/>
      <rect x="65" y="20" width="25" height="35" fill="#e67e22" fill-opacity=".6"/></g>
    <use href="#u" x="5" y="72" style="mix-blend-mode:MODE"/>
    <rect x="4" y="4" width="20" height="18" fill="#e04080" mask="url(#m)"
          style="mix-blend-mode:MODE"/>
    <g mask="url(#m)"><rect x="28" y="4" width="16" height="18" fill="#dddddd"/>
      <circle cx="45" cy="13" r="7" fill="#16a085" style="mix-blend-mode:MODE"/></g>
    <g style="isolation:isolate"><rect x="45" y="58" width="20" height="34" fill="#dddddd"/>
      <circle cx="65" cy="75" r="15" fill="#16a085" style="mix-blend-mode:MODE"/></g>
    <g opacity=".8"><rect x="84" y="58" width="12" height="34" fill="#5533aa"/>
      <circle cx="84" cy="75" r="10" fill="#c0c0c0" style="mix-blend-mode:MODE"/></g>)~";

std::vector<Fixture> blendFixtures() {
    const char* modes[] = {"multiply",    "screen",     "overlay",    "darken",     "lighten",
                           "color-dodge", "color-burn", "hard-light", "soft-light", "difference",
                           "exclusion",   "hue",        "saturation", "color",      "luminosity"};
    std::vector<Fixture> fixtures;
    for (const char* mode : modes) {
        std::string body = kBlendedArt;
        for (auto at = body.find("MODE"); at != std::string::npos; at = body.find("MODE", at))
            body.replace(at, 4, mode);
        fixtures.push_back({mode, body});
    }
    return fixtures;
}

INSTANTIATE_TEST_SUITE_P(BlendModes, PaintedLikeRsvg, ::testing::ValuesIn(blendFixtures()),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Art at an opacity blends as if its alpha were that much less: the backdrop and the blended
// colour mixed in those shares. Worked out by hand for yellow #e8d030 at 60 % over orange
// #f0a419 (rsvg-convert paints the hue, saturation, color and luminosity modes at an opacity
// with colours that are no mix of the two).
TEST(BlendPainting, TranslucentArtBlendsAtItsOpacity) {
    const struct {
        const char* mode;
        QColor expected;
    } cases[] = {
        {"multiply", QColor(227, 146, 13)},
        {"hue", QColor(223, 176, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto document =
            testing::load(page(std::string(R"~(<rect width="100" height="100" fill="#f0a419"/>
                <rect x="20" y="20" width="60" height="60" fill="#e8d030" opacity=".6"
                      style="mix-blend-mode:)~") +
                               c.mode + R"~("/>)~"));
        ASSERT_TRUE(document);
        const QColor painted = testing::paintPage(*document, kSize, kSize).pixelColor(50, 50);
        EXPECT_NEAR(painted.red(), c.expected.red(), 3);
        EXPECT_NEAR(painted.green(), c.expected.green(), 3);
        EXPECT_NEAR(painted.blue(), c.expected.blue(), 3);
    }
}

// Text painted apart covers what the host's font paints, not only the bounds its art
// estimates: over the white page, multiply and isolation leave it as it paints plainly.
TEST(BlendPainting, TextPaintedApartIsPaintedWhole) {
    const std::string text =
        R"~(<text x="5" y="60" font-size="25" fill="#c03" STYLE>Blend</text>)~";
    auto painted = [&](const std::string& style) {
        std::string body = text;
        body.replace(body.find("STYLE"), 5, style);
        const auto document = testing::load(page(body));
        return document ? testing::paintPage(*document, kSize, kSize) : QImage();
    };
    testing::ensureGuiApplication();
    const QImage plain = painted("");
    ASSERT_FALSE(plain.isNull());
    for (const char* style :
         {R"~(style="mix-blend-mode:multiply")~", R"~(style="isolation:isolate")~"}) {
        SCOPED_TRACE(style);
        EXPECT_LE(testing::differingShare(painted(style), plain, 24), 0.002);
    }
}

// rsvg-convert leaves clips on a clip path and on its members out; SVG asks for them.
TEST(ClipPainting, AClipOnAClipPathOrItsMemberCutsItToo) {
    const auto document = testing::load(page(R"~(
        <clipPath id="left"><rect x="0" y="0" width="50" height="100"/></clipPath>
        <clipPath id="members"><circle cx="50" cy="50" r="40" clip-path="url(#left)"/>
          <rect x="60" y="40" width="30" height="20"/></clipPath>
        <clipPath id="whole" clip-path="url(#left)"><circle cx="50" cy="50" r="40"/></clipPath>
        <rect width="100" height="45" fill="purple" clip-path="url(#members)"/>
        <rect y="55" width="100" height="45" fill="purple" clip-path="url(#whole)"/>)~"));
    ASSERT_TRUE(document);
    const QImage image = testing::paintPage(*document, kSize, kSize);
    const struct {
        const char* what;
        int x, y;
        bool painted;
    } cases[] = {{"circle's left half", 30, 40, true},   {"circle's right half", 70, 30, false},
                 {"other member", 75, 42, true},         {"outside every member", 5, 5, false},
                 {"left half, whole cut", 30, 60, true}, {"right half, whole cut", 70, 60, false}};
    for (const auto& c : cases)
        EXPECT_EQ(image.pixelColor(c.x, c.y) == QColor(128, 0, 128), c.painted) << c.what;
}

// Clip paths that use themselves, or each the one before, two thousand deep: reading and
// painting nest once a level, so the file opens cut short, and paints.
TEST(ClipPainting, ACycleOrAChainTooDeepIsCutWithAWarningAndStillPaints) {
    std::string chain = R"(<clipPath id="c0"><rect width="100" height="100"/></clipPath>)";
    for (int i = 1; i <= 2000; ++i)
        chain += "<clipPath id=\"c" + std::to_string(i) + "\" clip-path=\"url(#c" +
                 std::to_string(i - 1) + ")\"><rect width=\"100\" height=\"100\"/></clipPath>";
    const struct {
        std::string defs;
        const char* warning;
    } cases[] = {
        {R"~(<clipPath id="c2000"><rect width="100" height="100" clip-path="url(#c2000)"/>
             </clipPath>)~",
         "its own content"},
        {chain, "deep"},
    };
    for (const auto& c : cases) {
        ImportResult result = importSvg(page(
            c.defs + R"~(<rect width="100" height="100" fill="red" clip-path="url(#c2000)"/>)~"));
        ASSERT_TRUE(result.document);
        ASSERT_EQ(result.warnings.size(), 1u) << c.warning;
        EXPECT_NE(result.warnings[0].message.find(c.warning), std::string::npos)
            << result.warnings[0].message;
        const QImage image = testing::paintPage(*result.document, kSize, kSize);
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red)) << c.warning;
    }
}

// Glyphs clip by their outlines; the font is the host's own, so only their reach is checked.
TEST(ClipPainting, TextInAClipPathClipsByItsGlyphs) {
    testing::ensureGuiApplication();
    const auto document = testing::load(page(R"~(
        <clipPath id="c"><text x="10" y="70" font-size="60">HI</text></clipPath>
        <rect width="100" height="100" fill="red" clip-path="url(#c)"/>)~"));
    ASSERT_TRUE(document);
    const QImage image = testing::paintPage(*document, kSize, kSize);
    int inside = 0, outside = 0;
    for (int y = 2; y < kSize - 2; ++y)
        for (int x = 2; x < kSize - 2; ++x)
            if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 60)
                (y > 15 && y < 75 && x > 8 ? inside : outside)++;
    EXPECT_GT(inside, 300) << "the glyphs show the red beneath them";
    EXPECT_EQ(outside, 0) << "nothing shows beside the glyphs";
}

// What cannot be read or shown inside a clip path, mask or marker is named once, however many
// use it; a reference to no such element leaves the art as it is.
TEST(EffectWarnings, NamedOnceFromInsideTheirArtAndForMissingReferences) {
    const struct {
        const char* body;
        const char* feature;
        const char* element;
        const char* words;
    } cases[] = {
        {R"~(<mask id="m"><rect width="9" height="9" transform="rotate(4"/></mask>
             <rect width="5" height="5" mask="url(#m)"/><rect width="6" height="6" mask="url(#m)"/>)~",
         "transform", "rect", "cannot be read"},
        {R"~(<rect width="5" height="5" clip-path="url(#none)"/>)~", "clip-path", "rect",
         "names no <clipPath>"},
        {R"~(<linearGradient id="g"/><rect width="5" height="5" mask="url(#g)"/>)~", "mask", "rect",
         "names no <mask>"},
        {R"~(<path d="M0 0L9 9" marker-end="url(#gone)"/>)~", "marker", "path",
         "names no <marker>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ImportResult result = importSvg(page(c.body));
        ASSERT_TRUE(result.document);
        ASSERT_EQ(result.warnings.size(), 1u);
        EXPECT_EQ(result.warnings[0].feature, c.feature);
        EXPECT_EQ(result.warnings[0].element, c.element);
        EXPECT_NE(result.warnings[0].message.find(c.words), std::string::npos)
            << result.warnings[0].message;
    }
}

} // namespace
} // namespace gw::svg
