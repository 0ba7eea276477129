/*
 * Checks area, length, centroid, bounds and gap measurements of paths, compound paths and groups
 * against values known by other means. Outline builders produce anchor lists, the fixture turns
 * them into art in a blank document, and the measuring calls then read that art back. Expected
 * values come from plain arithmetic, a closed-form area for cubics, the shoelace formula or dense
 * sampling. The document stores float points, so tolerances are tight where the coordinates are
 * exact in float and looser where they were rounded. Most tests walk a table of named cases, and
 * the name is printed on failure.
 */
#include "host/geometry/measure.h"
#include "host/geometry/path_geometry.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace gw::geometry {
namespace {

using fixture::addPath;
using fixture::anchor;
using fixture::layerGroup;

// The handle length that makes four cubics the usual circle.
constexpr double kKappa = 0.5522847498307936;

// Four cubics round an ellipse, counter-clockwise with y up unless `clockwise`.
std::vector<doc::Anchor> ellipse(float cx, float cy, float rx, float ry, bool clockwise = false) {
    // Handles are offsets from their anchor, scaled for each axis. The walk starts at the
    // rightmost point and its first handle leads up, which makes the outline counter-clockwise.
    float const kx = float(kKappa * rx), ky = float(kKappa * ry);
    std::vector<doc::Anchor> anchors = {
        anchor(cx + rx, cy, 0, -ky, 0, ky), anchor(cx, cy + ry, kx, 0, -kx, 0),
        anchor(cx - rx, cy, 0, ky, 0, -ky), anchor(cx, cy - ry, -kx, 0, kx, 0)};
    // Reversing the order alone would leave each handle on the wrong side of its anchor, so in and
    // out are swapped too and the curve keeps its shape.
    if (clockwise) {
        std::reverse(anchors.begin(), anchors.end());
        for (doc::Anchor& a : anchors)
            std::swap(a.in, a.out);
    }
    return anchors;
}

// Joins the corners with straight sides, in the order given. That order sets the direction of the
// outline, and corners may repeat or make sides cross.
std::vector<doc::Anchor> polygon(std::vector<Geom::Point> const& corners) {
    std::vector<doc::Anchor> anchors;
    for (Geom::Point p : corners)
        anchors.push_back(anchor(float(p.x()), float(p.y())));
    return anchors;
}

// Counter-clockwise with y up, so two rectangles from here wind the same way and their overlap has
// winding number 2.
std::vector<doc::Anchor> rectangle(float left, float bottom, float right, float top) {
    return polygon({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

// Does for any outline what `clockwise` does for an ellipse. It works on its own copy, so the
// caller's anchors keep their direction.
std::vector<doc::Anchor> reversed(std::vector<doc::Anchor> anchors) {
    std::reverse(anchors.begin(), anchors.end());
    for (doc::Anchor& a : anchors)
        std::swap(a.in, a.out);
    return anchors;
}

// Green's theorem for one cubic in closed form: its signed area against the origin.
double cubicSignedArea(Cubic const& p) {
    // The weights can be checked on a straight side from a to b with its handles on its ends: the
    // terms give 0 + 3 + 1 + 3 + 3 + 0 = 10 times cross(a, b), and 10/20 leaves half the cross
    // product, the triangle with the origin.
    auto cross = [&](int i, int j) { return Geom::cross(p[i], p[j]); };
    return (6 * cross(0, 1) + 3 * cross(0, 2) + cross(0, 3) + 3 * cross(1, 2) + 3 * cross(1, 3) +
            6 * cross(2, 3)) /
           20;
}

// The parts that depend on the origin cancel only when the outline closes. The result is signed
// and knows no fill rule, so it matches a painted area only for a counter-clockwise outline that
// does not cross itself.
double closedFormArea(doc::Art const& path) {
    double area = 0;
    for (std::size_t i = 0; i < path.segmentCount(); ++i)
        area += cubicSignedArea(segmentCubic(path, i));
    return area;
}

// GoogleTest builds a new fixture for each test, so art added by one test is not there in the
// next. Within a test the art piles up in one document, but each measurement names the objects it
// covers.
class MeasureFixture : public ::testing::Test {
  protected:
    // The fill rule is written even when it is non-zero, so a case does not depend on the
    // document's default style.
    doc::Art* path(std::vector<doc::Anchor> anchors, bool closed = true, bool evenOdd = false) {
        doc::Art* art = addPath(*document, layerGroup(*document), std::move(anchors), closed);
        setEvenOdd(art, evenOdd);
        return art;
    }

    // The fill rule goes on the compound itself, since the outlines have to be filled together for
    // one to cut a hole in another. Each outline is added closed.
    doc::Art* compound(std::vector<std::vector<doc::Anchor>> const& outlines, bool evenOdd) {
        doc::Art* owner = document->createArt(doc::ArtType::CompoundPath,
                                              doc::Placement::InsideOnTop, layerGroup(*document));
        for (auto const& anchors : outlines)
            addPath(*document, owner, anchors, true);
        setEvenOdd(owner, evenOdd);
        return owner;
    }

    // Starts from the art's present style so that only the fill rule changes.
    void setEvenOdd(doc::Art* art, bool evenOdd) {
        doc::PathStyle style = art->style();
        style.evenOdd = evenOdd;
        document->setStyle(art, style);
    }

    std::unique_ptr<doc::Document> document = doc::Document::createBlank(1000, 1000);
};

TEST_F(MeasureFixture, AreaFollowsTheFillRule) {
    // The closed form for a unit circle of four cubics. With k for the handle length, a quarter
    // from (1, 0) to (0, 1) sums to 10 + 12k - 3k², divided by 20; four quarters make the divisor
    // 5. The value is about 3.14247.
    double const circleFactor = (10 + 12 * kKappa - 3 * kKappa * kKappa) / 5; // ≈ π
    // Pentagram of outer radius 100: its points alone, and with the inner pentagon.
    double const inner = 100 * std::cos(0.4 * std::numbers::pi) / std::cos(0.2 * std::numbers::pi);
    // Ten triangles from the centre, each between an outer and an inner corner 36 degrees apart.
    // The inner radius is about 38.2, which gives about 11226.
    double const star = 10 * 0.5 * 100 * inner * std::sin(0.2 * std::numbers::pi);
    // Five triangles of 72 degrees at the inner radius, about 3469. The outline winds twice round
    // this pentagon, so non-zero paints it and even-odd leaves it out.
    double const pentagon = 2.5 * inner * inner * std::sin(0.4 * std::numbers::pi);
    std::vector<Geom::Point> pentagram;
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees go to every second point of the star, which is what makes the sides
        // cross.
        double const angle = std::numbers::pi / 2 + k * 0.8 * std::numbers::pi;
        pentagram.push_back({500 + 100 * std::cos(angle), 500 + 100 * std::sin(angle)});
    }
    // The tolerance belongs to the case: whole-number corners are exact in float, while curve
    // handles and the pentagram's corners are rounded when stored and so differ a little from the
    // double formula.
    struct Case {
        const char* what;
        doc::Art* art;
        double area;
        double tolerance;
    };
    // The order matters, because the checks after the loop pick the circle as entry 2 and the open
    // path as entry 13. The rings expect 100² - 50² = 7500 times the circle factor. In the figure
    // eight the two triangles of 2500 wind opposite ways, so a plain signed sum would give 0
    // instead of 5000.
    Case const cases[] = {
        {"rectangle", path(rectangle(10, 20, 110, 70)), 5000, 1e-9},
        {"clockwise rectangle", path(polygon({{10, 20}, {10, 70}, {110, 70}, {110, 20}})), 5000,
         1e-9},
        {"circle", path(ellipse(300, 300, 100, 100)), circleFactor * 1e4, 1e-2},
        {"ellipse", path(ellipse(300, 300, 100, 40)), circleFactor * 4e3, 1e-2},
        {"ring, even-odd", compound({ellipse(0, 0, 100, 100), ellipse(0, 0, 50, 50)}, true),
         circleFactor * 7500, 1e-2},
        {"ring, non-zero, hole drawn backwards",
         compound({ellipse(0, 0, 100, 100), ellipse(0, 0, 50, 50, true)}, false),
         circleFactor * 7500, 1e-2},
        {"ring, non-zero, hole drawn the same way",
         compound({ellipse(0, 0, 100, 100), ellipse(0, 0, 50, 50)}, false), circleFactor * 1e4,
         1e-2},
        {"figure eight, non-zero", path(polygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}})), 5000,
         1e-6},
        {"figure eight, even-odd",
         path(polygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}}), true, true), 5000, 1e-6},
        {"pentagram, non-zero", path(polygon(pentagram)), star, 1e-2},
        {"pentagram, even-odd", path(polygon(pentagram), true, true), star - pentagon, 1e-2},
        {"square drawn twice, non-zero",
         compound({rectangle(0, 0, 100, 100), rectangle(0, 0, 100, 100)}, false), 1e4, 1e-6},
        {"square drawn twice, even-odd",
         compound({rectangle(0, 0, 100, 100), rectangle(0, 0, 100, 100)}, true), 0, 1e-6},
        {"open path", path(rectangle(0, 0, 100, 100), false), 0, 0},
    };
    for (Case const& c : cases) {
        ArtMeasure const m = measureArt(*c.art);
        EXPECT_NEAR(m.area, c.area, c.tolerance) << c.what;
    }
    // The four-cubic circle is not quite round: exact to its own closed form, near πr².
    doc::Art const* circle = cases[2].art;
    // The closed form reads the stored float points, so rounding of the handles affects both sides
    // alike and the tolerance can be far below the table's 1e-2.
    EXPECT_NEAR(measureArt(*circle).area, closedFormArea(*circle), 1e-8);
    // The four-cubic circle is too large by about 2.8e-4 of its area, just inside this limit.
    EXPECT_NEAR(measureArt(*circle).area / (std::numbers::pi * 1e4), 1, 3e-4);
    // A zero area does not by itself mark an open path: the square drawn twice with even-odd also
    // measures 0.
    EXPECT_FALSE(measureArt(*cases[13].art).hasArea);
}

// Outlines that partly lie on each other cross nowhere: the fill still changes only where the
// painter shows an edge.
TEST_F(MeasureFixture, OutlinesSharingSidesCountAsPainted) {
    struct Case {
        const char* what;
        std::vector<std::vector<doc::Anchor>> outlines;
        double nonZero, evenOdd;
    };
    // The 40 by 40 holes take 1600 from 10000. A hole drawn the same way has winding number 2, so
    // only even-odd cuts it out. The overlapping rectangles are 5000 each and share 2500: non-zero
    // counts the union, 7500, and even-odd drops the shared part, 5000. The slit encloses nothing,
    // so neither rule changes the square.
    Case const cases[] = {
        {"hole sharing part of the outer's left side",
         {rectangle(0, 0, 100, 100), reversed(rectangle(0, 20, 40, 60))},
         8400,
         8400},
        {"hole on the outer's left side, drawn the same way",
         {rectangle(0, 0, 100, 100), rectangle(0, 20, 40, 60)},
         1e4,
         8400},
        {"hole in a corner, sharing parts of two sides",
         {rectangle(0, 0, 100, 100), reversed(rectangle(60, 60, 100, 100))},
         8400,
         8400},
        {"two squares sharing an edge",
         {rectangle(0, 0, 100, 100), rectangle(100, 0, 200, 100)},
         2e4,
         2e4},
        {"two squares sharing half an edge, opposite ways",
         {rectangle(0, 0, 100, 100), reversed(rectangle(100, 50, 200, 150))},
         2e4,
         2e4},
        {"overlapping rectangles on one base line",
         {rectangle(0, 0, 100, 50), rectangle(50, 0, 150, 50)},
         7500,
         5000},
        {"half of the square drawn again",
         {rectangle(0, 0, 100, 100), rectangle(0, 0, 50, 100)},
         1e4,
         5000},
        {"a slit going in and back out",
         {polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}, {50, 50}, {0, 50}})},
         1e4,
         1e4},
    };
    for (Case const& c : cases) {
        for (bool const evenOdd : {false, true}) {
            ArtMeasure const m = measureArt(*compound(c.outlines, evenOdd));
            EXPECT_NEAR(m.area, evenOdd ? c.evenOdd : c.nonZero, 1e-6)
                << c.what << (evenOdd ? ", even-odd" : ", non-zero");
        }
    }
    // A quarter of the circle cut out along its own arc: the shared arc is a whole curve.
    std::vector<doc::Anchor> const circle = ellipse(0, 0, 100, 100);
    // The sector keeps the first arc's own anchors and facing handles, so its curved side equals
    // the circle's first cubic exactly.
    std::vector<doc::Anchor> quarter = {circle[0], circle[1], anchor(0, 0)};
    // This handle belonged to the circle's last arc and the next one to its second. Pulling them
    // back onto their anchors makes the two sides to the centre straight.
    quarter[0].in = quarter[0].point;
    quarter[1].out = quarter[1].point;
    double const circleArea = closedFormArea(*path(circle));
    EXPECT_NEAR(measureArt(*compound({circle, quarter}, true)).area, 0.75 * circleArea, 1e-6);
    // A hole along the middle half of the first arc, closed by its chord: the arc is shared in
    // part. The document keeps float points, so the shared stretches agree to about 1e-5.
    Cubic const arc = segmentCubic(*path(circle), 0);
    // The first split keeps 0 to 0.75 of the arc. A third of that is 0.25, so the second split
    // leaves the stretch from 0.25 to 0.75.
    Cubic const middle = splitBezier(splitBezier(arc, 0.75).first, 1.0 / 3).second;
    auto const at = [](Geom::Point p) { return doc::ArtPoint{float(p.x()), float(p.y())}; };
    // The outer handles sit on their anchors, so the closing side from the second anchor back to
    // the first is the straight chord.
    std::vector<doc::Anchor> const segment = {{at(middle[0]), at(middle[0]), at(middle[1]), false},
                                              {at(middle[3]), at(middle[2]), at(middle[3]), false}};
    double const segmentArea = closedFormArea(*path(segment));
    EXPECT_NEAR(measureArt(*compound({circle, segment}, true)).area, circleArea - segmentArea,
                1e-3);
    // The segment runs the same way as the circle, so its winding number is 2 and non-zero still
    // paints the whole circle.
    EXPECT_NEAR(measureArt(*compound({circle, segment}, false)).area, circleArea, 1e-3);
}

TEST_F(MeasureFixture, PerimeterCentroidAndBounds) {
    struct Case {
        const char* what;
        doc::Art* art;
        // Zero means the length is not checked, as for the ellipse, whose perimeter has no simple
        // exact value to compare with.
        double length;
        Geom::Point centroid;
        Geom::Point low, high; // bounds
    };
    // The holed square has both outlines in its length, 400 + 120 = 520. Its centroid is the full
    // square's moment less the hole's, over the remaining area: (500000 - 31500) / 9100, about
    // 51.48, pushed away from the hole centred on 35.
    Case const cases[] = {
        {"rectangle", path(rectangle(10, 20, 110, 70)), 300, {60, 45}, {10, 20}, {110, 70}},
        {"square with a square hole",
         compound({rectangle(0, 0, 100, 100), rectangle(20, 20, 50, 50)}, true),
         520,
         {(1e4 * 50 - 900 * 35) / 9100, (1e4 * 50 - 900 * 35) / 9100},
         {0, 0},
         {100, 100}},
        {"ellipse", path(ellipse(300, 200, 100, 40)), 0, {300, 200}, {200, 160}, {400, 240}},
    };
    for (Case const& c : cases) {
        ArtMeasure const m = measureArt(*c.art);
        if (c.length > 0) {
            EXPECT_NEAR(m.length, c.length, 1e-6) << c.what;
        }
        // The centroid is optional and is dereferenced next, so a missing one has to end the test
        // here.
        ASSERT_TRUE(m.centroid) << c.what;
        // The document keeps float points: an ellipse's handles are not quite symmetric.
        EXPECT_NEAR(m.centroid->x(), c.centroid.x(), 1e-5) << c.what;
        EXPECT_NEAR(m.centroid->y(), c.centroid.y(), 1e-5) << c.what;
        ASSERT_TRUE(m.bounds) << c.what;
        EXPECT_NEAR(Geom::distance(m.bounds->min(), c.low), 0, 1e-4) << c.what;
        EXPECT_NEAR(Geom::distance(m.bounds->max(), c.high), 0, 1e-4) << c.what;
    }
    // An open path: its length, no closing side, no area.
    ArtMeasure const open = measureArt(*path(rectangle(0, 0, 30, 40), false));
    // The three drawn sides are 30 + 40 + 30; a closing side would make it 140.
    EXPECT_NEAR(open.length, 100, 1e-9);
    EXPECT_FALSE(open.centroid);
}

TEST_F(MeasureFixture, GroupsAndSelectionsTotalTheirObjects) {
    doc::Art* group = document->createArt(doc::ArtType::Group, doc::Placement::InsideOnTop,
                                          layerGroup(*document));
    addPath(*document, group, rectangle(0, 0, 100, 100), true);
    addPath(*document, group, rectangle(200, 0, 250, 100), true);
    ArtMeasure const m = measureArt(*group);
    EXPECT_NEAR(m.area, 15000, 1e-9);
    EXPECT_NEAR(m.length, 700, 1e-9);
    EXPECT_EQ(m.pathCount, 2);
    // Each child weighs in by its area: (500000 + 1125000) / 15000, about 108.33. A plain mean of
    // the two centres would be 137.5.
    EXPECT_NEAR(m.centroid->x(), (1e4 * 50 + 5000 * 225) / 15000, 1e-9);
    // Added to the layer and not to the group, so the total of 15100 needs both entries of the
    // list.
    doc::Art* third = path(rectangle(0, 200, 10, 210));
    EXPECT_NEAR(measureAll({group, third}).area, 15100, 1e-9);
}

// Star-shaped polygons are simple, so the shoelace formula gives their area and centroid.
TEST_F(MeasureFixture, RandomPolygonsMatchTheShoelaceFormula) {
    // A fixed seed, so a failing polygon's number leads back to the same polygon on the next run.
    std::mt19937 random(19);
    std::uniform_real_distribution<double> radius(10, 200), unit(0, 1);
    for (int trial = 0; trial < 63; ++trial) {
        // The last few have many sides, so their winding numbers are taken through runs.
        int const n = trial < 60 ? 5 + trial % 18 : 300 * (trial - 59);
        // The first 60 trials have 5 to 22 corners, the last three 300, 600 and 900.
        std::vector<double> angles;
        // Neighbouring corners are at least 0.1 and at most 1.9 sectors apart. Even with five
        // sectors that is under 137 degrees, so the middle stays inside and the outline cannot
        // cross itself.
        for (int i = 0; i < n; ++i)
            // One corner in each of n sectors: the polygon winds once round its middle.
            angles.push_back((i + 0.9 * unit(random)) * 2 * std::numbers::pi / n);
        std::vector<Geom::Point> corners;
        for (double a : angles) {
            double const r = radius(random);
            // Float corners, as the document keeps them.
            corners.push_back({float(400 + r * std::cos(a)), float(400 + r * std::sin(a))});
        }
        // The angles increase, so the area comes out positive and can scale the tolerance and
        // divide the moment below.
        double area = 0;
        Geom::Point moment;
        for (int i = 0; i < n; ++i) {
            Geom::Point const p = corners[i], q = corners[(i + 1) % n];
            double const c = Geom::cross(p, q);
            area += c / 2;
            // The triangle of the origin, p and q has area c / 2 and centroid (p + q) / 3, hence
            // the factor 1/6.
            moment += (p + q) * c / 6;
        }
        // Odd trials use even-odd. With a winding number of 1 throughout the inside, both rules
        // must give the same result.
        ArtMeasure const m = measureArt(*path(polygon(corners), true, trial % 2 == 1));
        EXPECT_NEAR(m.area, area, 1e-6 * area) << "polygon " << trial;
        ASSERT_TRUE(m.centroid) << "polygon " << trial;
        EXPECT_NEAR(Geom::distance(*m.centroid, moment / area), 0, 1e-6) << "polygon " << trial;
    }
}

TEST_F(MeasureFixture, GapBetweenTwoObjects) {
    // A square frame 100 wide, used in both tables: an object in its hole is outside the fill,
    // while one within the frame is inside it.
    doc::Art* ring = compound({rectangle(0, 0, 300, 300), rectangle(100, 100, 200, 200)}, true);
    struct Case {
        const char* what;
        doc::Art* first;
        doc::Art* second;
        double distance;
        Geom::Point onFirst, onSecond;
    };
    // Each pair has a single nearest pair of points, so the points can be checked as well as the
    // distance. In the ring the circle's lowest point, at height 120, faces the hole's lower side
    // at 100, while the other sides are at least 40 away.
    Case const cases[] = {
        {"two circles",
         path(ellipse(0, 0, 50, 50)),
         path(ellipse(200, 0, 50, 50)),
         100,
         {50, 0},
         {150, 0}},
        {"circle and a line",
         path(ellipse(0, 0, 50, 50)),
         path(polygon({{-100, 80}, {100, 80}}), false),
         30,
         {0, 50},
         {0, 80}},
        {"corner to corner",
         path(rectangle(0, 0, 100, 100)),
         path(rectangle(110, 110, 200, 200)),
         std::sqrt(200.0),
         {100, 100},
         {110, 110}},
        {"circle in the ring's hole",
         ring,
         path(ellipse(150, 130, 10, 10)),
         20,
         {150, 100},
         {150, 120}},
    };
    for (Case const& c : cases) {
        std::optional<Gap> const gap = gapBetween(*c.first, *c.second);
        ASSERT_TRUE(gap) << c.what;
        EXPECT_NEAR(gap->distance, c.distance, 1e-6) << c.what;
        // The points get a looser limit than the distance: near a smooth minimum, a small slip
        // along a curve changes the distance only to second order.
        EXPECT_NEAR(Geom::distance(gap->onFirst, c.onFirst), 0, 1e-4) << c.what;
        EXPECT_NEAR(Geom::distance(gap->onSecond, c.onSecond), 0, 1e-4) << c.what;
    }
    struct Touch {
        const char* what;
        doc::Art* first;
        doc::Art* second;
    };
    // Filled objects count as areas here: the small circle's outline is 40 from the sides of the
    // rectangle round it, yet the gap is 0.
    Touch const touching[] = {
        {"sharing a side", path(rectangle(0, 0, 100, 100)), path(rectangle(100, 0, 200, 100))},
        {"overlapping", path(ellipse(0, 0, 50, 50)), path(ellipse(60, 0, 50, 50))},
        {"one inside the other", path(rectangle(0, 0, 100, 100)), path(ellipse(50, 50, 10, 10))},
        {"inside the ring itself", ring, path(rectangle(20, 20, 40, 40))},
        {"sharing part of a side", path(rectangle(0, 0, 100, 100)),
         path(rectangle(100, 20, 200, 80))},
        {"a circle resting on a line", path(ellipse(0, 50, 50, 50)),
         path(polygon({{-100, 0}, {100, 0}}), false)},
        {"two circles touching", path(ellipse(0, 0, 50, 50)), path(ellipse(100, 0, 50, 50))},
    };
    for (Touch const& t : touching) {
        std::optional<Gap> const gap = gapBetween(*t.first, *t.second);
        ASSERT_TRUE(gap) << t.what;
        // Compared exactly: contact has to give a true zero, not a tiny remainder.
        EXPECT_EQ(gap->distance, 0) << t.what;
    }
    // About one centre the two are equally near all the way round (the four-cubic circles are
    // exact at their anchors, a little wider between).
    std::optional<Gap> const concentric =
        gapBetween(*compound({ellipse(0, 0, 100, 100), ellipse(0, 0, 50, 50)}, true),
                   *path(ellipse(0, 0, 40, 40)));
    ASSERT_TRUE(concentric);
    // Only the distance is checked, 50 - 40 at the anchors, because several pairs of points are
    // equally near.
    EXPECT_NEAR(concentric->distance, 10, 1e-6);
}

// Dense sampling: its closest pair is never nearer than the true gap, and the true gap is never
// nearer than that pair less half the widest step on each curve.
struct SampledGap {
    double distance;
    double slack;
};

// `widestStep` is only ever raised, so the caller has to start it at 0. Both ends of each curve
// are sampled, so a joint appears twice and adds a harmless step of length 0.
std::vector<Geom::Point> samplesOf(Geom::Path const& path, int perCurve, double& widestStep) {
    std::vector<Geom::Point> points;
    for (Geom::Curve const& curve : path)
        for (int k = 0; k <= perCurve; ++k) {
            Geom::Point const p = curve.pointAt(double(k) / perCurve);
            if (!points.empty())
                widestStep = std::max(widestStep, Geom::distance(points.back(), p));
            points.push_back(p);
        }
    return points;
}

SampledGap sampledGap(doc::Art const& first, doc::Art const& second, int perCurve) {
    double stepA = 0, stepB = 0;
    std::vector<Geom::Point> const a = samplesOf(pathOutline(first), perCurve, stepA);
    std::vector<Geom::Point> const b = samplesOf(pathOutline(second), perCurve, stepB);
    // Starts at infinity so that the first pair replaces it. The loops compare every sample of one
    // path with every sample of the other.
    double best = std::numeric_limits<double>::infinity();
    for (Geom::Point const p : a)
        for (Geom::Point const q : b)
            best = std::min(best, Geom::distance(p, q));
    // The nearest samples can each be half a step from the true nearest points: steps of 2 and 4
    // give a slack of 3.
    return {best, 0.5 * (stepA + stepB)};
}

// Open paths, so the gap is between the curves alone.
TEST_F(MeasureFixture, GapIsTheGlobalMinimumOverBothCurves) {
    struct Case {
        const char* what;
        doc::Art* first;
        doc::Art* second;
    };
    // Long S-curves, one a hair above the other and tilted by a thousandth: nearly parallel all
    // along, with the minimum somewhere in the middle.
    std::vector<doc::Anchor> const s = {anchor(0, 0, 0, 0, 400, 300),
                                        anchor(1000, 0, -400, -300, 0, 0)};
    std::vector<doc::Anchor> nearlyParallel;
    for (doc::Anchor a : s) {
        for (doc::ArtPoint* p : {&a.point, &a.in, &a.out}) {
            // Both old coordinates are saved first, since the new y needs the x from before the
            // change. The anchor (1000, 0) moves to (1000, 3) and (0, 0) to (0, 2).
            float const x = p->x, y = p->y;
            p->x = x - 0.001f * y;
            p->y = y + 0.001f * x + 2;
        }
        nearlyParallel.push_back(a);
    }
    // In the bowl the anchors are 500 and 400 above the line, and the near miss lies between them,
    // so looking at the ends alone would not find it.
    std::vector<Case> cases = {
        {"nearly parallel S-curves", path(s, false), path(nearlyParallel, false)},
        {"a lopsided bowl nearly touching a line inside both",
         path({anchor(0, 0), anchor(1000, 0)}, false),
         path({anchor(0, 500, 0, 0, 200, -667), anchor(1000, 400, -100, -532.0887f, 0, 0)}, false)},
        {"a loop round a point of another curve",
         path({anchor(0, 100, 0, 0, 600, 150), anchor(300, 100, -600, 150, 0, 0)}, false),
         path({anchor(-50, 200, 0, 0, 150, -60), anchor(400, 190, -100, -70, 0, 0)}, false)},
    };
    std::mt19937 random(1919);
    // The second path is shifted right by less or more than the 300 range of the anchors, so a
    // pair may overlap or stand apart.
    std::uniform_real_distribution<float> coordinate(0, 300), shift(150, 400);
    // Longer paths go through the search's runs of curves before their single curves.
    auto randomCurve = [&](float dx, int anchorCount) {
        std::vector<doc::Anchor> anchors;
        for (int k = 0; k < anchorCount; ++k)
            anchors.push_back(anchor(coordinate(random) + dx, coordinate(random),
                                     coordinate(random) - 150, coordinate(random) - 150,
                                     coordinate(random) - 150, coordinate(random) - 150));
        return path(anchors, false);
    };
    // Every fourth trial has 9 anchors, making 8 curves; the others have 3 anchors and 2 curves.
    for (int trial = 0; trial < 40; ++trial)
        cases.push_back({"random curves", randomCurve(0, trial % 4 == 3 ? 9 : 3),
                         randomCurve(shift(random), trial % 4 == 3 ? 9 : 3)});
    for (Case const& c : cases) {
        // Samples are shared out among the curves, 1000 each for two and 250 each for eight, which
        // keeps about 2000 on each path and the pair loop at roughly four million distances.
        SampledGap const oracle =
            sampledGap(*c.first, *c.second, int(2000 / c.first->segmentCount()));
        std::optional<Gap> const gap = gapBetween(*c.first, *c.second);
        ASSERT_TRUE(gap) << c.what;
        // A sampled pair is a real pair of points, so the true gap cannot be larger. A search that
        // stopped in a local minimum would fail here.
        EXPECT_LE(gap->distance, oracle.distance + 1e-9) << c.what;
        EXPECT_GE(gap->distance, oracle.distance - oracle.slack) << c.what;
        // The points are on the curves (crossings are found to lib2geom's precision), as far
        // apart as said.
        EXPECT_NEAR(Geom::distance(gap->onFirst, gap->onSecond), gap->distance, 1e-9) << c.what;
        // The right distance alone would not show that the points belong to the paths, so each one
        // is projected onto its own outline and must lie within 1e-4 of it.
        for (auto [art, point] : {std::pair{c.first, gap->onFirst}, {c.second, gap->onSecond}}) {
            Geom::Path const outline = pathOutline(*art);
            EXPECT_NEAR(Geom::distance(outline.pointAt(outline.nearestTime(point)), point), 0, 1e-4)
                << c.what;
        }
    }
}

} // namespace
} // namespace gw::geometry
