// The tool as a person uses it, through session scripts: what reaches the host's preferences,
// the Info panel and the cursor, what is redrawn, and how long finished measurements stay.
#include "tests/support/draw_records.h"
#include "tests/support/session_log.h"
#include "tests/support/session_scripts.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <string>
#include <vector>

namespace {

using gw::test::LastPrefWrites;
using gw::test::RunSession;
using gw::test::SessionRun;

// A document the view shows at zoom 1: view pixel (h, v) is artwork point (h, 400 - v).
const std::string kDocument = std::string("new 400 400\n") + gw::test::kPageView;
const std::string kTool = gw::test::kGaugewrenTool;
// Separates the parts of a script whose records a test compares.
const std::string kMark = "dump prefs\n";

// Turns each pair into one preference line of a session script. The tests put these lines ahead of
// "start", so the settings stand in the script before the session begins.
std::string Settings(std::initializer_list<std::pair<const char*, int>> values) {
    std::string lines;
    for (const auto& [key, value] : values)
        lines += gw::test::ModulePref(key, value);
    return lines;
}

// The records between the marks: part 0 before the first, part n after the n-th.
std::vector<std::vector<QJsonObject>> Parts(const SessionRun& run) {
    // The list opens with one empty part, so part 0 exists even for a run without records. A
    // script with n marks gives n + 1 parts, and the last may be empty: records a, prefs, b, c,
    // prefs become {a}, {b, c}, {}.
    std::vector<std::vector<QJsonObject>> parts(1);
    for (const QJsonObject& record : run.records) {
        // A mark's own record ends the current part and is stored in none, so counts such as
        // HostWrites(...).size() are not disturbed by it.
        if (record.value("ev").toString() == "prefs")
            parts.emplace_back();
        else
            parts.back().push_back(record);
    }
    return parts;
}

// Keeps the order of the run, so back() of the result is the latest record of that kind. A record
// without "ev" reads as an empty string and does not match a named event.
std::vector<QJsonObject> Of(const std::vector<QJsonObject>& records, const QString& ev) {
    std::vector<QJsonObject> found;
    for (const QJsonObject& record : records)
        if (record.value("ev").toString() == ev) found.push_back(record);
    return found;
}

// The host's own preferences the module wrote (its settings go under its own prefix).
std::vector<QJsonObject> HostWrites(const std::vector<QJsonObject>& records) {
    std::vector<QJsonObject> found;
    // A record with no "prefix" at all also reads as empty here and counts as a write to the
    // host's own preferences.
    for (const QJsonObject& record : Of(records, "pref-write"))
        if (record.value("prefix").toString().isEmpty()) found.push_back(record);
    return found;
}

// A line drawn between the two view points, either way round.
bool DrawsLine(const std::vector<QJsonObject>& records, int h1, int v1, int h2, int v2) {
    // One matching draw record is enough. A part without draw records gives false as well, so a
    // test that expects a line to be gone has to put a "draw" into that part of its script.
    for (const QJsonObject& draw : Of(records, "draw"))
        if (!gw::test::LinesBetween(draw, h1, v1, h2, v2).isEmpty() ||
            !gw::test::LinesBetween(draw, h2, v2, h1, v1).isEmpty())
            return true;
    return false;
}

bool DrawsText(const std::vector<QJsonObject>& records, const QString& text) {
    for (const QJsonObject& draw : Of(records, "draw"))
        if (!gw::test::Texts(draw, text).isEmpty()) return true;
    return false;
}

// The centres of the readout boxes drawn, in drawing order (the measures' order).
std::vector<std::pair<int, int>> LabelCentres(const std::vector<QJsonObject>& records) {
    std::vector<std::pair<int, int>> centres;
    const std::vector<QJsonObject> draws = Of(records, "draw");
    // Only the last draw is used below, because earlier draws could list the same boxes again.
    // back() must not be called on an empty vector, hence the early return.
    if (draws.empty()) return centres;
    for (const QJsonArray& rect : gw::test::FrameRects(draws.back()))
        centres.push_back(gw::test::Centre(rect));
    return centres;
}

// True when one single invalidated rectangle (left, top, right, bottom) covers the whole area
// asked for. Two rectangles that cover it only together do not count, while a larger one does, so
// the tests state the least area that must be redrawn.
bool Invalidates(const std::vector<QJsonObject>& records, int l, int t, int r, int b) {
    for (const QJsonObject& record : Of(records, "invalidate")) {
        const QJsonArray rect = record.value("rect").toArray();
        if (rect.size() == 4 && rect[0].toInt() <= l && rect[1].toInt() <= t &&
            rect[2].toInt() >= r && rect[3].toInt() >= b)
            return true;
    }
    return false;
}

// The cursor resources set, with repeats of the same one dropped.
std::vector<int> Cursors(const SessionRun& run) {
    // Only neighbouring repeats are merged: 16000, 16000, 16001, 16000 becomes 16000, 16001,
    // 16000, so going back to an earlier cursor stays visible. The result is empty if no cursor
    // was set.
    std::vector<int> cursors;
    for (const QJsonObject& record : run.events("cursor")) {
        const int resource = record.value("resource").toInt();
        if (cursors.empty() || cursors.back() != resource) cursors.push_back(resource);
    }
    return cursors;
}

SessionRun RunOk(const std::string& script) {
    SessionRun run = RunSession(script);
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. The test
    // therefore goes on after a failed run, with the failure recorded.
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    return run;
}

TEST(ToolSession, AMeasurementCopiesItsAngleAndDistanceToTheHost) {
    // View points (0, 400) and (10, 390) are artwork points (0, 0) and (10, 10): 45 degrees,
    // cosine and sine 0.7071, length sqrt(200) = 14.142.
    const SessionRun run =
        RunOk(Settings({{"set_angle", 1}, {"set_distance", 1}}) + "start\n" + kDocument + kTool +
              "move 0 400\nclick 0 400\nmove 10 390\nclick 10 390\n");
    const auto writes = LastPrefWrites(run, "");
    // Ends the test when nothing was copied, before at() looks up the values below.
    ASSERT_TRUE(writes.contains("constrain/angle")) << run.describe();
    EXPECT_NEAR(writes.at("constrain/angle").toDouble(), 45, 1e-4);
    EXPECT_NEAR(writes.at("constrain/cos").toDouble(), 0.7071, 1e-4);
    EXPECT_NEAR(writes.at("constrain/sin").toDouble(), 0.7071, 1e-4);
    EXPECT_NEAR(writes.at("cursorKeyLength").toDouble(), 14.142, 1e-3);
    EXPECT_EQ(Cursors(run).back(), 16003);
}

TEST(ToolSession, AltRotatesTheCopyStateAndTheCursorShowsIt) {
    // The run begins in the state with cursor 16000, the one that copies nothing, and each press
    // of Alt goes one state further. The first press is held over two moves and must still count
    // once; a second step there would skip or repeat an entry in the expected list. Alt is
    // released before the next press, as a held key makes no new press.
    const SessionRun run =
        RunOk(Settings({{"set_angle", 2}, {"set_distance", 2}}) + "start\n" + kDocument + kTool +
              "move 50 50\nkeys alt\nmove 51 50\nmove 52 50\nkeys\nmove 53 50\n"
              "keys alt\nmove 54 50\nkeys\nmove 55 50\n" // state 2: the angle
              "keys alt\nmove 56 50\nkeys\nmove 0 400\nclick 0 400\nmove 30 "
              "360\nclick 30 360\n"); // state
                                      // 3:
                                      // both
    EXPECT_EQ(Cursors(run), (std::vector<int>{16000, 16001, 16002, 16003})) << run.describe();
    const auto writes = LastPrefWrites(run, "");
    // From artwork (0, 0) to (30, 40): length 50 and angle atan(40 / 30) = 53.130 degrees. Both
    // being written shows that the third state copies both.
    EXPECT_NEAR(writes.at("cursorKeyLength").toDouble(), 50, 1e-3);
    EXPECT_NEAR(writes.at("constrain/angle").toDouble(), 53.130, 1e-3);
}

TEST(ToolSession, NothingIsCopiedWhenTheStateSaysSo) {
    // A whole measurement of length 50 is finished here, so the absence of writes comes from the
    // copy state and not from a missing measure.
    const SessionRun run = RunOk("start\n" + kDocument + kTool +
                                 "move 0 400\nclick 0 400\nmove 30 360\nclick 30 360\n");
    EXPECT_TRUE(LastPrefWrites(run, "").empty()) << run.describe();
    EXPECT_EQ(Cursors(run).back(), 16000);
}

TEST(ToolSession, TheInfoPanelFollowsTheLiveMeasure) {
    const SessionRun run =
        RunOk("start\n" + kDocument + kTool + "move 10 390\nclick 10 390\nmove 40 350\n" + kMark);
    const std::vector<QJsonObject> infos = Of(Parts(run)[0], "info");
    ASSERT_FALSE(infos.empty()) << run.describe();
    const QJsonObject values = infos.back().value("values").toObject();
    EXPECT_DOUBLE_EQ(values.value("15").toDouble(), 40);
    // Info values are artwork coordinates, whose y counts up from the page's top edge.
    EXPECT_DOUBLE_EQ(values.value("16").toDouble(), -350);
    // From (10, 390) to (40, 350) the pointer goes 30 right and 40 up. The vertical offset is
    // expected as -40, counted downwards, while the angle is +53.130, counted with up as positive.
    // The length is sqrt(900 + 1600) = 50. There is only one click, so these are the values of a
    // measure still in progress.
    EXPECT_DOUBLE_EQ(values.value("2").toDouble(), 30);
    EXPECT_DOUBLE_EQ(values.value("3").toDouble(), -40);
    EXPECT_NEAR(values.value("5").toDouble(), 53.130, 1e-3);
    EXPECT_DOUBLE_EQ(values.value("4").toDouble(), 50);
}

TEST(ToolSession, BothMouseModesMeasureAsAPersonExpects) {
    // The distance written at each finish tells which two points were measured.
    const std::string copyDistance = Settings({{"set_distance", 1}});
    const SessionRun twoClick =
        RunOk(copyDistance + "start\n" + kDocument + kTool +
              "down 10 390\nmove 40 350\nup 40 350\n" + kMark + // a drag fixes only the start
              "move 40 300\nclick 40 300\n" + kMark +           // the second release ends it
              "move 100 100\n");
    auto parts = Parts(twoClick);
    EXPECT_TRUE(HostWrites(parts[0]).empty()) << twoClick.describe();
    // Exactly one write is required, which also makes the index [0] below valid.
    ASSERT_EQ(HostWrites(parts[1]).size(), 1u) << twoClick.describe();
    // The 50 tells where the start was fixed: from the release point (40, 350) to (40, 300) it is
    // 50, whereas from the press point (10, 390) it would be 94.868.
    EXPECT_NEAR(HostWrites(parts[1])[0].value("value").toDouble(), 50, 1e-3);
    EXPECT_TRUE(HostWrites(parts[2]).empty());

    // With click_drag on, the press fixes the start and the release the end: (10, 390) to (40,
    // 350) is again 50. The first mark stands before the release, so part 0 proves that dragging
    // alone writes nothing.
    const SessionRun clickDrag =
        RunOk(copyDistance + "pref Gaugewren click_drag bool on\nstart\n" + kDocument + kTool +
              "move 10 390\ndown 10 390\nmove 40 350\n" + kMark + "up 40 350\n" + kMark +
              "move 100 100\ndraw\n" + kMark + "click 100 100\n");
    parts = Parts(clickDrag);
    EXPECT_TRUE(HostWrites(parts[0]).empty()) << clickDrag.describe();
    ASSERT_EQ(HostWrites(parts[1]).size(), 1u) << clickDrag.describe();
    EXPECT_NEAR(HostWrites(parts[1])[0].value("value").toDouble(), 50, 1e-3);
    // Moving without the button moves no end.
    EXPECT_TRUE(DrawsLine(parts[2], 10, 390, 40, 350)) << clickDrag.describe();
    // This line would appear if the finished measure's end still followed the pointer to (100,
    // 100).
    EXPECT_FALSE(DrawsLine(parts[2], 10, 390, 100, 100));
    // A click in place measures no length, and a Keyboard Increment of 0 is never written.
    EXPECT_TRUE(HostWrites(parts[3]).empty());
}

TEST(ToolSession, WhileMeasuringTheLineAndTheReadoutAreRedrawn) {
    // Part 1 holds just the effects of the last move. It has no "draw" command, so the line found
    // there was redrawn because of the move itself.
    const SessionRun run =
        RunOk("start\n" + kDocument + kTool + "move 100 300\nclick 100 300\nmove 150 250\n" +
              kMark + "move 200 280\n" + kMark);
    const auto parts = Parts(run);
    // Both line areas are the line's bounding box grown by 12 pixels on each side. The old line
    // from (100, 300) to (150, 250) gives 88, 238, 162, 312, and the new one to (200, 280) gives
    // 88, 268, 212, 312.
    EXPECT_TRUE(Invalidates(parts[1], 88, 238, 162, 312)) << run.describe(); // the old line
    EXPECT_TRUE(Invalidates(parts[1], 88, 268, 212, 312));                   // the new one
    // Taken from the new end (200, 280): 12 to the left, 12 below, 36 + 12 = 48 above, and to the
    // right as far as 400.
    EXPECT_TRUE(Invalidates(parts[1], 188, 280 - 36 - 12, 400, 292));        // the readout
    EXPECT_TRUE(DrawsLine(parts[1], 100, 300, 200, 280));
}

TEST(ToolSession, FinishedMeasuresStayForTheirTimeOrIndefinitely) {
    const std::string measure =
        kTool + "move 100 300\nclick 100 300\nmove 150 250\nclick 150 250\n";
    // With a delay of 2 the measure must survive the first tick and be gone after the second. Each
    // part ends in a "draw", so the missing line in part 2 is a real result and not a lack of
    // drawing.
    const SessionRun forTwo =
        RunOk(Settings({{"annot_mode", 0x38}, {"annot_delay", 2}}) + "start\n" + kDocument +
              measure + "draw\n" + kMark + "tick\ndraw\n" + kMark + "tick\ndraw\n");
    auto parts = Parts(forTwo);
    EXPECT_TRUE(DrawsLine(parts[0], 100, 300, 150, 250)) << forTwo.describe();
    EXPECT_TRUE(DrawsLine(parts[1], 100, 300, 150, 250));
    EXPECT_FALSE(DrawsLine(parts[2], 100, 300, 150, 250));
    // The second tick must also invalidate the whole 400 by 400 area, otherwise the old line would
    // stay on the screen until something else caused a redraw.
    EXPECT_TRUE(Invalidates(parts[2], 0, 0, 400, 400));

    // Without those two settings five ticks, well past the delay used above, leave the measure in
    // place.
    const SessionRun indefinitely =
        RunOk("start\n" + kDocument + measure + kMark + "tick 5\ndraw\n");
    EXPECT_TRUE(DrawsLine(Parts(indefinitely)[1], 100, 300, 150, 250)) << indefinitely.describe();
}

TEST(ToolSession, AnotherToolDropsTheLiveMeasure) {
    // The click at (150, 250) after the tool change must be a new start. Had the first start at
    // (100, 300) survived, that click would finish a measure and write 70.711 in part 0. As it is,
    // the one write comes in part 1, from (150, 250) to (160, 250), a length of 10.
    const SessionRun run =
        RunOk(Settings({{"set_distance", 1}}) + "start\n" + kDocument + kTool +
              "move 100 300\nclick 100 300\nmove 150 250\n"
              "tool \"Adobe Eyedropper Tool\"\n" +
              kTool + "move 150 250\nclick 150 250\n" + kMark + "move 160 250\nclick 160 250\n");
    const auto parts = Parts(run);
    EXPECT_TRUE(HostWrites(parts[0]).empty()) << run.describe(); // the click started anew
    ASSERT_EQ(HostWrites(parts[1]).size(), 1u);
    EXPECT_NEAR(HostWrites(parts[1])[0].value("value").toDouble(), 10, 1e-3);
}

TEST(ToolSession, ANewRulerUnitRewritesTheReadouts) {
    // The offsets 30 and 40 give 50 points, and 50 / 72 = 0.694 inches. The measure is already
    // finished when the unit changes, so its stored readout has to be made anew.
    const SessionRun run =
        RunOk("start\n" + kDocument + kTool +
              "move 100 300\nclick 100 300\nmove 130 260\nclick 130 260\ndraw\n" + kMark +
              "units inches\ndraw\n");
    const auto parts = Parts(run);
    EXPECT_TRUE(DrawsText(parts[0], "50 pt")) << run.describe();
    EXPECT_TRUE(DrawsText(parts[1], "0.694 in")) << run.describe();
}

TEST(ToolSession, ReadoutsUseTheHostsDecimalSeparator) {
    // The offsets are 50 and 50, so the length is 70.711 and the angle 45. The angle keeps its
    // three decimals even when they are zeros, unlike the length "50 pt" in the test above, so the
    // comma shows in both texts.
    const SessionRun run = RunOk("start\n" + kDocument + "decimal-separator ,\n" + kTool +
                                 "move 0 400\nclick 0 400\nmove 50 350\nclick 50 350\ndraw\n");
    EXPECT_TRUE(DrawsText(Parts(run)[0], "70,711 pt")) << run.describe();
    EXPECT_TRUE(DrawsText(Parts(run)[0], "45,000\u00b0")) << run.describe();
}

// Without a document there is nothing to redraw: no notification may end in an error dialog.
TEST(ToolSession, NotificationsWithoutADocumentShowNoError) {
    const SessionRun run = RunOk("start\nnotify \"AI Document Ruler Unit Changed Notifier\"\n"
                                 "notify \"AI Document Changed Notifier\"\n"
                                 "notify \"AI Document View Changed Notifier\"\ntick 3\n");
    // Each record is searched for both signs of an error: a dialog shown, and a message that came
    // back with a result other than 0.
    for (const QJsonObject& record : run.records) {
        EXPECT_NE(record.value("ev").toString(), "dialog") << run.describe();
        if (record.value("ev").toString() == "message") {
            EXPECT_EQ(record.value("result").toInt(), 0) << run.describe();
        }
    }
}

TEST(ToolSession, AltClickOnALabelDeletesItsMeasureAndWithShiftAll) {
    const std::string measures = kTool +
                                 "move 100 300\nclick 100 300\nmove 130 260\nclick 130 260\n"
                                 "move 200 100\nclick 200 100\nmove 260 100\nclick 260 100\n"
                                 "draw\n";
    // The first run only finds out where the labels lie. The later runs repeat the same measures
    // and so can click on the same places, with labels[0] belonging to the first measure.
    const SessionRun listed = RunOk("start\n" + kDocument + measures);
    const auto labels = LabelCentres(Parts(listed)[0]);
    ASSERT_EQ(labels.size(), 2u) << listed.describe();
    // The trailing newline lets one call finish either a "move" or a "click" line.
    const auto at = [](std::pair<int, int> p) {
        return std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
    };

    // Alt is down before the pointer reaches the label and is released after the click. Part 2
    // holds only the final draw, so lines drawn before the deletion cannot be mistaken for the
    // result.
    const SessionRun one =
        RunOk("start\n" + kDocument + measures + kMark + "keys alt\nmove " + at(labels[0]) +
              "click " + at(labels[0]) + "keys\n" + kMark + "draw\n");
    auto parts = Parts(one);
    EXPECT_FALSE(DrawsLine(parts[2], 100, 300, 130, 260)) << one.describe();
    EXPECT_TRUE(DrawsLine(parts[2], 200, 100, 260, 100));

    // The click is on the second label, so the loss of the first measure shows that Shift widens
    // the deletion beyond the label hit.
    const SessionRun all =
        RunOk("start\n" + kDocument + measures + kMark + "keys alt shift\nmove " + at(labels[1]) +
              "click " + at(labels[1]) + "keys\n" + kMark + "draw\n");
    parts = Parts(all);
    EXPECT_FALSE(DrawsLine(parts[2], 100, 300, 130, 260)) << all.describe();
    EXPECT_FALSE(DrawsLine(parts[2], 200, 100, 260, 100));
}

TEST(ToolSession, TheDiameterKeySwitchesGlidescanToArtboardCoordinates) {
    gw::test::SessionOptions options;
    options.files["path.svg"] =
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:gw="urn:gaugewren:svg:1" width="400pt" )"
        R"(height="400pt" viewBox="0 0 400 400"><metadata><gw:document ruler-units="3">)"
        // An artboard whose top-left corner is (50, 50) on the page, stored from the bottom.
        R"(<gw:artboard name="A" bounds="50 350 350 50" ruler-origin="0 0"/></gw:document>)"
        R"(</metadata><path id="p" d="M 100 300 L 300 300" stroke="black" fill="none"/></svg>)";
    // No click is made: the readout comes from hovering over the path's first anchor. After the
    // key the pointer steps one pixel away and back, so part 1 is read at the same anchor. Its y
    // is 300 from the page's top and 300 - 50 = 250 from the artboard's.
    const SessionRun run =
        RunSession("start\nopen path.svg\nview 400 400 zoom 1 origin 0 0\n" + kTool +
                       "move 100 300\n" + kMark + "increase-diameter\nmove 101 300\nmove 100 300\n",
                   options);
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const auto parts = Parts(run);
    // Counted from the page's top-left corner, y down, the anchor reads as the file has it,
    // (100, 300); from the artboard's, (50, 250).
    EXPECT_TRUE(DrawsText(parts[0], "300 pt")) << run.describe();
    EXPECT_FALSE(DrawsText(parts[0], "250 pt"));
    EXPECT_TRUE(DrawsText(parts[1], "250 pt")) << run.describe();
    EXPECT_FALSE(DrawsText(parts[1], "300 pt"));
}

} // namespace
