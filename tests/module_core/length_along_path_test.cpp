/*
 * Checks the length along a path between two segment positions. LengthAlongPath is not given the
 * path: it takes it from the start hit of the first measurement in the module globals, so the
 * fixture puts one there.
 */
#include "geometry/bezier.h"
#include "tests/support/module_on_host.h"

#include <cmath>

namespace {

using namespace gw::test;

constexpr float kQuarterArc = float(M_PI) * 100 / 2;

class LengthAlongPathTest : public ModuleOnHost {
  protected:
    void SetUp() override {
        ModuleOnHost::SetUp();
        // Handle length for a quarter circle of radius 100, about 55.23.
        const float k = 4 * (std::sqrt(2.0f) - 1) / 3 * 100;
        // 30 along x, 40 up, then a quarter circle of radius 100 round (130, 40).
        doc::Art* path = AddPath(Layer(), {Anchor(0, 0), Anchor(30, 0), Anchor(30, 40, 0, 0, 0, k),
                                           Anchor(130, 140, -k, 0)});
        g->measure_count = 1;
        g->measurements[0].start_hit.hoverArt = HandleOf(path);
    }
};

TEST_F(LengthAlongPathTest, AddsWholeSegmentsAndThePartUpToT) {
    // Segments count from 0 and are 30, 40 and about 157.08 long. A negative t counts as 0. In the
    // last row half of segment 1 gives 20.
    const struct {
        int16_t from, to;
        float t;
        float length;
    } cases[] = {
        {2, 2, 0, 0},
        {0, 3, 0, 30 + 40 + kQuarterArc},
        {0, 0, 0.5f, 15},
        {1, 2, 0, 40},
        {0, 2, 0.5f, 70 + kQuarterArc / 2},
        {0, 1, 0, 30},
        {0, 1, -0.5f, 30},
        {3, 1, 0.5f, 20}, // from past to: only the part of segment `to`
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LengthAlongPath(c.from, c.to, c.t), c.length, 0.05f)
            << c.from << " to " << c.to << " t " << c.t;
}

TEST_F(LengthAlongPathTest, NothingToMeasureWithoutAStartPath) {
    // Either a count of 0 or a null path must give 0, so each is tried alone.
    g->measure_count = 0;
    EXPECT_EQ(LengthAlongPath(0, 3, 0.5f), 0);
    g->measure_count = 1;
    g->measurements[0].start_hit.hoverArt = nullptr;
    EXPECT_EQ(LengthAlongPath(0, 3, 0.5f), 0);
}

} // namespace
