// The tool's message handlers driven in-process against the host: both mouse modes, snapping
// by the ring settings, retained measures under the cursor, the Info panel, the timer and the
// notifications.
#include "geometry/constrained_end.h"
#include "tests/support/module_on_host.h"
#include "tool/measurements.h"
#include "tool/tool.h"

#include "host/runtime/host_objects.h"
#include "host/runtime/preference_store.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace gw::test;

// Drives the tool through the handlers the host would call and then reads the records in g, the
// host's Info values and the areas the host was asked to redraw. The constructor selects the tool,
// and Move, Drag, Down and Up each put a point into one shared message and pass it on. Click
// tracks, presses and releases; in the default mode one click starts a measure and the next one
// finishes it, which Retain uses to produce kept records. Document y runs upwards and view y
// downwards from 400, so tests on labels and redraws convert between them.
class ToolHandlersTest : public ModuleOnHost {
  protected:
    ToolHandlersTest() {
        g->settings.precision = 3;
        g->settings.scale = 1;
        g->settings.annot_mode = 60; // shown while and after measuring, indefinitely
        g->settings.annot_delay = 10;
        g->settings.retained_measures = 25;
        OnSelect(&message_);
        // Drops the redraws caused by selecting the tool, so a test sees those of its own actions.
        host().takeInvalidations();
    }

    ToolMessage* At(RealPoint p) {
        message_.cursor = p;
        return &message_;
    }
    void Move(RealPoint p) { OnTrackCursor(At(p)); }
    void Drag(RealPoint p) { OnMouseDrag(At(p)); }
    // Tracks the cursor to the point before the press, as happens with a real mouse, so the press
    // finds hover and snap state that belongs to its own position.
    void Down(RealPoint p) {
        Move(p);
        OnMouseDown(At(p));
    }
    void Up(RealPoint p) { OnMouseUp(At(p)); }
    void Click(RealPoint p) {
        Down(p);
        Up(p);
    }
    // A retained record from a to b whose label the drawing put at `label`.
    void Retain(RealPoint a, RealPoint b, ViewRect label) {
        // The first click starts the measure and the second ends it, so this needs two-click mode
        // and no measure in progress when called.
        Click(a);
        Move(b);
        Click(b);
        Measurement& m = g->measurements[g->measure_count - 1];
        // No drawing pass runs here, so the view positions are filled in by hand. Hit tests on
        // ends and labels work in view coordinates: a document y of 10 becomes 390.
        m.start_view = {int32_t(a.x), int32_t(400 - a.y)};
        m.end_view = {int32_t(b.x), int32_t(400 - b.y)};
        m.label_rect = label;
    }
    // Taking the requests also empties the host's list. A bare call is therefore used to discard
    // what has gathered before the step under test.
    std::vector<ViewRect> Invalidated() {
        std::vector<ViewRect> rects;
        for (const gw::Invalidation& i : host().takeInvalidations())
            rects.push_back(i.rect);
        return rects;
    }
    // One single rectangle must contain all of r; several that cover it just between them do not
    // count.
    static bool Covers(const std::vector<ViewRect>& rects, ViewRect r) {
        for (const ViewRect& c : rects)
            if (c.left <= r.left && c.top <= r.top && c.right >= r.right && c.bottom >= r.bottom)
                return true;
        return false;
    }
    TimerMessage Tick() {
        TimerMessage tick{};
        // Needs InstallHandles() first, since a tick is recognised by this handle.
        tick.timer = g->timer_handle;
        return tick;
    }
    // Numbers count from 1 and the handle array from 0. Call InstallHandles() first, so that each
    // number has a handle of its own.
    HostErr Notify(int number) {
        NotifierMessage message{};
        message.notifier = g->notifier_handles[number - 1];
        return OnNotify(&message);
    }
    void InstallHandles() {
        // The addresses of these variables serve as handles: they are distinct from one another,
        // and being static they stay valid after this function returns.
        static int timer, notifiers[kNotifierCount];
        g->timer_handle = reinterpret_cast<TimerHandle>(&timer);
        for (int i = 0; i < kNotifierCount; ++i)
            g->notifier_handles[i] = reinterpret_cast<NotifierHandle>(&notifiers[i]);
    }

    ToolMessage message_{};
};

void ExpectPoint(RealPoint p, RealPoint q) {
    EXPECT_FLOAT_EQ(p.x, q.x);
    EXPECT_FLOAT_EQ(p.y, q.y);
}

// The release does the work in this mode. The first one creates a record whose end equals its
// start, tracking then moves that end, and the second release fixes it and gives it the lifetime
// from annot_delay. A third click starts a new record and leaves the finished one alone.
TEST_F(ToolHandlersTest, TwoClickModeMeasuresBetweenReleases) {
    OnMouseDown(At({50, 50})); // a press alone does nothing here
    EXPECT_EQ(g->measure_count, 0);

    Click({50, 50});
    ASSERT_EQ(g->measure_count, 1);
    EXPECT_EQ(g->measuring, 1);
    ExpectPoint(g->measurements[0].end, {50, 50});

    Move({80, 90});
    ExpectPoint(g->measurements[0].end, {80, 90});
    EXPECT_EQ(g->measurements[0].text.count, 2);

    Click({80, 90});
    EXPECT_EQ(g->measuring, 0);
    ASSERT_EQ(g->measure_count, 1);
    ExpectPoint(g->measurements[0].start, {50, 50});
    ExpectPoint(g->measurements[0].end, {80, 90});
    EXPECT_EQ(g->measurements[0].lifetime, 10);

    Click({10, 10});
    EXPECT_EQ(g->measure_count, 2);
    EXPECT_EQ(g->measuring, 1);
}

TEST_F(ToolHandlersTest, ClickAndDragMeasuresFromPressToRelease) {
    // In this mode the press already starts the measure, drags move its end and the release
    // finishes it, so one press and release make a whole record.
    g->settings.click_drag = 1;
    Down({50, 50});
    ASSERT_EQ(g->measuring, 1);
    Drag({70, 60});
    Drag({90, 80});
    Up({90, 80});
    ASSERT_EQ(g->measure_count, 1);
    EXPECT_EQ(g->measuring, 0);
    ExpectPoint(g->measurements[0].end, {90, 80});

    Move({120, 120}); // without the button nothing follows
    ExpectPoint(g->measurements[0].end, {90, 80});
    EXPECT_EQ(g->measure_count, 1);
}

TEST_F(ToolHandlersTest, TheRingSettingsDecideWhereTheCursorSnaps) {
    // The cursors in the table lie one point off this path: (150, 101) is near the middle of the
    // segment, (101, 101) near its first anchor.
    AddPath(Layer(), {Anchor(100, 100), Anchor(200, 100)});
    const struct {
        bool smartGuides;
        int32_t ringMode;
        RealPoint cursor;
        bool snaps, ring;
    } cases[] = {
        {false, 4, {150, 101}, false, false}, // a segment needs "on path segments too"
        {false, 5, {150, 101}, true, true},
        {false, 4, {101, 101}, true, true}, // an anchor snaps with either
        {false, 5, {101, 101}, true, true},
        {false, 0, {101, 101}, false, false},
        {true, 1, {101, 101}, true, false}, // the host snaps, without a ring
        {true, 3, {101, 101}, true, true},
    };
    for (const auto& c : cases) {
        host().settings().smartGuides = c.smartGuides;
        g->settings.ring_mode = c.ringMode;
        Move(c.cursor);
        // A snap is recognised by the point having moved. That works because no cursor in the
        // table lies exactly on the path, where snapping would change nothing.
        const bool moved = g->cursor_point.x != c.cursor.x || g->cursor_point.y != c.cursor.y;
        EXPECT_EQ(moved, c.snaps) << c.smartGuides << " ring " << c.ringMode << " at "
                                  << c.cursor.x;
        EXPECT_EQ(g->cursor_highlight, c.ring ? 1 : 0)
            << c.smartGuides << " ring " << c.ringMode << " at " << c.cursor.x;
    }
}

TEST_F(ToolHandlersTest, ShiftConstrainsTheLiveEndAndDropsItsRing) {
    AddPath(Layer(), {Anchor(100, 30), Anchor(100, 300)});
    Click({0, 0});
    host().setModifiers(kShiftKey);
    // Snapping comes first and gives (100, 30). Its direction from (0, 0) is about 17 degrees, so
    // the end drops onto the x axis and keeps the anchor's x: 100 and not the cursor's 101.
    Move({101, 30}); // snaps to the anchor, then Shift moves the end off it
    const Measurement& live = g->measurements[0];
    EXPECT_EQ(live.end_constrained, 1);
    EXPECT_EQ(live.end_highlight, 0);
    ExpectPoint(live.end, {100, 0});
}

// Within 22.5° of an axis the line goes onto the axis, otherwise onto the diagonal.
TEST_F(ToolHandlersTest, ShiftPutsTheLineOnTheNearestOfEightDirections) {
    host().setModifiers(kShiftKey);
    const struct {
        float degrees, expected;
    } cases[] = {
        {24, 45},  {21, 0},    {66, 45},   {69, 90},     {-24, -45},   {-21, 0},   {114, 135},
        {111, 90}, {156, 135}, {159, 180}, {-156, -135}, {-114, -135}, {-69, -90}, {-66, -45},
    };
    for (const auto& c : cases) {
        Measurement m{};
        // The start lies away from the origin, so a direction taken from the end's bare
        // coordinates would come out wrong.
        m.start = {100, 100};
        const float radians = c.degrees * float(M_PI) / 180;
        m.end = {100 + 100 * std::cos(radians), 100 + 100 * std::sin(radians)};
        ASSERT_TRUE(ConstrainEnd(&m)) << c.degrees;
        // Measures the direction again from the resulting end. The limits are 22.5 and 67.5
        // degrees in each quadrant, so 21 goes to 0, 24 and 66 to 45, and 69 to 90.
        const float angle =
            std::atan2(m.end.y - m.start.y, m.end.x - m.start.x) * 180 / float(M_PI);
        EXPECT_NEAR(angle, c.expected, 1e-3) << c.degrees;
    }
}

TEST_F(ToolHandlersTest, TheInfoPanelShowsTheCursorAndTheLiveMeasure) {
    // A reference to the host's own map, so the reads after each Move see the current values.
    const std::map<int32_t, float>& info = host().objects().infoValues;
    Move({12, 34});
    EXPECT_FLOAT_EQ(info.at(15), 12);
    EXPECT_FLOAT_EQ(info.at(16), 34);
    // Without a measure there is no distance, so its entry must be absent and not just 0.
    EXPECT_EQ(info.count(4), 0u);

    Click({10, 50});
    Move({40, 10});
    EXPECT_FLOAT_EQ(info.at(15), 40);
    EXPECT_FLOAT_EQ(info.at(16), 10);
    // From (10, 50) to (40, 10) the deltas are 30 and -40, which makes the distance 50 and the
    // angle -53.130 degrees.
    EXPECT_FLOAT_EQ(info.at(2), 30);
    EXPECT_FLOAT_EQ(info.at(3), -40);
    EXPECT_NEAR(info.at(5), -53.130, 1e-3);
    EXPECT_FLOAT_EQ(info.at(4), 50);
}

TEST_F(ToolHandlersTest, WhileMeasuringTheOldAndNewLineAndTheReadoutAreRedrawn) {
    Click({100, 100});
    Move({150, 150});
    // Empties the list, so the old line's area must be asked for again by the next move. Without
    // that request the line to (150, 150) would stay on the screen.
    Invalidated();
    Move({200, 120});
    const std::vector<ViewRect> rects = Invalidated();
    // In the view the line runs from (100, 300) to (150, 250), which gives the box 100, 250, 150,
    // 300 before growing.
    EXPECT_TRUE(Covers(rects, {88, 238, 162, 312})); // line (100,100)-(150,150), grown by 12
    EXPECT_TRUE(Covers(rects, {88, 268, 212, 312})); // line to (200,120)
    // The cursor is at view (200, 280). The area reaches 36 up for the two lines and 12 beyond on
    // the left, top and bottom; to the right it goes on to the view's edge at 400.
    EXPECT_TRUE(Covers(rects, {188, 280 - 36 - 12, 400, 292})); // two readout lines at the cursor
}

TEST_F(ToolHandlersTest, AltOverALabelDeletesThatMeasureAndWithShiftAll) {
    Retain({10, 10}, {60, 10}, {100, 100, 160, 140});
    Retain({10, 200}, {60, 200}, {200, 100, 260, 140});
    ASSERT_EQ(g->measure_count, 2);

    host().setModifiers(kAltKey);
    Move({130, 280}); // view (130, 120)
    EXPECT_EQ(g->alt_label_index, 0);
    // The release deletes the measure found by the last tracking. The second record then moves
    // down to index 0, which is why its start is checked there.
    Up({130, 280});
    ASSERT_EQ(g->measure_count, 1);
    ExpectPoint(g->measurements[0].start, {10, 200});
    EXPECT_EQ(g->alt_latched, 1); // the deleting Alt does not rotate the copy state

    Retain({10, 10}, {60, 10}, {100, 100, 160, 140});
    host().setModifiers(kAltKey | kShiftKey);
    Move({230, 280});
    // With Shift added, the label under the cursor just has to be one of them: the release clears
    // both records, not the one that was hit.
    EXPECT_EQ(g->alt_label_shift, 1);
    Up({230, 280});
    EXPECT_EQ(g->measure_count, 0);
}

TEST_F(ToolHandlersTest, ALabelIsHitOnlyWithAKeyAndInsideItsMargin) {
    Retain({10, 10}, {60, 10}, {100, 100, 160, 140});
    Move({130, 120});
    EXPECT_EQ(g->label_index, -1);
    host().setModifiers(kShiftKey);
    const struct {
        RealPoint cursor;
        int32_t index;
    } cases[] = {{{130, 280}, 0}, {{103, 280}, -1}, {{104, 280}, 0}, {{156, 280}, -1}};
    for (const auto& c : cases) {
        Move({c.cursor.x, c.cursor.y});
        EXPECT_EQ(g->label_index, c.index) << c.cursor.x;
    }
    Move({130, 280});
    Up({130, 280}); // Shift-click on a label makes artwork and starts nothing
    EXPECT_EQ(g->label_index, -1);
    EXPECT_EQ(g->measuring, 0);

    // Without a key the label no longer takes the click, although the position is the same as
    // before.
    host().setModifiers(0);
    Move({130, 280});
    Up({130, 280}); // a plain click on a label starts a measurement there
    EXPECT_EQ(g->measuring, 1);
}

TEST_F(ToolHandlersTest, AltGrabsAnEndpointAndResumesTheMeasureFromTheOtherEnd) {
    Retain({10, 10}, {60, 10}, {100, 100, 160, 140});
    Retain({10, 200}, {60, 200}, {200, 100, 260, 140});
    host().setModifiers(kAltKey);
    Move({14, 12}); // 4 and 2 pixels from record 0's start
    EXPECT_EQ(g->grab_index, 0);
    EXPECT_EQ(g->grab_start, 1);
    // Grabbing takes the record out of slot 0 and puts it back as the latest one, so the count
    // stays at 2 and the resumed measure is found at index 1.
    Up({14, 12});
    ASSERT_EQ(g->measure_count, 2);
    EXPECT_EQ(g->measuring, 1);
    const Measurement& resumed = g->measurements[1];
    ExpectPoint(resumed.start, {60, 10}); // the old end is now fixed
    EXPECT_EQ(g->skip_next_rotation, 1);

    // Alt is let go, and the measure goes on following the cursor like a newly started one. The
    // untouched record has moved to index 0.
    host().setModifiers(0);
    Move({30, 40});
    ExpectPoint(g->measurements[1].end, {30, 40});
    ExpectPoint(g->measurements[0].start, {10, 200});
}

// An end is within reach up to five pixels away on both axes; the sixth is outside. The only
// kept record is reachable like any other.
TEST_F(ToolHandlersTest, AltReachesAnEndFivePixelsAwayButNotSix) {
    // The label is kept well away from both ends, so none of the positions below can hit it
    // instead of an end.
    Retain({100, 100}, {200, 100}, {300, 300, 360, 340});
    host().setModifiers(kAltKey);
    const struct {
        RealPoint at;
        int32_t grabIndex, grabStart;
    } cases[] = {
        {{105, 105}, 0, 1},  {{95, 95}, 0, 1},   {{205, 95}, 0, 0},   {{195, 105}, 0, 0},
        {{106, 100}, -1, 0}, {{100, 94}, -1, 0}, {{194, 100}, -1, 0}, {{200, 106}, -1, 0},
    };
    for (const auto& c : cases) {
        Move(c.at);
        EXPECT_EQ(g->grab_index, c.grabIndex) << c.at.x << "," << c.at.y;
        // Which end was taken has a meaning just when something was grabbed, so it is not compared
        // for the misses.
        if (c.grabIndex == 0) {
            EXPECT_EQ(g->grab_start, c.grabStart) << c.at.x << "," << c.at.y;
        }
    }
}

TEST_F(ToolHandlersTest, RetainedMeasuresAgeOutWithTheTimer) {
    InstallHandles();
    g->settings.annot_mode = kAnnotShow | kAnnotContinuously | kAnnotAfterMeasure; // "For"
    // Two ticks are the whole life of a kept record: the first leaves it in place, the second
    // removes it.
    g->settings.annot_delay = 2;
    Retain({10, 10}, {60, 10}, {0, 0, 8, 8});
    Click({100, 100}); // a live one never ages out

    TimerMessage other{};
    other.timer = reinterpret_cast<TimerHandle>(&other);
    // A tick of a foreign timer must not count. If it did, the first real tick would already be
    // the record's second and the count of 2 below would fail.
    OnTimer(&other);
    TimerMessage tick = Tick();
    OnTimer(&tick);
    EXPECT_EQ(g->measure_count, 2);
    OnTimer(&tick);
    ASSERT_EQ(g->measure_count, 1);
    EXPECT_EQ(g->measuring, 1);
    EXPECT_TRUE(Covers(Invalidated(), {0, 0, 400, 400}));

    g->settings.annot_mode |= kAnnotIndefinitely;
    Click({150, 150}); // finishes the live one, kept for 2 s once the timer counts again
    // More ticks than the record has seconds, which shows that the countdown stands still while
    // the indefinite mode is on.
    for (int i = 0; i < 5; ++i)
        OnTimer(&tick);
    ASSERT_EQ(g->measure_count, 1);
    EXPECT_EQ(g->measuring, 0);

    g->settings.annot_mode &= ~kAnnotIndefinitely;
    // The ticks spent in indefinite mode have not shortened the lifetime, so two more are needed
    // from here.
    OnTimer(&tick);
    EXPECT_EQ(g->measure_count, 1);
    OnTimer(&tick);
    EXPECT_EQ(g->measure_count, 0);
}

TEST_F(ToolHandlersTest, NotificationsFollowTheDocumentAndItsView) {
    InstallHandles();
    Retain({10, 10}, {60, 10}, {0, 0, 8, 8});
    document->setRulerUnits(doc::RulerUnits::Inches);
    Notify(6);
    // The kept record's text is rebuilt in the new unit: 50 / 72 = 0.694 in.
    EXPECT_STREQ(g->measurements[0].text.lines[0], "0.694 in");

    Invalidated();
    Notify(4); // the same first view: only redrawn
    EXPECT_EQ(g->measure_count, 1);
    EXPECT_TRUE(Covers(Invalidated(), {0, 0, 400, 400}));

    Notify(2);
    Notify(5);
    // Neither of these two notifications may drop a kept record.
    EXPECT_EQ(g->measure_count, 1);

    host().preferences().put("", "selectionTolerance", int32_t(9));
    Notify(7);
    // The new tolerance takes effect through the notification, without selecting the tool again.
    EXPECT_EQ(g->selection_tolerance, 9);

    Notify(8);
    EXPECT_EQ(g->artboard_coordinates, 1);
    // Takes back the artboard coordinates that the notification before it had turned on.
    OnIncreaseDiameter(&message_);
    EXPECT_EQ(g->artboard_coordinates, 0);

    g->measure_view = nullptr; // as if another view had become the first
    Notify(3);
    // A changed first view makes the kept records meaningless, so they go and the new view is
    // remembered. In the last step below the view is forgotten as well.
    EXPECT_EQ(g->measure_count, 0);
    EXPECT_NE(g->measure_view, nullptr);

    Retain({10, 10}, {60, 10}, {0, 0, 8, 8});
    Notify(1);
    EXPECT_EQ(g->measure_count, 0);
    EXPECT_EQ(g->measure_view, nullptr);
}

TEST_F(ToolHandlersTest, SelectReadsTheHostAndDeselectDropsTheLiveMeasure) {
    host().settings().decimalSeparator = ',';
    host().preferences().put("", "selectionTolerance", int32_t(4));
    // The constructor has already selected the tool once, so a second call is needed to pick up
    // the host values changed here.
    OnSelect(&message_);
    EXPECT_EQ(g->decimal_separator[0], ',');
    EXPECT_EQ(g->selection_tolerance, 4);
    EXPECT_TRUE(Covers(Invalidated(), {0, 0, 400, 400}));

    Retain({10, 10}, {60, 10}, {0, 0, 8, 8});
    Click({100, 100});
    OnDeselect(&message_);
    EXPECT_EQ(g->tool_deselected, 1);
    EXPECT_EQ(g->measuring, 0);
    // One kept and one live record existed; just the live one is gone, and a redraw is asked for
    // to wipe it from the screen.
    EXPECT_EQ(g->measure_count, 1);
    EXPECT_FALSE(Invalidated().empty());
}

// A tolerance no search can use is taken as no preference at all.
TEST_F(ToolHandlersTest, AnUnusableSelectionToleranceCountsAsMissing) {
    // Covers both ends of the integer range, a negative value and one just over a thousand. None
    // may be stored as it is; the tolerance falls back to 6.
    for (int32_t stored : {INT32_MIN, -1, 1001, INT32_MAX}) {
        host().preferences().put("", "selectionTolerance", stored);
        OnSelect(&message_);
        EXPECT_EQ(g->selection_tolerance, 6) << stored;
        Notify(7);
        EXPECT_EQ(g->selection_tolerance, 6) << stored;
    }
}

TEST_F(ToolHandlersTest, SelectWithoutADocumentKeepsTheView) {
    host().workspace().close(document);
    // Clears what the constructor's selection may have stored, so a null afterwards means that
    // this selection set no view. The odd rectangle serves the same purpose: its right side must
    // still read 3.
    g->measure_view = nullptr;
    g->view_rect = {1, 2, 3, 4};
    OnSelect(&message_);
    EXPECT_EQ(g->measure_view, nullptr);
    EXPECT_EQ(g->view_rect.right, 3);
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(ToolHandlersTest, InvalidateAsksForEveryMeasuresArea) {
    Retain({10, 10}, {60, 10}, {100, 100, 160, 140});
    Retain({10, 200}, {60, 200}, {200, 100, 260, 140});
    // Discards the redraws from making the records, so the single rectangle below comes from
    // OnInvalidate alone.
    Invalidated();
    AnnotatorMessage message{};
    message.view = View();
    OnInvalidate(&message);
    const std::vector<ViewRect> rects = Invalidated();
    // The areas are joined into one request, which has to span both labels and both lines.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(Covers(rects, {100, 100, 260, 140}));
    EXPECT_TRUE(Covers(rects, g->measurements[0].line_rect));
    EXPECT_TRUE(Covers(rects, g->measurements[1].line_rect));
}

} // namespace
