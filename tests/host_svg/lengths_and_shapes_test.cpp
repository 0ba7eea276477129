// Absolute units in shape attributes and page sizes, skews, degenerate pages, rounded corners.
// Expectations compare sizes and offsets, so they hold whichever way the page's y axis points.
#include "svg_test_support.h"

#include <algorithm>
#include <cmath>

namespace gw::svg {
namespace {

using doc::Art;
using doc::ArtPoint;
using testing::byId;
using testing::drawing;
using testing::load;

struct Extent {
    float left, right, bottom, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

Extent extentOf(const Art* path) {
    const auto& anchors = path->anchors();
    Extent e{anchors[0].point.x, anchors[0].point.x, anchors[0].point.y, anchors[0].point.y};
    for (const doc::Anchor& a : anchors) {
        e.left = std::min(e.left, a.point.x), e.right = std::max(e.right, a.point.x);
        e.bottom = std::min(e.bottom, a.point.y), e.top = std::max(e.top, a.point.y);
    }
    return e;
}

// Without a viewBox a user unit is a CSS pixel, three quarters of a point, so lengths given in
// points or picas come out as just that many points.
TEST(SvgLengths, PointsAndPicasInShapesAndPageSizes) {
    struct Case {
        const char* element;
        float width, height;
    };
    const Case shapes[] = {
        {R"(<rect id="s" width="12pt" height="1pc"/>)", 12, 12},
        {R"(<rect id="s" x="3pt" width="6pc" height="24"/>)", 72, 18},
        {R"(<circle id="s" r="1pc"/>)", 24, 24},
        {R"(<ellipse id="s" rx="2pt" ry="1pc"/>)", 4, 24},
        {R"(<line id="s" x2="1in" y2="2pc"/>)", 72, 24},
    };
    for (const Case& c : shapes) {
        auto d = load(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200pt" )") +
                      R"(height="200pt">)" + c.element + "</svg>");
        ASSERT_TRUE(d) << c.element;
        const Extent e = extentOf(byId(*d, "s"));
        EXPECT_NEAR(e.width(), c.width, 1e-3) << c.element;
        EXPECT_NEAR(e.height(), c.height, 1e-3) << c.element;
    }
    auto offset = load(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200pt" height="200pt">)"
                       R"(<rect id="a" width="1" height="1"/><rect id="b" x="3pt" width="1" )"
                       R"(height="1"/></svg>)");
    ASSERT_TRUE(offset);
    EXPECT_NEAR(extentOf(byId(*offset, "b")).left - extentOf(byId(*offset, "a")).left, 3, 1e-4);

    const Case pages[] = {
        {R"(width="10pc" height="5pc")", 120, 60},
        {R"(width="72pt" height="1in")", 72, 72},
        {R"(width="2pc" height="30pt" viewBox="0 0 1 1" preserveAspectRatio="none")", 24, 30},
    };
    for (const Case& c : pages) {
        auto d =
            load(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + c.element + "/>");
        ASSERT_TRUE(d) << c.element;
        const doc::ArtRect page = d->documentRect();
        EXPECT_NEAR(page.right - page.left, c.width, 1e-3) << c.element;
        EXPECT_NEAR(std::abs(page.top - page.bottom), c.height, 1e-3) << c.element;
    }
}

// skewX(a) moves x by y·tan(a); skewY(a) moves y by x·tan(a). In artwork y points the other
// way, so an SVG offset (dx, dy) becomes (dx, −dy).
TEST(SvgTransforms, SkewsShearAlongTheirAxis) {
    struct Case {
        const char* transform;
        ArtPoint farCorner; // SVG offset of the path's third anchor from its first
    };
    const Case cases[] = {
        {"skewX(45)", {20, 10}}, {"skewX(-45)", {0, 10}}, {"skewY(45)", {10, 20}},
        {"skewY(-45)", {10, 0}}, {"skewX(0)", {10, 10}},
    };
    for (const Case& c : cases) {
        auto d = load(drawing(std::string(R"(<path id="s" transform=")") + c.transform +
                              R"(" d="M 0 0 L 10 0 L 10 10"/>)"));
        ASSERT_TRUE(d) << c.transform;
        const auto& anchors = byId(*d, "s")->anchors();
        ASSERT_EQ(anchors.size(), 3u) << c.transform;
        EXPECT_NEAR(anchors[2].point.x - anchors[0].point.x, c.farCorner.x, 1e-4) << c.transform;
        EXPECT_NEAR(anchors[2].point.y - anchors[0].point.y, -c.farCorner.y, 1e-4) << c.transform;
    }
}

TEST(SvgPage, ZeroOrNegativePageSizesAreRefusedWithWhere) {
    for (const char* size :
         {R"(width="0")", R"(height="0pt")", R"(width="-10mm")", R"(width="10" height="-1")"}) {
        ImportResult result =
            importSvg(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"\n     ") + size + "/>",
                      "page.svg");
        EXPECT_FALSE(result.document) << size;
        ASSERT_TRUE(result.error) << size;
        EXPECT_EQ(result.error->file, "page.svg");
        EXPECT_EQ(result.error->line, 1) << size;
        EXPECT_EQ(result.error->column, 1) << size;
        EXPECT_NE(result.error->message.find("must be positive"), std::string::npos)
            << result.error->text();
    }
}

bool hasAnchorAt(const Art* path, ArtPoint offsetFromTopLeft, const Extent& e) {
    const ArtPoint want{e.left + offsetFromTopLeft.x, e.top - offsetFromTopLeft.y};
    return std::any_of(path->anchors().begin(), path->anchors().end(), [&](const doc::Anchor& a) {
        return std::abs(a.point.x - want.x) < 1e-3 && std::abs(a.point.y - want.y) < 1e-3;
    });
}

// Corner radii: one given stands for both, each is at most half its side, and a zero one
// makes square corners.
TEST(SvgShapes, RoundedRectangleCornersFollowTheirRadii) {
    struct Case {
        const char* what;
        const char* radii;
        int width, height;
        std::vector<ArtPoint> anchorsAt; // offsets from the top-left corner, SVG y down
        std::size_t anchorCount;         // 0: not checked
    };
    const Case cases[] = {
        {"rx beyond half the width is clamped",
         R"(rx="15")",
         20,
         10,
         {{10, 0}, {0, 5}, {20, 5}},
         0},
        {"ry alone sets rx", R"(ry="3")", 40, 20, {{3, 0}, {0, 3}, {37, 0}, {40, 3}}, 0},
        {"rx with a zero ry is a plain rectangle",
         R"(rx="5" ry="0")",
         40,
         20,
         {{0, 0}, {40, 0}, {40, 20}, {0, 20}},
         4},
        {"no radii is a plain rectangle", "", 40, 20, {{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 4},
    };
    for (const Case& c : cases) {
        auto d =
            load(drawing("<rect id=\"s\" x=\"10\" y=\"10\" width=\"" + std::to_string(c.width) +
                         "\" height=\"" + std::to_string(c.height) + "\" " + c.radii + "/>"));
        ASSERT_TRUE(d) << c.what;
        const Art* rect = byId(*d, "s");
        const Extent e = extentOf(rect);
        EXPECT_NEAR(e.width(), c.width, 1e-3) << c.what;
        EXPECT_NEAR(e.height(), c.height, 1e-3) << c.what;
        for (ArtPoint at : c.anchorsAt)
            EXPECT_TRUE(hasAnchorAt(rect, at, e))
                << c.what << ": no anchor at " << at.x << "," << at.y;
        if (c.anchorCount != 0) {
            EXPECT_EQ(rect->anchors().size(), c.anchorCount) << c.what;
        }
    }
}

} // namespace
} // namespace gw::svg
