/*
 * Exercises the list of measurements through the module globals alone. A measurement begins at
 * g->cursor_point as a live record at the end of the list, and finishing it either keeps it or
 * empties the list, as settings.annot_mode says. StartAt must come before FinishAt, because
 * FinishAt writes through LatestMeasurement, which is null for an empty list. Several tests plant
 * odd values in slots or flags first, so that a field left untouched can be told from one that was
 * reset.
 */
#include "tests/support/module_globals.h"
#include "tool/measurements.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gw::test::ModuleGlobals;

constexpr int32_t kKeepAfterMeasure = kAnnotShow | kAnnotAfterMeasure | kAnnotIndefinitely;

// The list operations without a host: no suite is acquired, so nothing is drawn or copied.
class MeasurementListTest : public testing::Test {
  protected:
    // Without a mode that keeps finished records, Retain would leave an empty list and the order
    // tests would have nothing to look at.
    void SetUp() override { g->settings.annot_mode = kKeepAfterMeasure; }

    void StartAt(RealPoint p) {
        g->cursor_point = p;
        StartMeasurement(nullptr);
    }
    void FinishAt(RealPoint p) {
        g->cursor_point = p;
        // No drag happens here, so the end is written directly before finishing.
        LatestMeasurement()->end = p;
        FinishMeasurement(nullptr);
    }
    // Record k runs from (k, 0) to (k, 10) and is tagged by its start's x.
    void Retain(int count) {
        for (int k = 0; k < count; ++k) {
            StartAt({float(k), 0});
            FinishAt({float(k), 10});
        }
    }
    std::vector<float> Tags() const {
        std::vector<float> tags;
        for (int i = 0; i < g->measure_count; ++i)
            tags.push_back(g->measurements[i].start.x);
        return tags;
    }
    ModuleGlobals g;
};

TEST_F(MeasurementListTest, StartMakesALiveRecordAtTheCursor) {
    g->cursor_highlight = 1;
    g->measurements[0].end_constrained = 1; // left over from an earlier record in the slot
    StartAt({3, 4});
    ASSERT_EQ(g->measure_count, 1);
    const Measurement& m = g->measurements[0];
    EXPECT_EQ(g->measuring, 1);
    EXPECT_EQ(g->show_retained, 0);
    EXPECT_EQ(m.start.x, 3);
    EXPECT_EQ(m.end.y, 4);
    EXPECT_EQ(m.start_highlight, 1);
    EXPECT_EQ(m.end_highlight, 1);
    EXPECT_EQ(m.lifetime, 0);
    EXPECT_EQ(m.end_constrained, 0);
    EXPECT_EQ(g->grab_index, -1);
}

TEST_F(MeasurementListTest, StartKeepsTheSnapResultOnlyOnAPath) {
    const struct {
        int32_t hoverKind;
        int32_t onPath;
    } cases[] = {
        {0, 0}, {kHoverOutHandle, 0}, {kHoverInHandle, 0}, {kHoverAnchor, 1}, {kHoverSegment, 1}};
    for (const auto& c : cases) {
        ClearMeasurements();
        g->hoverKind = c.hoverKind;
        // Both values are planted after the clear: 7 is the snap result that may be copied, and -3
        // is the marker that survives when the hover kind is a handle or nothing.
        g->snap.hoverIndex = 7;
        g->measurements[0].start_hit.hoverIndex = -3;
        StartAt({1, 1});
        EXPECT_EQ(g->measurements[0].start_on_path, c.onPath) << c.hoverKind;
        EXPECT_EQ(g->measurements[0].start_hit.hoverIndex, c.onPath ? 7 : -3) << c.hoverKind;
    }
}

TEST_F(MeasurementListTest, FinishCopiesTheSnapResultWhole) {
    StartAt({0, 0});
    // Two bits are set at once, and just the segment bit may reach end_on_path, as a handle does
    // not lie on the path.
    g->hoverKind = kHoverSegment | kHoverOutHandle;
    g->snap.hoverSegStart = 2;
    g->snap.hoverT = 0.25f;
    g->snap.hoverSeg.p = {5, 6};
    FinishAt({10, 0});
    const Measurement& m = g->measurements[0];
    EXPECT_EQ(m.end_on_path, kHoverSegment);

    // Later cursor moves overwrite the live record, never the copy.
    g->snap.hoverSegStart = 9;
    g->snap.hoverT = 0.9f;
    g->snap.hoverSeg.p = {0, 0};
    EXPECT_EQ(m.end_hit.hoverSegStart, 2);
    EXPECT_EQ(m.end_hit.hoverT, 0.25f);
    EXPECT_EQ(m.end_hit.hoverSeg.p.x, 5);
}

TEST_F(MeasurementListTest, FinishRetainsOrClearsAsTheDisplayModeSays) {
    const struct {
        int32_t annotMode;
        int32_t count;
        int32_t showRetained;
    } cases[] = {
        {kAnnotShow | kAnnotContinuously, 0, 0},                      // 0x30
        {kAnnotShow | kAnnotAfterMeasure | kAnnotIndefinitely, 2, 1}, // 0x2C
        {kAnnotShow | kAnnotAfterMeasure | kAnnotContinuously, 2, 1}, // 0x38
        {kAnnotAfterMeasure, 0, 0},                                   // not shown at all
    };
    for (const auto& c : cases) {
        ClearMeasurements();
        g->settings.annot_mode = kKeepAfterMeasure;
        // One record is kept under the keeping mode first. A count of 0 then shows that finishing
        // clears the earlier record along with the new one, and 2 that both stayed.
        Retain(1);
        g->settings.annot_mode = c.annotMode;
        g->settings.annot_delay = 7;
        Retain(1);
        EXPECT_EQ(g->measure_count, c.count) << c.annotMode;
        EXPECT_EQ(g->show_retained, c.showRetained) << c.annotMode;
        EXPECT_EQ(g->measuring, 0) << c.annotMode;
        // A kept record takes its lifetime from annot_delay; a cleared list is recognised by the
        // reset label rectangle in slot 0.
        if (c.count)
            EXPECT_EQ(g->measurements[c.count - 1].lifetime, 7) << c.annotMode;
        else
            EXPECT_EQ(g->measurements[0].drawn_label_rect.right, 8) << c.annotMode;
    }
}

TEST_F(MeasurementListTest, FullListDropsTheOldest) {
    g->settings.retained_measures = 25;
    Retain(25);
    StartAt({99, 0});
    // Room is made at the start, not at the finish: tag 0 goes, tags 1 to 24 move down one slot
    // and 99 takes index 24.
    ASSERT_EQ(g->measure_count, 25);
    EXPECT_EQ(g->measurements[0].start.x, 1);
    EXPECT_EQ(g->measurements[24].start.x, 99);
    EXPECT_EQ(g->measuring, 1);
}

TEST_F(MeasurementListTest, ListOfOneIsReplacedEachTime) {
    g->settings.retained_measures = 1;
    for (int k = 0; k < 3; ++k) {
        StartAt({float(k), 0});
        EXPECT_EQ(g->measure_count, 1);
        EXPECT_EQ(g->measurements[0].start.x, k);
        FinishAt({float(k), 5});
        EXPECT_EQ(g->measure_count, 1);
    }
}

TEST_F(MeasurementListTest, ListHoldsFiftyWithTheSpareSlot) {
    g->settings.retained_measures = 50;
    Retain(50);
    StartAt({77, 0});
    // The limit holds while the 51st measurement is live: tag 0 was dropped and the new record
    // sits at index 49.
    EXPECT_EQ(g->measure_count, 50);
    EXPECT_EQ(g->measurements[49].start.x, 77);
    EXPECT_EQ(g->measurements[0].start.x, 1);
}

TEST_F(MeasurementListTest, ResumingByTheStartTurnsTheRecordRound) {
    Retain(10);
    g->measurements[3].end_hit.hoverIndex = 42;
    g->measurements[3].end_on_path = kHoverAnchor;
    g->measurements[3].end_view = {300, 400};
    // Record 3 runs from (3, 0) to (3, 10). Grabbing its start leaves the other end fixed, so (3,
    // 10) becomes the new start, together with its snap data and view point, and the cursor point
    // (50, 50) becomes the new end. The record also moves to the back, because the live one is the
    // last.
    g->grab_index = 3;
    g->grab_start = 1;
    StartAt({50, 50});

    EXPECT_EQ(Tags(), (std::vector<float>{0, 1, 2, 4, 5, 6, 7, 8, 9, 3}));
    const Measurement& m = g->measurements[9];
    EXPECT_EQ(m.start.x, 3);
    // x is 3 at both ends of the record, so y is what proves the turn.
    EXPECT_EQ(m.start.y, 10);
    EXPECT_EQ(m.start_hit.hoverIndex, 42);
    EXPECT_EQ(m.start_on_path, kHoverAnchor);
    EXPECT_EQ(m.start_view.h, 300);
    EXPECT_EQ(m.end.x, 50);
    EXPECT_EQ(g->measuring, 1);
    EXPECT_EQ(g->skip_next_rotation, 1);
    EXPECT_EQ(g->grab_index, -1);
}

TEST_F(MeasurementListTest, ResumingByTheEndKeepsTheStart) {
    Retain(4);
    g->grab_index = 3;
    g->grab_start = 0;
    StartAt({50, 50});
    EXPECT_EQ(Tags(), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(g->measurements[3].start.y, 0);
    EXPECT_EQ(g->measurements[3].end.x, 50);
}

TEST_F(MeasurementListTest, StaleGrabStartsANewMeasurement) {
    // A timer tick removed records after the tool saw the grab.
    Retain(3);
    // Index 5 is outside the list of three, so the grab is dropped and an ordinary new measurement
    // begins, without skip_next_rotation.
    g->grab_index = 5;
    g->grab_start = 1;
    StartAt({50, 50});
    EXPECT_EQ(Tags(), (std::vector<float>{0, 1, 2, 50}));
    EXPECT_EQ(g->skip_next_rotation, 0);
}

TEST_F(MeasurementListTest, RemoveKeepsTheOrderAndTheToolsIndexes) {
    Retain(5);
    // Removing index 1 closes the gap: indexes above it drop by one (3 to 2, 4 to 3), and an index
    // equal to it becomes -1.
    g->grab_index = 3;
    g->alt_label_index = 1;
    g->label_index = 4;
    RemoveMeasurement(1);
    EXPECT_EQ(Tags(), (std::vector<float>{0, 2, 3, 4}));
    // The indexes still name the records they named, or none when that one went.
    EXPECT_EQ(g->grab_index, 2);
    EXPECT_EQ(g->alt_label_index, -1);
    EXPECT_EQ(g->label_index, 3);

    RemoveMeasurement(3);
    EXPECT_EQ(Tags(), (std::vector<float>{0, 2, 3}));
}

TEST_F(MeasurementListTest, RemoveOutsideTheListChangesNothing) {
    Retain(3);
    for (int32_t index : {-1, 3, 50}) {
        RemoveMeasurement(index);
        EXPECT_EQ(Tags(), (std::vector<float>{0, 1, 2})) << index;
    }
}

TEST_F(MeasurementListTest, RemovingTheLastRecordResetsTheList) {
    Retain(1);
    g->show_retained = 1;
    RemoveMeasurement(0);
    EXPECT_EQ(g->measure_count, 0);
    EXPECT_EQ(g->show_retained, 0);
    EXPECT_EQ(g->measuring, 0);
    const ViewRect& r = g->measurements[0].drawn_label_rect;
    EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int32_t>{0, 0, 8, 8}));
    EXPECT_EQ(LatestMeasurement(), nullptr);
}

TEST_F(MeasurementListTest, DiscardLiveDropsOnlyTheLiveRecord) {
    Retain(2);
    g->show_retained = 1;
    DiscardLive(); // nothing live
    EXPECT_EQ(g->measure_count, 2);

    StartAt({9, 9});
    DiscardLive();
    EXPECT_EQ(Tags(), (std::vector<float>{0, 1}));
    EXPECT_EQ(g->measuring, 0);
    // With two records left the retained ones are shown. In the second half none is left, and the
    // flag goes off although it was set by hand.
    EXPECT_EQ(g->show_retained, 1);

    ClearMeasurements();
    StartAt({9, 9});
    g->show_retained = 1;
    DiscardLive();
    EXPECT_EQ(g->measure_count, 0);
    EXPECT_EQ(g->show_retained, 0);
}

TEST_F(MeasurementListTest, FinishWithNothingLiveIsHarmless) {
    g->measuring = 1; // inconsistent on purpose: no record behind it
    // Called directly, as FinishAt would write through the null LatestMeasurement.
    EXPECT_EQ(FinishMeasurement(nullptr), kNoErr);
    EXPECT_EQ(g->measuring, 0);
    EXPECT_EQ(g->measure_count, 0);
}

} // namespace
