// The display's pure geometry in-process: line clipping, the free-form chevron, and the move
// of a label to the middle of its line. The host's own math table stands in for the suite.
#include "display/annotations.h"
#include "display/readout_label.h"
#include "host/runtime/core_suites/core_suites.h"
#include "shell/suites.h"

#include "tests/support/module_globals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gw::test::ModuleGlobals;

struct ClipCase {
    const char* what;
    RealPoint p, q;
    int32_t kept;
    RealPoint clippedP, clippedQ;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.what;
}

// The view shows x 0..100, y 0..50 (top 50 above bottom 0).
constexpr RealRect kShown{0, 50, 100, 0};

class ClipLineToViewTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipLineToViewTest, KeepsThePartInsideTheRectangle) {
    const ClipCase& c = GetParam();
    RealPoint p = c.p;
    RealPoint q = c.q;
    ASSERT_EQ(ClipLineToView(&p, &q, &kShown), c.kept) << c.what;
    if (!c.kept) return;
    EXPECT_NEAR(p.x, c.clippedP.x, 1e-4) << c.what;
    EXPECT_NEAR(p.y, c.clippedP.y, 1e-4) << c.what;
    EXPECT_NEAR(q.x, c.clippedQ.x, 1e-4) << c.what;
    EXPECT_NEAR(q.y, c.clippedQ.y, 1e-4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipLineToViewTest,
    testing::Values(
        ClipCase{"inside, untouched", {10, 10}, {90, 40}, 1, {10, 10}, {90, 40}},
        ClipCase{"leaves through the right", {50, 25}, {150, 25}, 1, {50, 25}, {100, 25}},
        ClipCase{"enters from the left", {-50, 10}, {50, 30}, 1, {0, 20}, {50, 30}},
        ClipCase{"crosses top and bottom", {20, 100}, {20, -100}, 1, {20, 50}, {20, 0}},
        ClipCase{"diagonal through two corners", {-10, -5}, {110, 55}, 1, {0, 0}, {100, 50}},
        ClipCase{"both above", {0, 60}, {100, 70}, 0, {}, {}},
        ClipCase{"both left", {-1, 10}, {-5, 40}, 0, {}, {}},
        // No outcode bit in common, yet the line passes beside the top-left corner.
        ClipCase{"misses past a corner", {-20, 40}, {10, 70}, 0, {}, {}},
        ClipCase{"far beyond the view range", {-1e30f, 25}, {1e30f, 25}, 1, {0, 25}, {100, 25}}),
    [](const auto& test) { return std::to_string(test.index); });

// A line through a view corner whose float rounding put the moved end just outside one edge,
// then just outside the other, without end (found by fuzzing the module's messages).
TEST(ClipLineToView, ALineThroughACornerEnds) {
    const RealRect shown{-85.7142868f, 14.2857141f, 485.714294f, -414.285706f};
    RealPoint p{11.8662033f, -175.630692f}, q{7567.22266f, 2852.52588f};
    ClipLineToView(&p, &q, &shown);
    for (const RealPoint& end : {p, q}) {
        EXPECT_GE(end.x, shown.left - 1e-3f);
        EXPECT_LE(end.x, shown.right + 1e-3f);
        EXPECT_GE(end.y, shown.bottom - 1e-3f);
        EXPECT_LE(end.y, shown.top + 1e-3f);
    }
}

// Fixes the module's math suite to the host's own table for one test.
class WithHostMath : public testing::Test {
  protected:
    WithHostMath() { sMath = &gw::core::kRealMathTable; }
    ~WithHostMath() override { sMath = nullptr; }
    ModuleGlobals g;
};

struct ChevronCase {
    const char* what;
    ViewPoint start, end;
};

void PrintTo(const ChevronCase& c, std::ostream* os) {
    *os << c.what;
}

class FreeChevronTest : public testing::TestWithParam<ChevronCase> {
  protected:
    FreeChevronTest() { sMath = &gw::core::kRealMathTable; }
    ~FreeChevronTest() override { sMath = nullptr; }
};

// Whatever the direction, the tip lies 5 pixels past the middle towards the end, and the arms
// 10 pixels behind it, 4 to either side.
TEST_P(FreeChevronTest, PointsFromStartTowardsEnd) {
    const ChevronCase& c = GetParam();
    ViewPoint a = c.start;
    ViewPoint b{};
    ViewPoint cc = c.end;
    DirectionChevron(-1, &a, &b, &cc);
    const double dx = c.end.h - c.start.h;
    const double dy = c.end.v - c.start.v;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    const double midH = c.start.h + dx / 2, midV = c.start.v + dy / 2;
    auto along = [&](ViewPoint p) { return (p.h - midH) * ux + (p.v - midV) * uy; };
    auto across = [&](ViewPoint p) { return (p.h - midH) * -uy + (p.v - midV) * ux; };
    EXPECT_NEAR(along(b), 5, 1) << c.what;
    EXPECT_NEAR(across(b), 0, 1) << c.what;
    EXPECT_NEAR(along(a), -5, 1) << c.what;
    EXPECT_NEAR(along(cc), -5, 1) << c.what;
    EXPECT_NEAR(std::fabs(across(a) - across(cc)), 8, 1.5) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Directions, FreeChevronTest,
                         testing::Values(ChevronCase{"rightwards", {41, 119}, {209, 119}},
                                         ChevronCase{"preview line", {41, 119}, {209, 129}},
                                         ChevronCase{"downwards", {100, 20}, {100, 220}},
                                         ChevronCase{"upwards", {100, 220}, {100, 20}},
                                         ChevronCase{"up and left", {300, 300}, {100, 100}}),
                         [](const auto& test) { return std::to_string(test.index); });

TEST_F(WithHostMath, LevelChevronHasExactPoints) {
    ViewPoint a{100, 50};
    ViewPoint b{};
    ViewPoint c{200, 50};
    DirectionChevron(-1, &a, &b, &c);
    EXPECT_EQ(a.h, 145);
    EXPECT_EQ(b.h, 155);
    EXPECT_EQ(c.h, 145);
    EXPECT_EQ(b.v, 50);
    EXPECT_EQ(std::abs(a.v - c.v), 8);
}

// Views of this test show artwork at zoom 1 with y = 400 at the top: h = x, v = 400 - y.
HostErr ArtToView(DocumentViewHandle, const RealPoint* p, ViewPoint* out) {
    out->h = int32_t(std::lround(p->x));
    out->v = int32_t(std::lround(400 - p->y));
    return kNoErr;
}

class CenteredLabelTest : public WithHostMath {
  protected:
    CenteredLabelTest() {
        views.ArtworkPointToViewPoint = ArtToView;
        sDocumentView = &views;
    }
    ~CenteredLabelTest() override { sDocumentView = nullptr; }

    // Measurement 0 from start to end, with its view points as drawing leaves them.
    void Measure(RealPoint start, RealPoint end) {
        Measurement& m = g->measurements[0];
        m.start = start;
        m.end = end;
        ArtToView(nullptr, &start, &m.start_view);
        ArtToView(nullptr, &end, &m.end_view);
        g->measure_count = 1;
    }
    // The box after the move.
    ViewRect Centred(ViewRect box) {
        const ViewPoint d = CenteredLabelOffset(&box, nullptr, 0);
        return {box.left + d.h, box.top + d.v, box.right + d.h, box.bottom + d.v};
    }
    AIDocumentViewSuite views{};
};

TEST_F(CenteredLabelTest, ZeroLengthMovesLeftOnly) {
    Measure({50, 50}, {50, 50});
    const ViewRect box{60, 300, 120, 330}; // W = 61
    const ViewPoint d = CenteredLabelOffset(&box, nullptr, 0);
    EXPECT_EQ(d.h, -35); // trunc(-30.5 - 4.5)
    EXPECT_EQ(d.v, 0);
}

TEST_F(CenteredLabelTest, HorizontalLabelSitsAboveTheMiddle) {
    Measure({100, 200}, {300, 200}); // v = 200 in the view
    const ViewRect moved = Centred({310, 170, 370, 196});
    EXPECT_NEAR((moved.left + moved.right) / 2.0, 200, 1);
    EXPECT_EQ(moved.bottom, 200 - 8 - 1);
}

TEST_F(CenteredLabelTest, VerticalLabelSitsRightOfTheMiddle) {
    Measure({100, 300}, {100, 100}); // h = 100, v from 100 down to 300
    const ViewRect moved = Centred({110, 270, 170, 296});
    EXPECT_EQ(moved.left, 108);
    EXPECT_NEAR((moved.top + moved.bottom) / 2.0, 200, 1);
}

TEST_F(CenteredLabelTest, DiagonalLabelClearsTheLine) {
    Measure({100, 300}, {300, 100}); // a falling line in the view
    const ViewRect moved = Centred({310, 270, 370, 296});
    // The box lies wholly on one side of the line h - v = 0 (through (100,100) and (300,300)),
    // its nearest corner at least 8 pixels from it.
    auto side = [](double h, double v) { return (h - v) / std::sqrt(2.0); };
    const double corners[4] = {side(moved.left, moved.top), side(moved.right, moved.top),
                               side(moved.left, moved.bottom), side(moved.right, moved.bottom)};
    double nearest = corners[0];
    for (double c : corners) {
        EXPECT_GT(c * corners[0], 0) << "the box straddles the line";
        if (std::fabs(c) < std::fabs(nearest)) nearest = c;
    }
    EXPECT_NEAR(std::fabs(nearest), 8, 1.5);
}

} // namespace
