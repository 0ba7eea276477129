// The preferences dialog's frame: its pages and how a person moves between them, what OK and
// Cancel store, the kept measurements after OK, and what a person cannot do meanwhile.
#include "tests/support/session_log.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gw::test::DialogItem;
using gw::test::RunSession;
using gw::test::SessionRun;

// Drives whole sessions through the preferences dialog and checks what its pages share: moving
// between them, the texts and frames they bring along, storing on OK but not on Cancel, and the
// effect of OK on measurements already drawn. Dialog records are filtered by this name and reduced
// to page numbers, stored settings are compared as whole maps, and drawings are reduced to their
// readout texts. The scripts follow the dialog's order, so a control is used after its page has
// been brought to the front.
constexpr const char kDialogName[] = "GaugewrenPreferenceDLOG";

// The records stay in script order, the opening first and then each dump. The About box writes
// dialog records too, and the name keeps them out of the page checks.
QList<QJsonObject> FrameRecords(const SessionRun& run) {
    QList<QJsonObject> frames;
    for (const QJsonObject& record : run.events("dialog"))
        if (record.value("name") == kDialogName) frames.push_back(record);
    return frames;
}

// The page a person sees: the one group shown, and the chooser's entry.
int ShownPage(const QJsonObject& dialog) {
    // -1 means that no group has been found visible yet. If it stays so, the comparison with the
    // chooser below fails, so a dialog without a page does not pass.
    int shown = -1;
    // The four page groups have the ids 300 to 303, in the order of the chooser's entries.
    for (int page = 0; page < 4; ++page)
        if (DialogItem(dialog, 300 + page).value("visible").toBool()) {
            EXPECT_EQ(shown, -1) << "two pages shown at once";
            shown = page;
        }
    EXPECT_EQ(DialogItem(dialog, 6).value("value").toInt(), shown) << "the chooser differs";
    return shown;
}

// One page number per record, so a test can compare a whole walk through the dialog with one list.
std::vector<int> ShownPages(const SessionRun& run) {
    std::vector<int> pages;
    for (const QJsonObject& dialog : FrameRecords(run))
        pages.push_back(ShownPage(dialog));
    return pages;
}

TEST(PreferencesFrame, PreviousAndNextWrapAroundAndTheChooserFollows) {
    // Both ends are crossed: back from page 0 gives 3, and forward from 3 gives 0. The last step
    // goes back from a page picked in the chooser, so the buttons must count from the chosen page
    // and not from the last one they reached themselves.
    const SessionRun run = RunSession("start\n"
                                      "edit-options\n"
                                      "dialog press 3\n" // before General: Glidescan
                                      "dialog dump\n"
                                      "dialog press 4\n" // after Glidescan: General
                                      "dialog dump\n"
                                      "dialog press 4\n"
                                      "dialog dump\n"
                                      "dialog popup 6 2\n"
                                      "dialog dump\n"
                                      "dialog press 3\n"
                                      "dialog dump\n"
                                      "dialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(ShownPages(run), (std::vector<int>{0, 3, 0, 1, 2, 1}));

    // Every item of a page hides with it; the frame around all pages and the buttons stay.
    const QJsonObject onGlidescan = FrameRecords(run).at(1);
    // The record is the first dump, with Glidescan in front. The list mixes controls and frames of
    // several pages, since a frame left visible would lie over the page in front. 111 is the frame
    // around all pages, while 1 and 5 are buttons.
    const struct {
        int id;
        bool visible;
    } items[] = {{8, false}, {27, false}, {97, false}, {44, false}, {107, false}, {74, true},
                 {96, true}, {108, true}, {110, true}, {111, true}, {1, true},    {5, true}};
    for (const auto& item : items)
        EXPECT_EQ(DialogItem(onGlidescan, item.id).value("visible").toBool(), item.visible)
            << "item " << item.id;
}

// Cancel must keep the page too, although it stores no settings. The first visit ends on 2 through
// Cancel, the second opens there, moves on to 3 and ends with OK, and the third opens on 3. There
// are no dumps, so the three numbers are the three openings.
TEST(PreferencesFrame, ItOpensOnThePageLastShownAfterOKOrCancel) {
    const SessionRun run = RunSession("start\n"
                                      "edit-options\n"
                                      "dialog popup 6 2\n"
                                      "dialog press 2\n"
                                      "edit-options\n"
                                      "dialog press 4\n"
                                      "dialog press 1\n"
                                      "edit-options\n"
                                      "dialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(ShownPages(run), (std::vector<int>{0, 2, 3}));
}

TEST(PreferencesFrame, TheCopiedPagesKeepTheirTemplatesTextsAndTheFramesTheirLabels) {
    const SessionRun run = RunSession("start\nedit-options\ndialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject dialog = FrameRecords(run).at(0);
    // The list samples every page and several kinds of item, including those with empty text,
    // which must stay empty.
    const struct {
        int id;
        const char* kind;
        const char* text;
    } items[] = {
        {7, "text", ""},
        {8, "radio", "Use two-click mode"},
        {30, "popup", "Meters"},
        {27, "picture", ""},
        {31, "text", ""},
        {43, "text", "along path was measured"},
        {44, "checkbox", "Show dimensional measurements in document window"},
        {60, "checkbox", "\u0394X"},
        {61, "checkbox", "\u0394Y"},
        {73, "text", ""},
        {74, "checkbox", "Enable Glidescan"},
        {96, "checkbox", "Show handle angle"},
        {98, "frame", "Options:"},
        {107, "frame", "Preview:"},
        {110, "frame", "Handle Data:"},
        {111, "frame", ""},
    };
    for (const auto& item : items) {
        const QJsonObject described = DialogItem(dialog, item.id);
        EXPECT_EQ(gw::test::Text(described, "kind"), item.kind) << "item " << item.id;
        // The text is compared as a QString built from UTF-8, because the offset boxes carry a
        // Greek letter.
        EXPECT_EQ(described.value("text").toString(), QString::fromUtf8(item.text))
            << "item " << item.id;
    }
    // 111 is the last id, so copying the pages must not have added an item after it.
    EXPECT_TRUE(DialogItem(dialog, 112).isEmpty());
}

// The values Shutdown writes for the keys.
std::map<std::string, QJsonValue> Stored(const SessionRun& run) {
    return gw::test::LastPrefWrites(run, "Gaugewren");
}

TEST(PreferencesFrame, CancelStoresNothingAndOKStoresWhatThePagesHold) {
    // The dialog opens on General, and each press of 4 moves one page on, so every edit is made on
    // the page in front. The edits touch all four pages, since OK has to collect from each of them
    // and not just from the one showing.
    const std::string edits = "edit-options\n"
                              "dialog radio 9\n"       // click-and-drag
                              "dialog popup 12 2\n"    // precision 4
                              "dialog check 16 off\n"  // no direction indicator
                              "dialog press 4\n"       // Highlighting
                              "dialog radio 38\n"      // ring style 2
                              "dialog press 4\n"       // On-Screen Display
                              "dialog value 50 20\n"   // keep 20
                              "dialog check 64 off\n"  // smaller type
                              "dialog press 4\n"       // Glidescan
                              "dialog check 74 off\n"; // no Glidescan
    const SessionRun cancelled = RunSession("start\n" + edits + "dialog press 2\nquit\n");
    // This session never opens the dialog and gives the values to measure the other two against.
    const SessionRun untouched = RunSession("start\nquit\n");
    const SessionRun confirmed = RunSession("start\n" + edits + "dialog press 1\nquit\n");
    ASSERT_EQ(cancelled.exitCode, 0) << cancelled.describe();
    ASSERT_EQ(confirmed.exitCode, 0) << confirmed.describe();

    // Comparing whole maps also catches a setting that Cancel should have left alone but that has
    // no edit above.
    EXPECT_EQ(Stored(cancelled), Stored(untouched));
    // The expected map starts from the untouched values and changes only the seven edited keys, so
    // a key that OK alters by accident fails the test.
    std::map<std::string, QJsonValue> expected = Stored(untouched);
    expected["click_drag"] = true;
    expected["precision"] = 4;
    expected["measure_dir_indicator"] = false;
    expected["icon_num"] = 2;
    expected["retained_measures"] = 20;
    expected["annot_big"] = false;
    expected["show_hover"] = false;
    EXPECT_EQ(Stored(confirmed), expected);
    EXPECT_TRUE(confirmed.events("invalidate").isEmpty()) << "no document, nothing to redraw";
}

// Measurement i runs i + 1 points to the right of its start, one row below the one before.
std::string Measure(int count) {
    // Lengths differ by one point so that a readout tells which measurement it belongs to.
    // Measurement 0 runs from 20 to 21 on row 10, and measurement 29 runs from 20 to 50 on row
    // 387, still inside a view 400 points high.
    std::string lines = "tool \"Gaugewren Tool\"\n";
    for (int i = 0; i < count; ++i) {
        const std::string row = std::to_string(10 + 13 * i);
        const std::string end = std::to_string(20 + i + 1);
        lines += "move 20 " + row + "\nclick 20 " + row + "\nmove " + end + " " + row + "\nclick " +
                 end + " " + row + "\n";
    }
    return lines;
}

// The readout texts of the last full redraw of the view.
std::vector<std::string> DrawnReadouts(const SessionRun& run) {
    std::vector<std::string> texts;
    const QList<QJsonObject> draws = run.events("draw");
    // The search goes backwards and stops at the first draw record that names a view, so earlier
    // redraws and partial ones do not mix into the result. The texts keep their drawing order,
    // which the callers rely on to find the oldest and the newest.
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
        if (!it->contains("view")) continue;
        for (const QJsonValue& op : it->value("ops").toArray())
            if (op.toObject().value("op") == "text")
                texts.push_back(op.toObject().value("text").toString().toStdString());
        break;
    }
    return texts;
}

TEST(PreferencesFrame, OKDropsTheOldestKeptMeasurementsDownToTheNewNumber) {
    // annot_fields 16 gives each measurement a single line, so the number of texts equals the
    // number of measurements. The 30 seeded for retained_measures lets all thirty be kept until
    // the dialog changes it.
    const std::string setup = "pref Gaugewren retained_measures int 30\n"
                              "pref Gaugewren annot_fields int 16\n"
                              "host-pref rulerType int 2\n"
                              "start\n"
                              "new 400 400\n"
                              "view 400 400 zoom 1 origin 0 0\n" +
                              Measure(30);
    // Keeping 20 of 30 drops the lengths 1 to 10, so the oldest one left reads 11 pt. Keeping 40
    // drops nothing, and the oldest still reads 1 pt. The newest reads 30 pt either way, which
    // shows that the cut is made at the old end.
    const struct {
        const char* what;
        int keep;
        int firstLength; // of the oldest measurement still drawn
        int drawn;
    } cases[] = {
        {"lowered to 20: the ten oldest go", 20, 11, 20},
        {"raised to 40: all stay", 40, 1, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Item 50 is on page 2, so the chooser goes there first. The draw comes after OK, and its
        // texts are the ones counted.
        const SessionRun run =
            RunSession(setup + "edit-options\ndialog popup 6 2\ndialog value 50 " +
                       std::to_string(c.keep) + "\ndialog press 1\ndraw\n");
        ASSERT_EQ(run.exitCode, 0) << run.describe();
        const std::vector<std::string> texts = DrawnReadouts(run);
        ASSERT_EQ(int(texts.size()), c.drawn) << run.describe();
        EXPECT_EQ(texts.front(), std::to_string(c.firstLength) + " pt");
        EXPECT_EQ(texts.back(), "30 pt");
    }
}

TEST(PreferencesFrame, OKRebuildsTheKeptReadoutsWhenAnythingInThemChanged) {
    // The offsets' labels follow the type size, the lengths the scale: each alone must reach
    // the measurements already on screen.
    const std::string setup = "pref Gaugewren annot_fields int 20\n" // distance and ΔX
                              "pref Gaugewren annot_big bool true\n"
                              "pref Gaugewren scale_enabled bool true\n"
                              "pref Gaugewren scale_units int 1\n" // points
                              "pref Gaugewren scale real 2\n"
                              "start\n"
                              "new 400 400\n"
                              "view 400 400 zoom 1 origin 0 0\n" +
                              Measure(10) + "edit-options\n";
    // Each case changes one thing only. The type size alters the label but no number, and the
    // scale alters the numbers but no label, so a rebuild triggered by just one of them would fail
    // the other case. The scale field is on the page that opens first and needs no chooser step.
    const struct {
        const char* what;
        std::string edit;
        std::vector<std::string> last; // the newest measurement's lines
    } cases[] = {
        {"nothing changed", "", {"20 pt", "\u0394X: 20 pt"}},
        {"smaller type", "dialog popup 6 2\ndialog check 64 off\n", {"20 pt", "dX: 20 pt"}},
        {"another scale", "dialog value 28 3\n", {"30 pt", "\u0394X: 30 pt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SessionRun run = RunSession(setup + c.edit + "dialog press 1\ndraw\n");
        ASSERT_EQ(run.exitCode, 0) << run.describe();
        const std::vector<std::string> texts = DrawnReadouts(run);
        // The two texts must exist before the iterators step back over them.
        ASSERT_GE(texts.size(), 2u) << run.describe();
        // Two fields are shown, so the last two texts are the newest measurement's lines.
        EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()), c.last);
    }
}

TEST(PreferencesFrame, AboutOpensOnTopAndLeavesTheDialogAsItWas) {
    // The press of 1 must reach the About box on top. If it reached the preferences dialog it
    // would close it, and the dump after it would have nothing to describe.
    const SessionRun run = RunSession("start\n"
                                      "edit-options\n"
                                      "dialog press 4\n"
                                      "dialog press 5\n"
                                      "dialog press 1\n" // the About box's OK
                                      "dialog dump\n"
                                      "dialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    std::vector<std::string> names;
    for (const QJsonObject& dialog : run.events("dialog"))
        names.push_back(gw::test::Text(dialog, "name"));
    // The names come in order: the opening, the About box, then the dump of the dialog below it.
    EXPECT_EQ(names, (std::vector<std::string>{kDialogName, "GaugewrenAboutDialog", kDialogName}));
    // The dump still shows page 1, which was reached before the About box opened.
    EXPECT_EQ(ShownPages(run), (std::vector<int>{0, 1}));
}

TEST(PreferencesFrame, WhileItIsOpenTheWindowBehindTakesNoInputAndNoSecondDialogOpens) {
    // The click is the fourth line of the script, and the error must name that line, so the three
    // before it went through.
    const SessionRun refused = RunSession("start\nnew 200 200\nedit-options\nclick 10 10\n");
    EXPECT_EQ(refused.exitCode, 1);
    const QJsonObject error = refused.events("error").value(0);
    EXPECT_EQ(error.value("line").toInt(), 4) << refused.describe();
    EXPECT_NE(gw::test::Text(error, "text").find("is open"), std::string::npos);

    // The host could still send the message; the module keeps the dialog it has.
    const SessionRun nested = RunSession("start\n"
                                         "edit-options\n"
                                         "send \"AI Tool\" \"AI Edit Options\"\n"
                                         "dialog press 4\n"
                                         "dialog dump\n"
                                         "dialog press 2\n");
    ASSERT_EQ(nested.exitCode, 0) << nested.describe();
    // A second dialog would add an opening record and make this three.
    EXPECT_EQ(FrameRecords(nested).size(), 2); // opened once, dumped once
    EXPECT_EQ(ShownPages(nested), (std::vector<int>{0, 1}));
}

} // namespace
