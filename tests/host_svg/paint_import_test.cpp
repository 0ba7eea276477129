// Gradients and opacity are read whole into the art's appearance, placed in artwork points.
#include "svg_test_support.h"

#include "host/svg/svg_page.h"

#include <functional>

namespace gw::svg {
namespace {

using doc::Appearance;
using doc::Art;
using doc::Gradient;
using testing::byId;
using testing::drawing;
using testing::load;

// Gradient space to artwork, as the painter will use it. The page's user units are points and
// artwork y = 100 - SVG y.
Geom::Point onArtwork(const Gradient& g, double x, double y) {
    return Geom::Point(x, y) * toAffine(g.toArtwork);
}

// Checks where a gradient point lands instead of the matrix entries, so a case can be worked out
// by hand from the drawing.
void expectAt(const Gradient& g, Geom::Point gradientPoint, Geom::Point artwork,
              const std::string& what) {
    const Geom::Point p = onArtwork(g, gradientPoint.x(), gradientPoint.y());
    EXPECT_NEAR(p.x(), artwork.x(), 1e-6) << what;
    EXPECT_NEAR(p.y(), artwork.y(), 1e-6) << what;
}

TEST(PaintImport, GradientsAreReadAlongTheirChainsAndPlacedOnTheArt) {
    // The gradient later draws on two others: its own x2 and transform, then x1, units and spread
    // from user, then the stops from colours. The stops of colours are awkward on purpose, with
    // two alphas on one stop, an offset that goes backwards and one beyond 1. The last two
    // gradients refer to each other.
    const std::string defs = R"~(<defs>
      <linearGradient id="colours"><stop offset="0" stop-color="#ff0000"/>
        <stop offset="50%" stop-color="rgba(0,0,255,0.5)" stop-opacity="0.5"/>
        <stop offset="0.2" stop-color="lime"/><stop offset="7" style="stop-color:#00f"/></linearGradient>
      <linearGradient id="user" xlink:href="#colours" gradientUnits="userSpaceOnUse"
          x1="10" y1="0" x2="90" y2="0" spreadMethod="reflect"/>
      <linearGradient id="later" href="#user" x2="50%" gradientTransform="translate(5 0)"/>
      <radialGradient id="focus" xlink:href="#colours" fx="2" fy="0.5" spreadMethod="repeat"/>
      <radialGradient id="loop1" xlink:href="#loop2"/><radialGradient id="loop2" xlink:href="#loop1"/>
    </defs>)~";
    struct Case {
        std::string element;
        // Returns void because the fatal assertions inside need it. Such an assertion leaves only
        // the check, so the loop goes on to the next case.
        std::function<void(const Appearance&, const Art&)> check;
    } cases[] = {
        {R"~(<rect id="a" x="10" y="20" width="50" height="30" fill="url(#colours)"/>)~",
         [](const Appearance& a, const Art& art) {
             ASSERT_TRUE(a.fillGradient);
             const Gradient& g = *a.fillGradient;
             EXPECT_EQ(g.kind, Gradient::Kind::Linear);
             // The box spans x 10 to 60 and SVG y 20 to 50. With y turned over, its top left
             // corner is at 100 - 20 = 80 and its bottom right at 100 - 50 = 50.
             expectAt(g, {0, 0}, {10, 80}, "box corner");
             expectAt(g, {1, 1}, {60, 50}, "opposite corner");
             // Not set anywhere in the chain, so this is the default of 100 %, which is 1 in
             // bounding box units.
             EXPECT_EQ(g.x2, 1);
             ASSERT_EQ(g.stops.size(), 4u);
             EXPECT_EQ(g.stops[1].offset, 0.5f);
             EXPECT_EQ(g.stops[1].opacity, 0.25f); // colour alpha times stop-opacity
             EXPECT_EQ(g.stops[2].offset, 0.5f);   // never backwards
             EXPECT_EQ(g.stops[3].offset, 1.0f);   // clamped
             EXPECT_TRUE(g.stops[3].color == doc::Color::fromRgb(0, 0, 1));
             // A gradient does not replace the plain fill flag: the style still says that the art
             // is filled, and the appearance says with what.
             EXPECT_TRUE(art.style().fill);
         }},
        {R"~(<g transform="translate(0 10)"><path id="a" d="M0 0H100" stroke="url(#later)" fill="none"/></g>)~",
         [](const Appearance& a, const Art& art) {
             EXPECT_FALSE(a.fillGradient);
             ASSERT_TRUE(a.strokeGradient);
             const Gradient& g = *a.strokeGradient;
             EXPECT_EQ(g.spread, Gradient::Spread::Reflect);
             // Taken from user, as later gives no x1 of its own.
             EXPECT_EQ(g.x1, 10);
             EXPECT_EQ(g.x2, 50); // 50 % of the viewport, the nearer value winning
             EXPECT_EQ(g.stops.size(), 4u);
             // The gradient's transform takes (10, 0) to (15, 0), the group's to (15, 10), and
             // turning y over gives (15, 90). The path is flat, but user space units need no box,
             // so the gradient still applies.
             expectAt(g, {10, 0}, {15, 90}, "user space, transform, then the group's");
             EXPECT_TRUE(art.style().stroke);
         }},
        {R"~(<circle id="a" cx="50" cy="50" r="10" fill="url(#focus)"/>)~",
         [](const Appearance& a, const Art&) {
             ASSERT_TRUE(a.fillGradient);
             const Gradient& g = *a.fillGradient;
             EXPECT_EQ(g.kind, Gradient::Kind::Radial);
             EXPECT_EQ(g.spread, Gradient::Spread::Repeat);
             EXPECT_EQ(g.fx, 2) << "a focus outside makes a cone: it stays where it is";
             EXPECT_EQ(g.fy, 0.5);
         }},
        {R"~(<rect id="a" width="10" height="10" fill="url(#loop1)"/>)~",
         [](const Appearance& a, const Art&) {
             ASSERT_TRUE(a.fillGradient) << "a cycle ends the chain, not the drawing";
             // A gradient without stops is still recorded as a gradient, unlike the cases below,
             // where the gradient is dropped and the style decides.
             EXPECT_TRUE(a.fillGradient->stops.empty());
         }},
        // A line has no height for bounding box units: no paint, as no fallback is given.
        {R"~(<line id="a" x1="0" y1="5" x2="10" y2="5" stroke="url(#colours)"/>)~",
         [](const Appearance& a, const Art& art) {
             EXPECT_FALSE(a.strokeGradient);
             EXPECT_FALSE(art.style().stroke);
         }},
        {R"~(<line id="a" x1="0" y1="5" x2="10" y2="5" stroke="url(#colours) #00ff00"/>)~",
         [](const Appearance& a, const Art& art) {
             EXPECT_FALSE(a.strokeGradient);
             // The colour after the reference takes over once the gradient cannot be used, so the
             // stroke stays on, now as a plain one.
             EXPECT_TRUE(art.style().stroke);
             EXPECT_TRUE(art.style().strokeColor == doc::Color::fromRgb(0, 1, 0));
         }},
        {R"~(<rect id="a" width="10" height="10" fill="url(#nowhere)"/>)~",
         [](const Appearance&, const Art& art) { EXPECT_FALSE(art.style().fill); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto d = load(drawing(defs + c.element));
        const Art* art = byId(*d, "a");
        ASSERT_TRUE(art);
        c.check(art->appearance(), *art);
    }
}

// Group opacity stays with the element that sets it, so a rect inside a group at 0.3 still reads
// 1, while fill- and stroke-opacity are inherited. A colour's alpha multiplies into its own paint
// only: rgba alpha 0.5 with fill-opacity 0.5 gives 0.25. Values out of range are clamped, 2 to 1
// and -1 to 0, and an unreadable opacity leaves the default of 1. With currentColor the alpha
// comes from the color property, and then takes the stroke's 0.5 on top.
TEST(PaintImport, OpacityInheritsAsSvgSaysAndColoursBringTheirAlpha) {
    struct Case {
        std::string element;
        float opacity, fillOpacity, strokeOpacity;
    } cases[] = {
        {R"~(<g fill-opacity="0.5" opacity="0.3"><rect id="a" width="1" height="1"/></g>)~", 1,
         0.5f, 1},
        {R"~(<rect id="a" width="1" height="1" style="opacity:40%;stroke-opacity:2" stroke="red"/>)~",
         0.4f, 1, 1},
        {R"~(<rect id="a" width="1" height="1" fill="rgba(255,0,0,0.5)" fill-opacity="0.5"/>)~", 1,
         0.25f, 1},
        {R"~(<rect id="a" width="1" height="1" fill="#f008" stroke="#00ff0080"/>)~", 1,
         0x88 / 255.0f, 0x80 / 255.0f},
        {R"~(<g fill-opacity="0.2"><rect id="a" width="1" height="1" fill-opacity="inherit"/></g>)~",
         1, 0.2f, 1},
        {R"~(<rect id="a" width="1" height="1" opacity="x" fill-opacity="-1"/>)~", 1, 0, 1},
        {R"~(<g color="rgba(0,0,0,0.5)"><rect id="a" width="1" height="1" fill="currentColor"
            stroke="currentColor" stroke-opacity="0.5"/></g>)~",
         1, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto d = load(drawing(c.element));
        const Appearance& a = byId(*d, "a")->appearance();
        // Compared with a tolerance, as values like 0x88 / 255 and products of alphas are not
        // exact in binary.
        EXPECT_NEAR(a.opacity, c.opacity, 1e-6);
        EXPECT_NEAR(a.fillOpacity, c.fillOpacity, 1e-6);
        EXPECT_NEAR(a.strokeOpacity, c.strokeOpacity, 1e-6);
    }
    // Group and use each keep their own value; neither is multiplied into the other, which would
    // give 0.15. The use also refers to a rect that comes later in the file.
    auto d = load(drawing(R"~(<g id="g" opacity="0.3"><use id="u" href="#r" opacity="0.5"/></g>
                              <rect id="r" width="1" height="1"/>)~"));
    EXPECT_NEAR(byId(*d, "g")->appearance().opacity, 0.3f, 1e-6);
    EXPECT_NEAR(byId(*d, "u")->appearance().opacity, 0.5f, 1e-6);
}

// Painted features are no longer named as unpainted; a paint that names nothing is.
TEST(PaintImport, WarningsNameOnlyWhatIsNotPainted) {
    // The import is called directly here because the warnings are needed as well as the document.
    ImportResult r = importSvg(drawing(R"~(<defs><linearGradient id="g"/>
        <pattern id="p" width="1" height="1"/></defs>
        <rect width="1" height="1" fill="url(#g)" opacity="0.5" fill-opacity="0.5"/>
        <rect width="1" height="1" fill="url(#p)"/>
        <rect width="1" height="1" fill="url(#gone)"/>)~"),
                               "t.svg");
    ASSERT_TRUE(r.document);
    // Equality with this one word also shows that neither gradients nor the opacity properties are
    // named.
    EXPECT_EQ(warnedFeatures(r.warnings), "reference");
}

} // namespace
} // namespace gw::svg
