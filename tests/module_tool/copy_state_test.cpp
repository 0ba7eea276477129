// Which values go to the host's Constrain Angle and Keyboard Increment, how Alt rotates that
// choice, and what reaches the host's preference store.
#include "shell/settings.h"
#include "shell/suites.h"
#include "tests/support/module_on_host.h"
#include "tool/copy_prefs.h"
#include "tool/tool.h"

#include "host/runtime/preference_store.h"

#include <optional>
#include <vector>

namespace {

using namespace gw::test;

// The fixture picks settings and held keys, runs the rotation or copy functions directly on the
// module's globals, and reads the outcome from the state and from the host's preference store. The
// state works as two bits, 1 for the distance and 2 for the angle, so 3 copies both and 0 copies
// nothing. Settings give the starting state, a press of Alt may move it on, and a measurement then
// writes the values it selects. Preferences and pending redraws outlast a single call, so tests
// that loop over cases clear them first.
constexpr int32_t kAltShift = kAltKey | kShiftKey;

class CopyStateTest : public ModuleOnHost {
  protected:
    void Choose(int32_t setAngle, int32_t setDistance, int32_t shiftRequired = 0) {
        g->settings.set_angle = setAngle;
        g->settings.set_distance = setDistance;
        g->settings.shift_required = shiftRequired;
        // The state is derived from the settings, so it has to be worked out again after they
        // change.
        InitialCopyState();
    }
    // A tracking step with these keys held.
    void Step(int32_t modifiers) {
        // The keys must be set first, since the rotation takes no argument and gets them from the
        // host.
        host().setModifiers(modifiers);
        RotateOnAlt();
    }
    // Keys down for one step and up again for the next; the state after each press.
    std::vector<int32_t> Presses(int count, int32_t keys) {
        std::vector<int32_t> states;
        for (int i = 0; i < count; ++i) {
            Step(keys);
            // The state is read while the keys are still down; the step without keys that follows
            // lets the next round count as a new press.
            states.push_back(g->copy_state);
            Step(0);
        }
        return states;
    }
    std::optional<double> HostReal(const char* key) {
        const gw::PreferenceValue* value = host().preferences().find("", key);
        // An empty result means the key was not written, which keeps it apart from a written 0. A
        // value of another type makes std::get throw, and the test fails.
        if (!value) return std::nullopt;
        return std::get<double>(*value);
    }
};

TEST_F(CopyStateTest, AltPressesRotateAsTheSettingsSay) {
    const struct {
        int32_t setAngle, setDistance;
        int32_t initial;
        std::vector<int32_t> afterPresses;
    } cases[] = {
        {1, 4, 2, {2, 2, 2}},       // angle always, distance off
        {2, 1, 1, {3, 1, 3}},       // angle by Alt, distance always
        {2, 2, 0, {1, 2, 3, 0, 1}}, // both by Alt: nothing, distance, angle, both
        {0, 2, 0, {1, 0, 1}},       {1, 1, 3, {3, 3}}, {0, 0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        Choose(c.setAngle, c.setDistance);
        EXPECT_EQ(g->copy_state, c.initial) << c.setAngle << "/" << c.setDistance;
        // The length of the expected list also sets how many presses are made.
        EXPECT_EQ(Presses(int(c.afterPresses.size()), kAltKey), c.afterPresses)
            << c.setAngle << "/" << c.setDistance;
    }
}

TEST_F(CopyStateTest, HoldingAltRotatesOnce) {
    Choose(2, 2);
    // Four steps with Alt held count as one press, so the state goes from 0 to 1 and stays there
    // until a step without the key.
    for (int i = 0; i < 4; ++i)
        Step(kAltKey);
    EXPECT_EQ(g->copy_state, 1);
    Step(0);
    Step(kAltKey);
    EXPECT_EQ(g->copy_state, 2);
}

TEST_F(CopyStateTest, ShiftRequiredWantsBothKeysAndBothReleased) {
    Choose(2, 2, 1);
    EXPECT_EQ(Presses(2, kAltKey), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(g->alt_latched, 0);
    // From 0 this press gives 1. Letting go of Alt alone keeps the press alive, so pressing it
    // again changes nothing, and only after both keys are up does the next press give 2.
    Step(kAltShift);
    EXPECT_EQ(g->copy_state, 1);
    Step(kShiftKey); // Alt up, Shift still down: the press is not over
    Step(kAltShift);
    EXPECT_EQ(g->copy_state, 1);
    Step(0);
    Step(kAltShift);
    EXPECT_EQ(g->copy_state, 2);

    Step(0);
    Choose(2, 2, 0);
    Step(kAltShift);
    Step(kShiftKey); // without the requirement Alt up ends the press
    Step(kAltShift);
    EXPECT_EQ(g->copy_state, 2);
}

TEST_F(CopyStateTest, AGrabbingAltDoesNotRotate) {
    Choose(2, 2);
    // The flag uses up one press and is then cleared: the first leaves the state at 0 and the
    // second moves it to 1.
    g->skip_next_rotation = 1;
    EXPECT_EQ(Presses(2, kAltKey), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(g->skip_next_rotation, 0);
}

TEST_F(CopyStateTest, AMeasurementWritesWhatTheStateSelects) {
    const RealPoint start{0, 0};
    const RealPoint end{10, 10};
    // The line runs at 45 degrees, so cosine and sine are both 0.70711, and its length is the root
    // of 200, about 14.1421.
    const float angle = sMath->PointAngle(&start, &end);
    const float distance = sMath->PointLength(&start, &end);
    const struct {
        int32_t state;
        bool angleKeys, distanceKey;
    } cases[] = {{3, true, true}, {2, true, false}, {1, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        // A fresh store for each state is needed because keys left by state 3 would otherwise
        // still be found under state 0.
        host().preferences() = gw::PreferenceStore{};
        g->copy_state = c.state;
        EXPECT_EQ(CopyToHostPreferences(angle, distance), kNoErr);
        EXPECT_EQ(HostReal("constrain/angle").has_value(), c.angleKeys) << c.state;
        EXPECT_EQ(HostReal("cursorKeyLength").has_value(), c.distanceKey) << c.state;
        if (c.angleKeys) {
            EXPECT_NEAR(*HostReal("constrain/angle"), 45, 1e-4);
            EXPECT_NEAR(*HostReal("constrain/cos"), 0.70711, 1e-4);
            EXPECT_NEAR(*HostReal("constrain/sin"), 0.70711, 1e-4);
        }
        if (c.distanceKey) {
            EXPECT_NEAR(*HostReal("cursorKeyLength"), 14.1421, 1e-3);
        }
    }
}

TEST_F(CopyStateTest, AFailedAngleWriteStopsTheCopy) {
    // Failing the middle write shows the order: the angle is already stored and stays, while the
    // sine and the distance are not reached.
    host().faults().prefWrites.insert("constrain/cos");
    g->copy_state = 3;
    EXPECT_EQ(CopyToHostPreferences(0.5f, 20), gw::kInjectedFaultErr);
    EXPECT_TRUE(HostReal("constrain/angle").has_value());
    EXPECT_FALSE(HostReal("constrain/sin").has_value());
    EXPECT_FALSE(HostReal("cursorKeyLength").has_value());
}

TEST_F(CopyStateTest, AMeasurementOfNoLengthCopiesNothing) {
    g->copy_state = 3;
    // State 3 selects both values, yet a zero length writes neither and still counts as success.
    EXPECT_EQ(CopyToHostPreferences(0, 0), kNoErr);
    EXPECT_FALSE(HostReal("constrain/angle").has_value());
    EXPECT_FALSE(HostReal("cursorKeyLength").has_value());
}

TEST_F(CopyStateTest, CopyingTheAngleRedrawsEveryViewWithAGrid) {
    doc::DocumentView* second = document->addView();
    second->setSize(100, 100);
    view->grid.shown = true;
    second->grid.shown = true;
    // Taking the list empties it, so redraws caused by the setup above are not counted as the
    // copy's.
    host().takeInvalidations();
    g->copy_state = 2;
    CopyToHostPreferences(0.5f, 20);
    std::vector<doc::DocumentView*> redrawn;
    for (const gw::Invalidation& i : host().takeInvalidations())
        redrawn.push_back(i.view);
    EXPECT_EQ(redrawn, (std::vector<doc::DocumentView*>{view, second}));

    second->grid.shown = false;
    g->copy_state = 1; // the distance alone leaves the grid as it is
    CopyToHostPreferences(0.5f, 20);
    EXPECT_TRUE(host().takeInvalidations().empty());
}

TEST_F(CopyStateTest, ChoosingTheToolWithAltResetsTheHostsValues) {
    view->grid.shown = true;
    // The reset needs the setting and Alt together; either one alone leaves the store without
    // these keys.
    const struct {
        int32_t resetOnSelect;
        int32_t modifiers;
        bool reset;
    } cases[] = {{1, kAltKey, true}, {1, 0, false}, {0, kAltKey, false}};
    for (const auto& c : cases) {
        host().preferences() = gw::PreferenceStore{};
        host().takeInvalidations();
        g->settings.reset_on_select = c.resetOnSelect;
        host().setModifiers(c.modifiers);
        ResetHostPreferences();
        EXPECT_EQ(HostReal("cursorKeyLength"), c.reset ? std::optional<double>(1) : std::nullopt);
        // The three angle keys must agree with each other: angle 0 goes with cosine 1 and sine 0.
        EXPECT_EQ(HostReal("constrain/angle"), c.reset ? std::optional<double>(0) : std::nullopt);
        EXPECT_EQ(HostReal("constrain/cos"), c.reset ? std::optional<double>(1) : std::nullopt);
        EXPECT_EQ(HostReal("constrain/sin"), c.reset ? std::optional<double>(0) : std::nullopt);
        // One view shows a grid, so a reset asks for exactly one redraw.
        EXPECT_EQ(host().takeInvalidations().size(), c.reset ? 1u : 0u);
    }
}

} // namespace
