/*
 * Runs the end constraint and the start and finish of a measurement against the test host, which
 * supplies modifier keys, a view and a record of redraws. The Constrain helper applies
 * ConstrainEnd to a record outside the list; the later tests go through StartMeasurement and
 * FinishMeasurement, where the constraint has to reach the stored record.
 */
#include "geometry/constrained_end.h"
#include "tests/support/module_on_host.h"
#include "tool/measurements.h"

namespace {

using namespace gw::test;

class MeasurementsOnHostTest : public ModuleOnHost {
  protected:
    bool Constrain(RealPoint start, RealPoint end, RealPoint* result) {
        Measurement m{};
        m.start = start;
        m.end = end;
        const bool moved = ConstrainEnd(&m);
        *result = m.end;
        EXPECT_EQ(m.start.x, start.x);
        EXPECT_EQ(m.start.y, start.y);
        return moved;
    }
    bool WholeViewInvalidated() {
        for (const gw::Invalidation& i : host().takeInvalidations()) {
            // Accepts a redraw of the full 400 × 400 view; a smaller rectangle does not count.
            if (i.rect.left == 0 && i.rect.top == 0 && i.rect.right == 400 && i.rect.bottom == 400)
                return true;
        }
        return false;
    }
};

TEST_F(MeasurementsOnHostTest, ShiftConstrainsToTheNearestEighthOfATurn) {
    host().setModifiers(kShiftKey);
    // From (0, 0), the end (10, 3) lies 16.7° off the horizontal, below the 22.5° halfway mark, so
    // y returns to the start's. (10, 8) lies at 38.7° and goes to the diagonal, with the mean (10
    // + 8) / 2 = 9 on both axes. An end already on one of the directions reports false.
    const struct {
        RealPoint start, end;
        bool moved;
        RealPoint result;
    } cases[] = {
        {{0, 0}, {10, 3}, true, {10, 0}},    {{0, 0}, {10, 8}, true, {9, 9}},
        {{0, 0}, {3, 10}, true, {0, 10}},    {{5, 5}, {-5, 8}, true, {-5, 5}},
        {{0, 0}, {-10, -8}, true, {-9, -9}}, {{0, 0}, {4, -10}, true, {0, -10}},
        {{0, 0}, {10, 10}, false, {10, 10}}, // already diagonal
        {{0, 0}, {-7, 7}, false, {-7, 7}},   {{0, 0}, {10, 0}, false, {10, 0}},
        {{0, 0}, {0, -3}, false, {0, -3}},   {{2, 2}, {2, 2}, false, {2, 2}},
    };
    for (const auto& c : cases) {
        RealPoint result{};
        EXPECT_EQ(Constrain(c.start, c.end, &result), c.moved) << c.end.x << ", " << c.end.y;
        EXPECT_FLOAT_EQ(result.x, c.result.x) << c.end.x << ", " << c.end.y;
        EXPECT_FLOAT_EQ(result.y, c.result.y) << c.end.x << ", " << c.end.y;
    }
}

TEST_F(MeasurementsOnHostTest, WithoutShiftTheEndStays) {
    for (int32_t modifiers : {0, int32_t(kAltKey)}) {
        host().setModifiers(modifiers);
        RealPoint result{};
        EXPECT_FALSE(Constrain({0, 0}, {10, 3}, &result));
        EXPECT_EQ(result.x, 10);
        EXPECT_EQ(result.y, 3);
    }
}

TEST_F(MeasurementsOnHostTest, StartAndFinishRedrawTheViewAndFinishConstrains) {
    g->cursor_point = {0, 0};
    StartMeasurement(View());
    EXPECT_TRUE(WholeViewInvalidated());

    host().setModifiers(kShiftKey);
    LatestMeasurement()->end = {10, 8};
    EXPECT_EQ(FinishMeasurement(View()), kNoErr);
    EXPECT_TRUE(WholeViewInvalidated());
    ASSERT_EQ(g->measure_count, 1);
    EXPECT_FLOAT_EQ(g->measurements[0].end.x, 9);
    EXPECT_FLOAT_EQ(g->measurements[0].end.y, 9);
}

TEST_F(MeasurementsOnHostTest, FinishReportsAFailedRedrawWhenNothingIsCopied) {
    g->cursor_point = {0, 0};
    StartMeasurement(View());
    host().workspace().close(document); // the view goes with it
    // With copying off, the failed redraw is left as the source of the error.
    g->copy_state = 0;
    EXPECT_NE(FinishMeasurement(View()), kNoErr);
}

} // namespace
