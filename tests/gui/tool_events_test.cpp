// The one road from a pointer on a view to the tool messages: which tool gets what, in which
// order, and where the cursor is in artwork coordinates.
#include "gui_fixture.h"

#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/tool_events.h"
#include "hostapi/ai_suites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

// A ToolEvents object is driven with tool choices, pointer moves, presses and releases, and the
// messages that arrive at a recording module are compared with the expected list. The module
// appends the tool's name, the selector and the cursor to one shared vector, so the order of
// entries is the order of delivery. The fixture registers two tools that differ in their options
// and sets up a zoomed, shifted view. Tests that are not about selection empty the vector once a
// tool is chosen, which drops its Select message from the comparison.
struct Received {
    std::string tool;
    std::string selector;
    RealPoint cursor{};
};
std::vector<Received> received;

// The message is read as a ToolMessage only after the caller matched, since the void pointer says
// nothing about its type. Wrapping the caller in std::string compares the characters, not the
// addresses.
HostErr RecordingModule(const char* caller, const char* selector, void* message) {
    if (std::string(caller) == kToolCaller) {
        auto* tool = static_cast<ToolMessage*>(message);
        // The handle in the message is cast back to the host's Tool to get the name. Name,
        // selector and cursor are copied, so an entry stays readable after the call has returned.
        received.push_back({reinterpret_cast<Tool*>(tool->tool)->name, selector, tool->cursor});
    }
    return kNoErr;
}

class ToolEventsTest : public ::testing::Test {
  protected:
    // The comma expression makes sure the application exists before the Host is constructed.
    // Members are initialised in declaration order, so events can take the finished host.
    ToolEventsTest() : host((ensureGuiApplication(), HostOptions{})), events(host) {
        // The vector outlives a fixture, so entries of an earlier test have to go.
        received.clear();
        LoadedModule& module = host.addModule("recorder", RecordingModule);
        measuring = addTool("Measuring Tool", module, kToolWantsToTrackCursor);
        quiet = addTool("Quiet Tool", module, 0);
        view.setSize(400, 300);
        view.setZoom(2);
        // With this origin and zoom 2, a view point maps to x = 10 + h/2 and y = 100 − v/2, so a
        // mix-up of scale, offset or direction changes the numbers the tests expect.
        view.setOrigin({10, 100});
    }

    // Returns a pointer to the tool as the host stores it, not to the moved-from local. The first
    // pointer is kept while the second tool is added, so the host's entries must not change
    // address.
    Tool* addTool(const std::string& name, LoadedModule& owner, int32_t options) {
        Tool tool;
        tool.name = name;
        tool.owner = &owner;
        tool.options = options;
        return &host.objects().addTool(std::move(tool));
    }

    // Joins tool and selector into one string, so that a single comparison checks recipient, kind
    // and order.
    std::vector<std::string> selectors() const {
        std::vector<std::string> names;
        for (const Received& r : received)
            names.push_back(r.tool + ": " + r.selector);
        return names;
    }

    Host host;
    ToolEvents events;
    doc::DocumentView view;
    Tool* measuring = nullptr;
    Tool* quiet = nullptr;
};

TEST_F(ToolEventsTest, ChoosingToolsDeselectsTheOldOneBeforeSelectingTheNew) {
    Tool* selection = host.objects().toolNamed("Selection Tool");
    events.choose(measuring);
    events.choose(measuring); // already current: nothing
    events.choose(quiet);
    events.choose(selection); // the host's own tool gets no message
    events.choose(measuring);
    // Five choices give five messages: select, nothing, deselect and select, deselect alone,
    // select alone.
    EXPECT_EQ(selectors(),
              (std::vector<std::string>{"Measuring Tool: AI Select", "Measuring Tool: AI Deselect",
                                        "Quiet Tool: AI Select", "Quiet Tool: AI Deselect",
                                        "Measuring Tool: AI Select"}));
    EXPECT_EQ(host.objects().selectedTool, measuring);
}

TEST_F(ToolEventsTest, MovesTrackOrDragAndEveryMessageCarriesTheArtworkPoint) {
    events.choose(measuring);
    received.clear();
    events.move(view, {20, 40});
    // The move before it already reported this point, so the press adds no tracking message of its
    // own.
    events.down(view, {20, 40});
    events.move(view, {30, 40});
    events.up(view, {30, 40});
    events.move(view, {0, 0});
    ASSERT_EQ(selectors(), (std::vector<std::string>{
                               "Measuring Tool: AI Track Cursor", "Measuring Tool: AI Mouse Down",
                               "Measuring Tool: AI Mouse Drag", "Measuring Tool: AI Mouse Up",
                               "Measuring Tool: AI Track Cursor"}));
    // h = (x − 10)·2, v = (100 − y)·2
    EXPECT_FLOAT_EQ(received[0].cursor.x, 20);
    // v = 40 gives 100 − 40/2 = 80.
    EXPECT_FLOAT_EQ(received[0].cursor.y, 80);
    // The drag at h = 30 gives 10 + 30/2 = 25.
    EXPECT_FLOAT_EQ(received[2].cursor.x, 25);
    // The view's corner {0, 0} is the origin itself.
    EXPECT_FLOAT_EQ(received[4].cursor.x, 10);
    EXPECT_FLOAT_EQ(received[4].cursor.y, 100);
}

TEST_F(ToolEventsTest, ATrackingMoveOnlyReachesAToolThatAskedForIt) {
    events.choose(quiet);
    received.clear();
    events.move(view, {5, 5});
    // This tool was never told of the point, yet no tracking message comes before the press: the
    // option governs that one as well.
    events.down(view, {5, 5});
    events.move(view, {6, 6});
    EXPECT_EQ(selectors(),
              (std::vector<std::string>{"Quiet Tool: AI Mouse Down", "Quiet Tool: AI Mouse Drag"}));
}

TEST_F(ToolEventsTest, AChangeOfToolEndsAPressSoTheNextToolTracksAgain) {
    events.choose(measuring);
    events.down(view, {5, 5});
    // The tool changes with the button still down and no release in between. Were the press
    // remembered, the move below would arrive as a drag.
    events.choose(quiet);
    events.choose(measuring);
    received.clear();
    events.move(view, {6, 6});
    EXPECT_EQ(selectors(), (std::vector<std::string>{"Measuring Tool: AI Track Cursor"}));
}

TEST_F(ToolEventsTest, APressWhereTheCursorWasNotTrackedToIsPrecededByTheMoveThere) {
    events.choose(measuring);
    received.clear();
    events.down(view, {20, 40}); // the pointer jumped here
    events.up(view, {20, 40});
    events.down(view, {20, 40}); // still where the tool last saw it
    events.up(view, {20, 40});
    // Moves the last tracked point to {30, 40}, so the press at {50, 60} again needs a tracking
    // message first.
    events.move(view, {30, 40});
    events.down(view, {50, 60});
    ASSERT_EQ(selectors(),
              (std::vector<std::string>{
                  "Measuring Tool: AI Track Cursor", "Measuring Tool: AI Mouse Down",
                  "Measuring Tool: AI Mouse Up", "Measuring Tool: AI Mouse Down",
                  "Measuring Tool: AI Mouse Up", "Measuring Tool: AI Track Cursor",
                  "Measuring Tool: AI Track Cursor", "Measuring Tool: AI Mouse Down"}));
    // Entries 6 and 7 are the inserted move and its press. Both come from the same view point, so
    // exact equality is right here.
    EXPECT_EQ(received[6].cursor.x, received[7].cursor.x);
    EXPECT_EQ(received[6].cursor.y, received[7].cursor.y);
}

TEST_F(ToolEventsTest, OptionsAndTheDiameterKeyGoToTheirTool) {
    // The message goes to the tool named, which does not become current: choosing the other tool
    // below sends no Deselect to it.
    events.editOptions(quiet);
    events.increaseDiameter(); // no current tool yet: nobody
    events.choose(measuring);
    events.increaseDiameter();
    EXPECT_EQ(selectors(),
              (std::vector<std::string>{"Quiet Tool: AI Edit Options", "Measuring Tool: AI Select",
                                        "Measuring Tool: AI Increase Diameter"}));
}

} // namespace
} // namespace gw::test
