/*
 * Calls the rectangle functions of the math suite straight from its static table, without a host.
 * Two lists of cases are held against one square from 0 to 10, and each case carries a text that
 * names it when it fails.
 */
#include "host/runtime/core_suites/core_suites.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Artwork rectangles: left, top, right, bottom with top above bottom. A shared edge or corner
// counts as touching, as does a point on an edge.
TEST(RealMathSuite, RectanglesTouchingAtAnEdgeOverlapAndEdgesHoldTheirPoints) {
    const AIRealMathSuite& math = core::kRealMathTable;
    const RealRect square{0, 10, 10, 0};
    struct Overlap {
        const char* what;
        RealRect other;
        bool overlaps;
    };
    // Limits count as inside: a left edge at 10 meets the square's right edge at 10, while 10.01
    // misses it. Each side has a near miss, so a wrong comparison on one side shows up alone.
    const Overlap overlaps[] = {
        {"inside", {2, 8, 8, 2}, true},
        {"shared right edge", {10, 10, 20, 0}, true},
        {"shared top edge", {0, 20, 10, 10}, true},
        {"shared corner", {10, 20, 20, 10}, true},
        {"just right of it", {10.01f, 10, 20, 0}, false},
        {"just above it", {0, 20, 10, 10.01f}, false},
        {"just left of it", {-20, 10, -0.01f, 0}, false},
        {"just below it", {0, -0.01f, 10, -20}, false},
    };
    for (const Overlap& c : overlaps) {
        // The suite answers with an integer flag, so it is compared with 0 first.
        EXPECT_EQ(math.RectOverlap(&square, &c.other) != 0, c.overlaps) << c.what;
        // Overlap must not depend on which rectangle comes first.
        EXPECT_EQ(math.RectOverlap(&c.other, &square) != 0, c.overlaps) << c.what << ", swapped";
    }
    struct Inside {
        const char* what;
        RealPoint point;
        bool inside;
    };
    const Inside points[] = {
        {"centre", {5, 5}, true},           {"left edge", {0, 5}, true},
        {"right edge", {10, 5}, true},      {"top edge", {5, 10}, true},
        {"bottom edge", {5, 0}, true},      {"corner", {10, 10}, true},
        {"left of it", {-0.01f, 5}, false}, {"right of it", {10.01f, 5}, false},
        {"above it", {5, 10.01f}, false},   {"below it", {5, -0.01f}, false},
    };
    for (const Inside& c : points)
        EXPECT_EQ(math.PointInRect(&c.point, &square) != 0, c.inside) << c.what;
}

} // namespace
} // namespace gw::test
