// Each SVG element and attribute kind lands in the right place of the model.
#include "svg_test_support.h"

#include <cmath>

namespace gw::svg {
namespace {

using doc::Art;
using doc::ArtPoint;
using doc::ArtType;
using testing::byId;
using testing::drawing;
using testing::load;

// Reduces a path to its anchor positions, so that a whole outline can be compared in one assertion
// with a literal list. Handles and corner flags are dropped, and the comparison is exact, so it
// suits only coordinates that floats hold without rounding. The path must not be null.
std::vector<ArtPoint> anchorPoints(const Art* path) {
    std::vector<ArtPoint> points;
    for (auto& a : path->anchors())
        points.push_back(a.point);
    return points;
}

// Non-fatal on both axes, so one failure shows how far x and y are each off. The text should name
// the table row, since the line reported is the same for every row.
void expectNear(ArtPoint actual, ArtPoint expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// The page is 100 x 100 pt with one user unit a point, so artwork y = 100 - SVG y.
TEST(SvgImport, ShapesBecomeCubicPathsInArtworkCoordinates) {
    struct Case {
        std::string element;
        // Expected positions in artwork points, in drawing order. Under "translate(10 0)
        // scale(2)", SVG (1, 1) is scaled to (2, 2), moved to (12, 2) and flipped to (12, 98). The
        // half-circle arc is split into quarters, which adds the anchor at its top, SVG (50, 0),
        // or (50, 100) here. The circle starts at its rightmost point and goes on to the lowest.
        std::vector<ArtPoint> anchors;
        // Polyline and polygon list the same three points and differ only in this flag. In the
        // path whose last segment returns to 0 0 before Z, the end merges with the start: three
        // anchors are expected, not four.
        bool closed;
    } cases[] = {
        {R"~(<path id="s" d="M 10 10 L 20 10 L 20 30"/>)~", {{10, 90}, {20, 90}, {20, 70}}, false},
        {R"~(<path id="s" d="m 10 10 h 10 v 10 z"/>)~", {{10, 90}, {20, 90}, {20, 80}}, true},
        {R"~(<path id="s" d="M 0 0 L 10 0 L 10 10 L 0 0 Z"/>)~",
         {{0, 100}, {10, 100}, {10, 90}},
         true},
        {R"~(<path id="s" d="M 0 0 C 10 0 20 10 20 20 S 30 40 40 40"/>)~",
         {{0, 100}, {20, 80}, {40, 60}},
         false},
        {R"~(<path id="s" d="M 0 50 A 50 50 0 0 1 100 50"/>)~",
         {{0, 50}, {50, 100}, {100, 50}},
         false},
        {R"~(<rect id="s" x="10" y="20" width="30" height="40"/>)~",
         {{10, 80}, {40, 80}, {40, 40}, {10, 40}},
         true},
        {R"~(<circle id="s" cx="50" cy="50" r="10"/>)~",
         {{60, 50}, {50, 40}, {40, 50}, {50, 60}},
         true},
        {R"~(<ellipse id="s" cx="50" cy="50" rx="20" ry="10"/>)~",
         {{70, 50}, {50, 40}, {30, 50}, {50, 60}},
         true},
        {R"~(<line id="s" x1="1" y1="2" x2="3" y2="4"/>)~", {{1, 98}, {3, 96}}, false},
        {R"~(<polyline id="s" points="0,0 10,0 10,10"/>)~", {{0, 100}, {10, 100}, {10, 90}}, false},
        {R"~(<polygon id="s" points="0 0 10 0 10 10"/>)~", {{0, 100}, {10, 100}, {10, 90}}, true},
        {R"~(<g transform="translate(10 0) scale(2)"><path id="s" d="M 1 1 L 2 1"/></g>)~",
         {{12, 98}, {14, 98}},
         false},
        {R"~(<path id="s" transform="rotate(90 50 50)" d="M 60 50 L 70 50"/>)~",
         {{50, 40}, {50, 30}},
         false},
    };
    for (const Case& c : cases) {
        // Each row gets a document of its own, which is why all of them can use the id "s".
        auto d = load(drawing(c.element));
        ASSERT_TRUE(d);
        Art* path = byId(*d, "s");
        ASSERT_TRUE(path);
        ASSERT_EQ(path->type(), ArtType::Path) << c.element;
        // Fatal, because the loop below indexes the path's anchors by the expected count.
        ASSERT_EQ(path->anchors().size(), c.anchors.size()) << c.element;
        for (std::size_t i = 0; i < c.anchors.size(); ++i)
            expectNear(path->anchors()[i].point, c.anchors[i],
                       c.element + " anchor " + std::to_string(i));
        EXPECT_EQ(path->closed(), c.closed) << c.element;
    }
}

TEST(SvgImport, HandlesOfLinesQuadraticsAndArcs) {
    auto d = load(drawing(R"~(<path id="line" d="M 0 0 L 10 0"/>)~"
                          R"~(<path id="quad" d="M 0 0 Q 30 30 60 0"/>)~"
                          R"~(<circle id="circle" cx="50" cy="50" r="10"/>)~"));
    ASSERT_TRUE(d);
    const auto& line = byId(*d, "line")->anchors();
    EXPECT_EQ(line[0].out, line[0].point); // straight: retracted handles
    EXPECT_EQ(line[1].in, line[1].point);
    EXPECT_TRUE(line[0].corner && line[1].corner);

    const auto& quad = byId(*d, "quad")->anchors();
    // A quadratic's control point becomes two cubic handles, each two thirds of the way from its
    // end to the control. From (0, 0) towards (30, 30) that is (20, 20), and from (60, 0) it is
    // (40, 20); the flip makes both y values 80.
    expectNear(quad[0].out, {20, 80}, "quadratic raised to a cubic");
    expectNear(quad[1].in, {40, 80}, "quadratic raised to a cubic");

    // Four quarter arcs with tangent handles near the usual length (set so the length is the
    // arc's: see arc_length_test); smooth anchors.
    const auto& circle = byId(*d, "circle")->anchors();
    // The usual cubic handle length for an arc is 4/3 of the tangent of a quarter of its angle,
    // times the radius. For 90 degrees and radius 10 that is about 5.523.
    const float k = 10 * 4.0f / 3.0f * std::tan(float(M_PI) / 8);
    // At the rightmost point the tangent is vertical, so both handles must keep the anchor's x
    // exactly.
    EXPECT_EQ(circle[0].in.x, 60);
    EXPECT_EQ(circle[0].out.x, 60);
    // The outline goes down from here, so the incoming handle lies above the centre line, near y
    // 55.52, and the outgoing one below it, near 44.48. Swapped handles would fail on sign, while
    // the 0.01 tolerance allows for the adjusted length.
    EXPECT_NEAR(circle[0].in.y - 50, k, 0.01);
    EXPECT_NEAR(50 - circle[0].out.y, k, 0.01);
    for (auto& a : circle)
        EXPECT_FALSE(a.corner);
}

TEST(SvgImport, SeveralSubpathsMakeACompoundPath) {
    auto d = load(drawing(
        R"~(<path id="ring" fill-rule="evenodd" d="M 0 0 h 30 v 30 h -30 Z M 10 10 v 10 h 10 v -10 Z"/>)~"));
    ASSERT_TRUE(d);
    Art* ring = byId(*d, "ring");
    ASSERT_EQ(ring->type(), ArtType::CompoundPath);
    ASSERT_EQ(ring->children().size(), 2u);
    // The subpath gives three relative segments after its moveto, and Z supplies the fourth side
    // without adding an anchor.
    EXPECT_EQ(ring->children()[1]->anchors().size(), 4u);
    EXPECT_TRUE(ring->style().evenOdd);
    // The subpaths carry the compound path's full style, the even-odd flag included, rather than
    // defaults.
    EXPECT_TRUE(ring->children()[0]->style() == ring->style());
}

TEST(SvgImport, NamesStatesAndIds) {
    auto d = load(drawing(
        R"~(<g inkscape:groupmode="layer"><g id="g" inkscape:label="Construction" style="display:none">)~"
        R"~(<path id="inner" d="M 0 0 L 1 1"/></g>)~"
        R"~(<path id="locked" sodipodi:insensitive="true" d="M 0 0 L 1 1"/>)~"
        R"~(<path id="invisible" visibility="hidden" d="M 0 0 L 1 1"/>)~"
        R"~(<path id="named" data-name="From another editor" d="M 0 0 L 1 1"/></g>)~"));
    ASSERT_TRUE(d);
    struct Case {
        const char* id;
        // Compared as a whole mask, so a stray extra bit fails as surely as a missing one.
        uint32_t attributes;
        // Taken from a label attribute alone. An element that has only an id keeps an empty name.
        const char* name;
    } cases[] = {
        {"g", doc::attr::Hidden, "Construction"},
        {"inner", 0, ""}, // hidden through its group, not by itself
        {"locked", doc::attr::Locked, ""},
        {"invisible", doc::attr::Hidden, ""},
        {"named", 0, "From another editor"},
    };
    for (const Case& c : cases) {
        Art* art = byId(*d, c.id);
        ASSERT_TRUE(art);
        EXPECT_EQ(art->attributes(), c.attributes) << c.id;
        EXPECT_EQ(art->name(), c.name) << c.id;
    }
}

TEST(SvgImport, LayersFromLayerGroupsOrTopLevelGroups) {
    struct Case {
        std::string body;
        // A title comes from the label, then the id, then "Layer" with a number. The loose path
        // between two marked groups gets a layer of its own, and as the second from the bottom it
        // is "Layer 2".
        std::vector<std::string> titles; // bottom first
        // Both lists run parallel to the titles. In the first row "Back" is locked but visible,
        // and "front" is hidden but still editable, so the two states must not be mixed up.
        std::vector<bool> editable, visible;
    } cases[] = {
        {R"~(<g inkscape:groupmode="layer" inkscape:label="Back" sodipodi:insensitive="true"/>)~"
         R"~(<path d="M 0 0 L 1 1"/>)~"
         R"~(<g id="front" inkscape:groupmode="layer" style="display:none"><g id="plain"/></g>)~",
         {"Back", "Layer 2", "front"},
         {false, true, true},
         {true, true, false}},
        // No layer marks: each top-level group is a layer, loose art gathers in its own.
        {R"~(<path d="M 0 0 L 1 1"/><circle r="1"/><g id="a"/><g inkscape:label="B"/>)~",
         {"Layer 1", "a", "B"},
         {true, true, true},
         {true, true, true}},
        {"", {"Layer 1"}, {true}, {true}},
    };
    for (const Case& c : cases) {
        auto d = load(drawing(c.body));
        ASSERT_TRUE(d);
        std::vector<std::string> titles;
        std::vector<bool> editable, visible;
        for (auto& layer : d->layers()) {
            titles.push_back(layer->title());
            editable.push_back(layer->editable());
            visible.push_back(layer->visible());
        }
        EXPECT_EQ(titles, c.titles) << c.body;
        EXPECT_EQ(editable, c.editable) << c.body;
        EXPECT_EQ(visible, c.visible) << c.body;
    }
    // The documents made in the loop are gone by now, so the first drawing is loaded again to look
    // at its structure.
    auto d = load(drawing(cases[0].body));
    EXPECT_EQ(byId(*d, "plain")->parent(), d->layers()[2]->group()); // inside a layer: a group
    // A marked group is itself the layer's group, not a child wrapped inside it, so its id still
    // finds it.
    EXPECT_EQ(byId(*d, "front"), d->layers()[2]->group());
}

TEST(SvgImport, PageSizeAndUnitsBecomePoints) {
    struct Case {
        std::string root;
        float pageWidth, pageHeight;
        // The path runs along SVG y = 0, so y is the page height in each row. For x: 10 of 100
        // units across 100 mm is 28.35 pt; 10 pixels at 96 to the inch are 7.5 pt; a viewBox
        // starting at x 10 moves the end to 0. In the last row the scale is the smaller of 2 and
        // 1, and the 100 pt left over puts 50 on each side, giving 50 + 10 = 60.
        ArtPoint end; // of M 0 0 L 10 0
    } cases[] = {
        {R"~(width="100mm" height="50mm" viewBox="0 0 100 50")~",
         283.46457f,
         141.73228f,
         {28.346457f, 141.73228f}},
        {R"~(width="200" height="100")~",
         150,
         75,
         {7.5f, 75}}, // no viewBox: a user unit is a pixel
        {R"~(width="2in" height="1in" viewBox="0 0 20 10")~", 144, 72, {72, 72}},
        {R"~(viewBox="10 0 100 100")~", 75, 75, {0, 75}},
        // Proportions kept: the narrower box is centred.
        {R"~(width="200pt" height="100pt" viewBox="0 0 100 100")~", 200, 100, {60, 100}},
    };
    for (const Case& c : cases) {
        auto d = load(R"~(<svg xmlns="http://www.w3.org/2000/svg" )~" + c.root +
                      R"~(><path id="p" d="M 0 0 L 10 0"/></svg>)~");
        ASSERT_TRUE(d);
        EXPECT_NEAR(d->documentRect().right, c.pageWidth, 1e-3) << c.root;
        EXPECT_NEAR(d->documentRect().top, c.pageHeight, 1e-3) << c.root;
        expectNear(byId(*d, "p")->anchors()[1].point, c.end, c.root);
    }
}

TEST(SvgImport, PaintInheritsAndScalesWithTheUnits) {
    auto d = load(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 100">)~"
        R"~(<style>.thin { stroke-width: 0.5 } rect { stroke: blue }</style>)~"
        R"~(<g fill="#f00" stroke="rgb(0, 128, 255)" stroke-width="2" color="green">)~"
        R"~(<path id="inherits" d="M 0 0 L 1 1"/>)~"
        R"~(<path id="own" style="fill:none;stroke:currentColor;stroke-dasharray:1 2 3;stroke-linecap:round;stroke-linejoin:bevel;stroke-miterlimit:8" d="M 0 0 L 1 1"/>)~"
        R"~(<path id="classed" class="thin other" d="M 0 0 L 1 1"/>)~"
        R"~(<rect id="typed" width="1" height="1" stroke="black"/>)~"
        R"~(</g></svg>)~");
    ASSERT_TRUE(d);
    // The viewBox spans 100 units over 100 mm, so one user unit is a millimetre, about 2.835 pt.
    // Widths and dashes below are expected in points, hence the factor.
    const double mm = 72 / 25.4;
    const auto& inherits = byId(*d, "inherits")->style();
    EXPECT_TRUE(inherits.fill);
    EXPECT_TRUE(inherits.fillColor == doc::Color::fromRgb(1, 0, 0));
    EXPECT_TRUE(inherits.stroke);
    EXPECT_TRUE(inherits.strokeColor == doc::Color::fromRgb(0, 128 / 255.0f, 1));
    // Set on the group only, so this checks inheritance and scaling together: 2 units become about
    // 5.67 pt.
    EXPECT_NEAR(inherits.strokeWidth, 2 * mm, 1e-4);

    const auto& own = byId(*d, "own")->style();
    EXPECT_FALSE(own.fill);
    // The stroke is currentColor, which resolves through the color property inherited from the
    // group and not through the group's own stroke.
    EXPECT_TRUE(own.strokeColor == doc::Color::fromRgb(0, 128 / 255.0f, 0)); // CSS green
    ASSERT_EQ(own.dash.size(), 6u);                                          // an odd list repeats
    // The list 1 2 3 is stored as 1 2 3 1 2 3, so index 3 is the first length again.
    EXPECT_NEAR(own.dash[3], 1 * mm, 1e-4);
    EXPECT_EQ(own.cap, doc::LineCap::Round);
    EXPECT_EQ(own.join, doc::LineJoin::Bevel);
    // A miter limit is a ratio, not a length, and must stay 8 while the lengths around it are
    // scaled.
    EXPECT_FLOAT_EQ(own.miterLimit, 8);

    // One matching name in the class list is enough, and the rule's 0.5 replaces the 2 inherited
    // from the group.
    EXPECT_NEAR(byId(*d, "classed")->style().strokeWidth, 0.5 * mm, 1e-4);
    // The style sheet's rule is beaten by nothing but the element's own style attribute.
    EXPECT_TRUE(byId(*d, "typed")->style().strokeColor == doc::Color::fromRgb(0, 0, 1));
}

TEST(SvgImport, TextOfAllThreeKinds) {
    auto d = load(drawing(
        R"~(<defs><path id="curve" d="M 0 50 L 100 50"/><rect id="box" x="10" y="10" width="50" height="20"/></defs>)~"
        R"~(<text id="point" x="10" y="20" font-size="20">Hello   <tspan>world</tspan></text>)~"
        R"~(<text id="lines" x="5" y="5" xml:space="preserve"><tspan sodipodi:role="line"> one</tspan><tspan sodipodi:role="line">two</tspan></text>)~"
        R"~(<text id="placed" transform="translate(5 5)"><tspan x="0" y="0">Line </tspan><tspan x="20" y="0">one</tspan>)~"
        R"~(<tspan x="0" y="14.4">Line two</tspan></text>)~"
        R"~(<text id="onpath"><textPath xlink:href="#curve" startOffset="5">On the path</textPath></text>)~"
        R"~(<text id="share"><textPath xlink:href="#curve" startOffset="25%">A quarter in</textPath></text>)~"
        R"~(<text id="area" style="shape-inside:url(#box)">In the box</text>)~"
        R"~(<flowRoot id="flow"><flowRegion><rect x="0" y="0" width="40" height="40"/></flowRegion>)~"
        R"~(<flowPara>First</flowPara><flowPara>Second</flowPara></flowRoot>)~"));
    ASSERT_TRUE(d);
    Art* point = byId(*d, "point");
    ASSERT_EQ(point->type(), ArtType::TextFrame);
    EXPECT_EQ(point->text().kind, doc::TextKind::Point);
    // The run of three spaces collapses to one, and the tspan's text joins the same line.
    EXPECT_EQ(point->text().contents, "Hello world");
    // The text origin is flipped like any other point: SVG (10, 20) becomes (10, 80). The matrix
    // must be a pure translation, with the font size kept apart from it.
    EXPECT_TRUE(point->text().matrix == doc::Matrix::translation(10, 80));
    EXPECT_FLOAT_EQ(d->fontSize(point), 20);
    EXPECT_EQ(point->framePath(), nullptr);

    // With xml:space="preserve" the leading space survives. Lines are separated by a carriage
    // return, not a newline.
    EXPECT_EQ(byId(*d, "lines")->text().contents, " one\rtwo");
    // Another editor's lines: tspans on new baselines; a tspan on the same baseline stays in line.
    EXPECT_EQ(byId(*d, "placed")->text().contents, "Line one\rLine two");
    EXPECT_FLOAT_EQ(d->fontSize(byId(*d, "lines")), 16); // the CSS default size, in points here

    Art* onPath = byId(*d, "onpath");
    EXPECT_EQ(onPath->text().kind, doc::TextKind::OnPath);
    EXPECT_EQ(onPath->text().contents, "On the path");
    EXPECT_FLOAT_EQ(onPath->text().pathOffset, 5);
    EXPECT_FLOAT_EQ(byId(*d, "share")->text().pathOffset, 25); // a share of the 100 pt path
    ASSERT_NE(onPath->framePath(), nullptr);
    // The frame comes from a path inside defs, which is not drawn itself, and it is converted to
    // artwork coordinates as drawn paths are.
    EXPECT_EQ(anchorPoints(onPath->framePath()), (std::vector<ArtPoint>{{0, 50}, {100, 50}}));
    // The frame does not take over the id "curve" from the path it was made from.
    EXPECT_TRUE(onPath->framePath()->svgId().empty());

    Art* area = byId(*d, "area");
    EXPECT_EQ(area->text().kind, doc::TextKind::Area);
    EXPECT_EQ(anchorPoints(area->framePath()),
              (std::vector<ArtPoint>{{10, 90}, {60, 90}, {60, 70}, {10, 70}}));

    Art* flow = byId(*d, "flow");
    EXPECT_EQ(flow->text().kind, doc::TextKind::Area);
    // Each flowPara becomes a line, with the same separator as other text.
    EXPECT_EQ(flow->text().contents, "First\rSecond");
    EXPECT_EQ(flow->framePath()->anchors().size(), 4u);
}

TEST(SvgImport, UseBecomesPluginArtShowingACopy) {
    auto d = load(drawing(
        R"~(<g id="pair" inkscape:label="Pair"><path id="a" d="M 0 0 L 10 0"/><path id="b" d="M 0 5 L 10 5"/></g>)~"
        R"~(<use id="u" xlink:href="#pair" x="20" y="10" transform="translate(0 5)" fill="red"/>)~"
        R"~(<use id="single" href="#a" x="1"/>)~"));
    ASSERT_TRUE(d);
    Art* use = byId(*d, "u");
    ASSERT_EQ(use->type(), ArtType::PluginArt);
    // The source is kept as the bare id, without the leading #.
    EXPECT_EQ(use->pluginSource(), "pair");
    Art* result = use->resultGroup();
    ASSERT_EQ(result->children().size(), 1u);
    const Art* copy = result->children()[0].get();
    EXPECT_EQ(copy->type(), ArtType::Group);
    EXPECT_EQ(copy->name(), "Pair");
    EXPECT_TRUE(copy->svgId().empty()); // the id stays with the original
    ASSERT_EQ(copy->children().size(), 2u);
    // The offset is x, y and the transform added up: (20, 10) and (0, 5) give (20, 15). Path "a"
    // from (0, 0) to (10, 0) therefore lands at artwork y 85, from x 20 to 30.
    EXPECT_EQ(anchorPoints(copy->children()[0].get()), (std::vector<ArtPoint>{{20, 85}, {30, 85}}));
    EXPECT_EQ(byId(*d, "a")->anchors()[0].point, (ArtPoint{0, 100})); // the original stays put

    Art* single = byId(*d, "single");
    // A plain href works like xlink:href, and it may point at an element inside a group. The
    // copied path sits directly in the result group, with no group around it.
    ASSERT_EQ(single->resultGroup()->children().size(), 1u);
    EXPECT_EQ(single->resultGroup()->children()[0]->type(), ArtType::Path);
    // Matching does not reach into result groups; the live-node set does.
    const doc::MatchSpec paths{2, 0, 0};
    // The document holds five paths: two originals, two copies under "u" and one under "single".
    // Only the originals are matched.
    EXPECT_EQ(d->matchArt({&paths, 1}).size(), 2u);
    EXPECT_TRUE(d->contains(single->resultGroup()->children()[0].get()));
}

} // namespace
} // namespace gw::svg

namespace gw::svg {
namespace {

// Gradients are shown in the mean of their stop colours, found along the href chain; a
// fallback colour the file gives wins.
TEST(SvgImport, GradientsShowTheMeanOfTheirColours) {
    auto d = testing::load(testing::drawing(
        R"~(<defs><linearGradient id="stops"><stop offset="0" stop-color="#ff0000"/>)~"
        R"~(<stop offset="1" style="stop-color:#0000ff"/></linearGradient>)~"
        R"~(<radialGradient id="chained" xlink:href="#stops"/></defs>)~"
        R"~(<path id="a" d="M0 0 L1 1" fill="url(#chained)"/>)~"
        R"~(<path id="b" d="M0 0 L1 1" fill="url(#stops) #00ff00"/>)~"));
    ASSERT_TRUE(d);
    // The gradient "chained" has no stops, so they come from "stops". Red and blue average to
    // (0.5, 0, 0.5), with one stop colour read from an attribute and the other from a style.
    EXPECT_EQ(testing::byId(*d, "a")->style().fillColor, doc::Color::fromRgb(0.5f, 0, 0.5f));
    // The gradient exists here and could be averaged, yet the green written after the reference is
    // used.
    EXPECT_EQ(testing::byId(*d, "b")->style().fillColor, doc::Color::fromRgb(0, 1, 0));
}

} // namespace
} // namespace gw::svg
