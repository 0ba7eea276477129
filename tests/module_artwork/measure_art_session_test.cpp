// A Shift-click on a readout turns the measurements on screen into artwork on the "Gaugewren"
// layer, as a person does it: what the document holds afterwards, undo, saving, and failures.
#include "tests/support/draw_records.h"
#include "tests/support/session_log.h"
#include "tests/support/session_scripts.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using gw::test::Centre;
using gw::test::FrameRects;
using gw::test::Measure;
using gw::test::RunSession;
using gw::test::SessionOptions;
using gw::test::SessionRun;

// View pixel (h, v) is artwork point (h, -v): artwork y counts up from the page's top edge.
const std::string kView = std::string(gw::test::kPageView) + gw::test::kGaugewrenTool;
// Page setup that follows "start" in the scripts below. It is built from kView at start-up, so
// kView has to stay defined above it: strings in one source file are initialised in the order they
// stand.
const std::string kNewDocument = "new 400 400\n" + kView;

// The frames drawn round the readouts in the last draw of a run.
QList<QJsonArray> LabelFrames(const SessionRun& run) {
    // A run with no draw record gives an empty list, because back() on an empty QList is
    // undefined. The list keeps the order in which the frames were drawn, and the callers take the
    // last one as the newest readout.
    const QList<QJsonObject> draws = run.events("draw");
    return draws.isEmpty() ? QList<QJsonArray>{} : FrameRects(draws.back());
}

// The records after the last mouse release: what the conversion left.
QList<QJsonObject> AfterLastRelease(const SessionRun& run) {
    // The release record is appended first and then cleared away with all before it, so the result
    // starts with the record after it. A later release clears again, which leaves the last one in
    // force. A run without a release gives back all its records.
    QList<QJsonObject> after;
    for (const QJsonObject& record : run.records) {
        after.push_back(record);
        if (record.value("ev") == "message" && record.value("selector") == "AI Mouse Up")
            after.clear();
    }
    return after;
}

// Stays -1 when the run holds no release, so a script that never got as far as the click fails the
// comparison with 0 instead of passing it.
long long LastReleaseResult(const SessionRun& run) {
    long long result = -1;
    for (const QJsonObject& record : run.records)
        if (record.value("ev") == "message" && record.value("selector") == "AI Mouse Up")
            result = record.value("result").toInteger();
    return result;
}

// No readout is drawn any more after the conversion.
bool ReadoutsDrawnAfterConversion(const SessionRun& run) {
    // False can also mean that nothing was drawn after the release, so the scripts that rely on
    // this answer end with their own "draw".
    for (const QJsonObject& record : AfterLastRelease(run))
        if (record.value("ev") == "draw" && !FrameRects(record).isEmpty()) return true;
    return false;
}

// The lines that Shift-click the last readout label the script so far shows; found by a run of
// the same script.
std::string ShiftClickOnLabel(const std::string& script, const SessionOptions& options = {}) {
    // A trial run of the script plus one "draw" tells where the label is. It needs the same
    // options as the real run, since files or settings that differ could move the label or stop
    // the script. The script passed in must already have made the measurement.
    const SessionRun shown = RunSession(script + "draw\n", options);
    const QList<QJsonArray> frames = LabelFrames(shown);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a string. The empty string that follows leaves the click out, so the caller's checks on the
    // converted art fail too.
    EXPECT_FALSE(frames.isEmpty()) << shown.describe();
    if (frames.isEmpty()) return "";
    const auto [h, v] = Centre(frames.back());
    // The closing "keys" names no key and so lets Shift go again. Without it the lines appended
    // after the click would run with Shift held.
    return "keys shift\n" + gw::test::ClickAt(h, v) + "keys\n";
}

// script, a Shift-click on its last label, then after.
SessionRun Convert(const std::string& script, const std::string& after = "dump document\n",
                   const SessionOptions& options = {}) {
    // Two sessions run here: the trial inside ShiftClickOnLabel and then the whole script from its
    // start. The result holds records of the second one alone, so counts of events are not
    // doubled.
    return RunSession(script + ShiftClickOnLabel(script, options) + after, options);
}

// The empty object for a run without a dump lets lookups chained on it give empty arrays and
// strings, so a size check fails with a message instead of the test crashing.
QJsonObject LastDocument(const SessionRun& run) {
    const QList<QJsonObject> documents = run.events("document");
    return documents.isEmpty() ? QJsonObject{} : documents.back();
}

// Gives the first layer of that title, or an empty object when there is none. A second layer of
// the same title would go unseen here, which is why tests also check the number of layers.
QJsonObject LayerTitled(const QJsonObject& document, const QString& title) {
    for (const QJsonValue& layer : document.value("layers").toArray())
        if (layer.toObject().value("title").toString() == title) return layer.toObject();
    return {};
}

// Groups come in the order of the dump. A missing layer and an empty one both give an empty array.
QJsonArray MeasureGroups(const QJsonObject& document) {
    return LayerTitled(document, "Gaugewren").value("art").toArray();
}

// Works for any dumped list whose entries have a "name", here the graphic styles and the character
// styles.
int CountNamed(const QJsonArray& entries, const QString& name) {
    int count = 0;
    for (const QJsonValue& entry : entries)
        if (entry.toObject().value("name").toString() == name) ++count;
    return count;
}

// i must be a valid index of "children", as Qt requires for this subscript. The paths come first
// in a group: line, start arrowhead, end arrowhead.
QJsonObject Child(const QJsonObject& group, int i) {
    return group.value("children").toArray()[i].toObject();
}

// The text frame of a measure group; empty when it has none.
QJsonObject Label(const QJsonObject& group) {
    // Searched by type and not by index, since a conversion that failed half way can leave a group
    // with its three paths and no text.
    for (const QJsonValue& child : group.value("children").toArray())
        if (child.toObject().value("type").toString() == "text-frame") return child.toObject();
    return {};
}

// Reads one number of an array field. As used below, "bounds" is left, top, right, bottom, with
// top the larger y, and entries 4 and 5 of "matrix" are the translation in x and y.
double At(const QJsonObject& object, const char* field, int i) {
    return object.value(field).toArray()[i].toDouble();
}

// Compares the anchors in path order, so the same points listed in reverse fail. The handles are
// not looked at. The ASSERT on the count leaves this helper alone; the calling test goes on.
void ExpectAnchorPoints(const QJsonObject& path,
                        std::initializer_list<std::pair<double, double>> points) {
    const QJsonArray anchors = path.value("anchors").toArray();
    ASSERT_EQ(anchors.size(), qsizetype(points.size()))
        << path.value("name").toString().toStdString();
    int i = 0;
    for (const auto& [x, y] : points) {
        // The index moves on here, before the two checks, so the number printed with a failure
        // counts from 1.
        const QJsonArray p = anchors[i++].toObject().value("point").toArray();
        EXPECT_NEAR(p[0].toDouble(), x, 1e-3) << i;
        EXPECT_NEAR(p[1].toDouble(), y, 1e-3) << i;
    }
}

void ExpectNoLeaks(const SessionRun& run) {
    EXPECT_TRUE(run.events("leak").isEmpty()) << run.describe();
}

// Follows one horizontal measure of 100 pt through all that a conversion leaves: layer, group,
// paths, styles, label and screen.
TEST(MeasureArt, ANewLayerAboveAllHoldsTheGroupAndEndsLocked) {
    const std::string script = "start\n" + kNewDocument + Measure(100, 300, 200, 300);
    // The dump comes before the draw, so the document is recorded as the click left it; the draw
    // then serves the check on readouts at the end of the test.
    const SessionRun run = Convert(script, "dump document\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    ExpectNoLeaks(run);
    EXPECT_EQ(LastReleaseResult(run), 0);
    EXPECT_TRUE(run.events("dialog").isEmpty()) << run.describe();

    const QJsonObject document = LastDocument(run);
    const QJsonArray layers = document.value("layers").toArray();
    ASSERT_EQ(layers.size(), 2) << run.describe();
    // Layers are dumped from bottom to top: index 1 is the new layer and index 0 the one the
    // document began with.
    const QJsonObject top = layers[1].toObject();
    EXPECT_EQ(top.value("title").toString(), "Gaugewren");
    EXPECT_FALSE(top.value("editable").toBool());
    EXPECT_TRUE(top.value("visible").toBool());
    EXPECT_TRUE(layers[0].toObject().value("current").toBool()) << "the user's layer stays current";

    const QJsonArray groups = MeasureGroups(document);
    ASSERT_EQ(groups.size(), 1);
    const QJsonObject group = groups[0].toObject();
    EXPECT_EQ(group.value("name").toString(), "Gaugewren 100 pt");
    // Line, two arrowheads and the text label. The count is asserted first because Child needs
    // indexes that exist.
    ASSERT_EQ(group.value("children").toArray().size(), 4);
    EXPECT_EQ(Child(group, 0).value("name").toString(), "Measure Line");
    EXPECT_EQ(Child(group, 1).value("name").toString(), "Arrowhead Start");
    EXPECT_EQ(Child(group, 2).value("name").toString(), "Arrowhead End");
    ExpectAnchorPoints(Child(group, 0), {{100, -300}, {200, -300}});
    // An arrowhead is an open path of three points with its tip in the middle. The ends lie 7.5
    // back along the line and 1.5 to either side: from the tip (100, -300) that gives x 107.5 and
    // y -298.5 and -301.5.
    ExpectAnchorPoints(Child(group, 1), {{107.5, -298.5}, {100, -300}, {107.5, -301.5}});
    ExpectAnchorPoints(Child(group, 2), {{192.5, -298.5}, {200, -300}, {192.5, -301.5}});

    // Whole objects are compared, so a key too many or too few fails as well as a wrong value; the
    // order of the keys does not matter. The same paint is expected on the three paths and in the
    // named graphic style.
    const QJsonObject paint{{"fill", QJsonValue::Null},
                            {"stroke", QJsonObject{{"gray", 1}}},
                            {"width", 0.25},
                            {"cap", "butt"},
                            {"join", "miter"},
                            {"miterLimit", 4},
                            {"strokeOverprint", true}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Child(group, i).value("style").toObject(), paint) << i;
    const QJsonArray styles = document.value("graphicStyles").toArray();
    // Asserted before the loop, which skips other names and would pass without checking anything
    // if the style were missing.
    ASSERT_EQ(CountNamed(styles, "Gaugewren"), 1);
    for (const QJsonValue& style : styles) {
        if (style.toObject().value("name") != "Gaugewren") continue;
        EXPECT_EQ(style.toObject().value("style").toObject(), paint);
        EXPECT_EQ(style.toObject().value("resolution").toDouble(), 800);
    }
    // contains() compares entire entries, so the character style must set these fields and no
    // others.
    const QJsonObject charStyle{{"name", "Gaugewren"}, {"fontSize", 8}, {"leading", 8}};
    EXPECT_TRUE(document.value("charStyles").toArray().contains(charStyle)) << run.describe();
    // Exactly one, and asserted because the next line reads entry 0.
    ASSERT_EQ(run.events("notification").size(), 1);
    EXPECT_EQ(gw::test::Text(run.events("notification")[0], "type"),
              "AI ATE Document Resource Changed Notifier");

    const QJsonObject label = Label(group);
    EXPECT_EQ(label.value("kind").toString(), "point");
    // A carriage return parts the two lines of the label, length and then angle. The line runs
    // along x, hence 0.000 degrees.
    EXPECT_EQ(label.value("contents").toString(), QString::fromUtf8("100 pt\r0.000\u00b0"));
    EXPECT_EQ(label.value("charStyle").toString(), "Gaugewren");
    EXPECT_EQ(label.value("fontSize").toDouble(), 8);
    // The measurements are gone from the screen: no readout is drawn any more.
    EXPECT_FALSE(ReadoutsDrawnAfterConversion(run)) << run.describe();
}

TEST(MeasureArt, AUsersLockedHiddenLayerIsUsedAndLockedAndHiddenAgain) {
    SessionOptions options;
    // Three layers with "Gaugewren" in the middle, locked by sodipodi:insensitive and hidden by
    // display:none. Reuse has to go by the title, as the layer is neither on top nor open to new
    // art.
    options.files["drawing.svg"] =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="400pt" viewBox="0 0 400 400"
 xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
 xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd">
 <g inkscape:groupmode="layer" inkscape:label="Layer 1"><path id="p" d="M 10 10 L 20 20"/></g>
 <g inkscape:groupmode="layer" inkscape:label="Gaugewren" sodipodi:insensitive="true"
  style="display:none"/>
 <g inkscape:groupmode="layer" inkscape:label="Top"/>
</svg>)";
    const std::string script = "start\nopen drawing.svg\n" + kView + Measure(100, 300, 200, 300);
    // The options go along because the trial run that looks for the label has to open drawing.svg
    // too.
    const SessionRun run = Convert(script, "dump document\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    ExpectNoLeaks(run);
    const QJsonObject document = LastDocument(run);
    ASSERT_EQ(document.value("layers").toArray().size(), 3) << "no second layer of that title";
    const QJsonObject layer = LayerTitled(document, "Gaugewren");
    // Both states must be as they were before the click, although art was added in between.
    EXPECT_FALSE(layer.value("editable").toBool());
    EXPECT_FALSE(layer.value("visible").toBool());
    // The host refuses new art in a locked layer, so the group shows it was unlocked meanwhile.
    ASSERT_EQ(MeasureGroups(document).size(), 1) << run.describe();
    EXPECT_EQ(Label(MeasureGroups(document)[0].toObject()).value("contents").toString(),
              QString::fromUtf8("100 pt\r0.000\u00b0"));
}

// Three measures in two conversions: 100 pt first, then 100 pt and 50 pt together. The last runs
// 30 across and 40 up, so its length is 50.
TEST(MeasureArt, ASecondConversionAddsGroupsBelowAndReusesTheStyles) {
    std::string script = "start\n" + kNewDocument + Measure(100, 300, 200, 300);
    // The right side is worked out before anything is appended, so the trial run sees the script
    // with the first measure alone and clicks that label. Convert later looks for the last label
    // of the longer script.
    script += ShiftClickOnLabel(script) + Measure(50, 50, 50, 150) + Measure(300, 300, 330, 260);
    const SessionRun run = Convert(script);
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    ExpectNoLeaks(run);
    const QJsonObject document = LastDocument(run);
    EXPECT_EQ(document.value("layers").toArray().size(), 2);
    const QJsonArray groups = MeasureGroups(document);
    ASSERT_EQ(groups.size(), 3) << run.describe();
    // Each new group goes to the bottom of the layer: the last one made comes first.
    EXPECT_EQ(groups[0].toObject().value("name").toString(), "Gaugewren 50 pt");
    EXPECT_EQ(groups[1].toObject().value("name").toString(), "Gaugewren 100 pt");
    // The group of the first conversion ends up last, behind the two added by the second.
    EXPECT_EQ(groups[2].toObject().value("name").toString(), "Gaugewren 100 pt");
    EXPECT_EQ(CountNamed(document.value("graphicStyles").toArray(), "Gaugewren"), 1);
    EXPECT_EQ(CountNamed(document.value("charStyles").toArray(), "Gaugewren"), 1);
    EXPECT_EQ(run.events("notification").size(), 1) << "the character style is made once";
}

// The label stands where its text bounds and the font size put it; W and H as the layout
// takes them: the text's width, and its height less half the font size.
TEST(MeasureArt, TheLabelStandsWhereThePlacementSettingPutsIt) {
    const struct {
        const char* what;
        int annotPos;
        int h1, v1, h2, v2;
        double x, y; // the translation less the part that depends on the text: see below
        double perWidth, perHeight;
    } cases[] = {
        // one font size right of the end, raised by H
        {"end point", 0, 100, 300, 200, 300, 208, -300, 0, 1},
        {"end point, line going left", 0, 200, 300, 100, 300, 108, -300, 0, 1},
        // centred above the middle of a horizontal line
        {"beside, horizontal", 1, 100, 300, 200, 300, 150, -300, -0.5, 1},
        // right of the middle of a vertical line: 0.625 of the font size off it
        {"beside, vertical", 1, 100, 300, 100, 200, 105, -255, 0, 0.5},
        // a zero-length line: centred on its point
        {"zero length", 2, 100, 300, 100, 300, 100, -300, -0.5, 1},
    };
    for (const auto& c : cases) {
        // The setting stands ahead of "start", so it is in place when the session begins.
        const std::string script = "pref Gaugewren annot_pos int " + std::to_string(c.annotPos) +
                                   "\nstart\n" + kNewDocument + Measure(c.h1, c.v1, c.h2, c.v2);
        const SessionRun run = Convert(script);
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.describe();
        const QJsonArray groups = MeasureGroups(LastDocument(run));
        ASSERT_EQ(groups.size(), 1) << c.what << "\n" << run.describe();
        const QJsonObject label = Label(groups[0].toObject());
        const double width = At(label, "bounds", 2) - At(label, "bounds", 0);
        // The 4 taken off is half the font size of 8, which makes this the H of the table.
        const double height = At(label, "bounds", 1) - At(label, "bounds", 3) - 4;
        // A centred label has its translation half a width left of the middle: 150 - W / 2 in the
        // horizontal case.
        EXPECT_NEAR(At(label, "matrix", 4), c.x + c.perWidth * width, 0.05) << c.what;
        EXPECT_NEAR(At(label, "matrix", 5), c.y + c.perHeight * height, 0.05) << c.what;
    }
}

// Start and end coincide, so there is no direction to take from the line. The heads are expected
// as if it ran to the right: both tips on (100, -300), the start head opening towards larger x and
// the end head towards smaller x.
TEST(MeasureArt, AZeroLengthMeasureGetsArrowheadsAlongX) {
    const SessionRun run = Convert("start\n" + kNewDocument + Measure(100, 300, 100, 300));
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonArray groups = MeasureGroups(LastDocument(run));
    ASSERT_EQ(groups.size(), 1) << run.describe();
    const QJsonObject group = groups[0].toObject();
    EXPECT_EQ(group.value("name").toString(), "Gaugewren 0 pt");
    ExpectAnchorPoints(Child(group, 0), {{100, -300}, {100, -300}});
    ExpectAnchorPoints(Child(group, 1), {{107.5, -298.5}, {100, -300}, {107.5, -301.5}});
    ExpectAnchorPoints(Child(group, 2), {{92.5, -298.5}, {100, -300}, {92.5, -301.5}});
}

// The measure goes from (100, -300) to (200, -250) in artwork, so both offsets are positive: 100
// across and 50 up.
TEST(MeasureArt, OffsetsShownGetAPlainD) {
    const SessionRun run = Convert("pref Gaugewren annot_fields int 30\nstart\n" + kNewDocument +
                                   Measure(100, 300, 200, 250));
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonArray groups = MeasureGroups(LastDocument(run));
    ASSERT_EQ(groups.size(), 1) << run.describe();
    const QString contents = Label(groups[0].toObject()).value("contents").toString();
    // The offsets are looked for as two neighbouring lines, wherever they stand in the label, so
    // the other fields do not matter here.
    EXPECT_TRUE(contents.contains("\rdX: 100 pt\rdY: 50 pt")) << contents.toStdString();
    EXPECT_FALSE(contents.contains(QChar(0xBC))) << contents.toStdString();
}

// Whatever fails, the art made so far stays, the layer is locked again, nothing is left open,
// the user is told, and the measurements leave the screen so a second click makes no copies.
TEST(MeasureArt, FailuresReachTheUserAndLeaveTheDocumentSound) {
    // Two measures are drawn in each case, so the counts tell where the conversion stopped. A
    // failing text frame still leaves both groups; a failure while the text is filled in or styled
    // ends after the first group, with its frame empty; the other two faults come before any group
    // exists.
    const struct {
        const char* fault;
        int groups; // groups made
        int labels; // text frames made, all of them left without text
    } cases[] = {
        {"art-create", 0, 0},
        {"art-create:text-frame", 2, 0},
        {"text-engine:InsertAfter", 1, 1},
        {"text-engine:SetNamedCharStyle", 1, 1},
        {"text-engine:GetCharStyle", 0, 0},
    };
    for (const auto& c : cases) {
        // The fault is set on the "start" line, so it is active in the trial run as well. The
        // measures and their readouts therefore have to appear in spite of it.
        const std::string script = "start --fail " + std::string(c.fault) + "\n" + kNewDocument +
                                   Measure(100, 300, 200, 300) + Measure(50, 50, 50, 150);
        const SessionRun run = Convert(script, "dialog press 1\ndump document\ndraw\n");
        ASSERT_EQ(run.exitCode, 0) << c.fault << "\n" << run.describe();
        ExpectNoLeaks(run);
        // The release hands back the error code, where a conversion that worked gives 0.
        EXPECT_EQ(LastReleaseResult(run), 0x4641494C) << c.fault;
        const QJsonObject dialog = run.first("dialog", "name", "Error Dialog");
        // The dialog shows the code as characters, lowest byte first: 4C 49 41 46 reads LIAF in
        // ASCII.
        EXPECT_EQ(gw::test::Text(gw::test::DialogItem(dialog, 3), "text"), "LIAF") << c.fault;

        const QJsonObject document = LastDocument(run);
        const QJsonObject layer = LayerTitled(document, "Gaugewren");
        EXPECT_FALSE(layer.value("editable").toBool()) << c.fault;
        const QJsonArray groups = layer.value("art").toArray();
        ASSERT_EQ(groups.size(), c.groups) << c.fault << "\n" << run.describe();
        int labels = 0;
        for (const QJsonValue& group : groups) {
            // Line and both arrowheads must be there even in a group whose label failed, so the
            // paths are complete before the text is begun.
            EXPECT_GE(group.toObject().value("children").toArray().size(), 3) << c.fault;
            const QJsonObject label = Label(group.toObject());
            // Groups without a frame are skipped, not failed; the total is compared with the table
            // after the loop.
            if (label.isEmpty()) continue;
            ++labels;
            EXPECT_EQ(label.value("contents").toString(), "") << c.fault;
        }
        EXPECT_EQ(labels, c.labels) << c.fault;
        EXPECT_FALSE(ReadoutsDrawnAfterConversion(run)) << c.fault << "\n" << run.describe();
    }
}

// The dumps are taken after the conversion, after one undo and after one redo. A single undo has
// to take back the layer, the graphic style and the character style together; if one of them were
// a step of its own, it would still be in the second dump.
TEST(MeasureArt, OneConversionIsOneUndoStep) {
    const SessionRun run = Convert("start\n" + kNewDocument + Measure(100, 300, 200, 300),
                                   "dump document\nundo\ndump document\nredo\ndump document\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> dumps = run.events("document");
    ASSERT_EQ(dumps.size(), 3);
    const QJsonObject undone = dumps[1];
    EXPECT_EQ(undone.value("layers").toArray().size(), 1) << run.describe();
    EXPECT_EQ(CountNamed(undone.value("graphicStyles").toArray(), "Gaugewren"), 0);
    EXPECT_EQ(CountNamed(undone.value("charStyles").toArray(), "Gaugewren"), 0);
    // Compared with the first dump as a whole, so redo must bring back order, names and geometry
    // alike.
    EXPECT_EQ(dumps[2].value("layers"), dumps[0].value("layers"));
    EXPECT_EQ(dumps[2].value("graphicStyles"), dumps[0].value("graphicStyles"));
    EXPECT_EQ(dumps[2].value("charStyles"), dumps[0].value("charStyles"));
}

TEST(MeasureArt, SavedAndReopenedTheArtIsTheSame) {
    // One dump before saving and one after reopening, both in the same session. The close in
    // between makes the second come from the file.
    const SessionRun run =
        Convert("start\n" + kNewDocument + Measure(100, 300, 200, 250) + Measure(50, 50, 80, 50),
                "dump document\nsave out.svg\nclose\nopen out.svg\ndump document\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> dumps = run.events("document");
    ASSERT_EQ(dumps.size(), 2);
    EXPECT_EQ(MeasureGroups(dumps[0]).size(), 2);
    // Which layer is current is the window's state, not the drawing's.
    QJsonObject reopened = LayerTitled(dumps[1], "Gaugewren");
    // Taken off the reopened copy alone: before the save the user's own layer was the current one.
    reopened.remove("current");
    EXPECT_EQ(reopened, LayerTitled(dumps[0], "Gaugewren")) << run.describe();
    EXPECT_EQ(dumps[1].value("graphicStyles"), dumps[0].value("graphicStyles"));
    EXPECT_EQ(dumps[1].value("charStyles"), dumps[0].value("charStyles"));
}

// Shift pressed only for the release moves the end to 45 degrees: the readout follows.
TEST(MeasureArt, ShiftOnlyForTheReleaseRebuildsTheReadout) {
    // The cursor reaches (110, 292) without Shift and the release names the same pixel, so the key
    // is all that differs. The free line would be 10 across and 8 up; on the 45 degree diagonal
    // that becomes (10 + 8) / 2 = 9 each way, and the length 9 * sqrt(2) = 12.728.
    const std::string script = "pref Gaugewren set_distance int 1\nstart\n" + kNewDocument +
                               "move 100 300\nclick 100 300\nmove 110 292\nkeys shift\n"
                               "up 110 292\nkeys\n";
    const SessionRun run = Convert(script);
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonArray groups = MeasureGroups(LastDocument(run));
    ASSERT_EQ(groups.size(), 1) << run.describe();
    const QJsonObject group = groups[0].toObject();
    EXPECT_EQ(group.value("name").toString(), "Gaugewren 12.728 pt");
    EXPECT_EQ(Label(group).value("contents").toString(),
              QString::fromUtf8("12.728 pt\r45.000\u00b0"));
    // The line ends at 100 + 9 and -300 + 9, so the artwork follows the moved end and not the
    // pixel of the release.
    ExpectAnchorPoints(Child(group, 0), {{100, -300}, {109, -291}});
}

// The keys change while the cursor rests on the readout: the click does what the keys now say.
TEST(MeasureArt, AKeyChangeOverAReadoutCountsWithoutMovingTheCursor) {
    // The steps are spelled out instead of using Convert, since the order of key change and cursor
    // move is what the test is about.
    const std::string measured = "start\n" + kNewDocument + Measure(100, 300, 200, 300);
    const SessionRun shown = RunSession(measured + "draw\n");
    const QList<QJsonArray> frames = LabelFrames(shown);
    ASSERT_FALSE(frames.isEmpty()) << shown.describe();
    const auto [h, v] = Centre(frames.back());
    const std::string onLabel = "move " + std::to_string(h) + " " + std::to_string(v) + "\n";
    // A bare click: a move to the same pixel would track again and hide the fault.
    const std::string clickThere = "click " + std::to_string(h) + " " + std::to_string(v) + "\n";
    // In the first case Shift goes down after the cursor has arrived; in the second it is down on
    // arrival and let go there. A module that kept the keys from the last move would get both
    // wrong.
    const struct {
        const char* what;
        std::string keysOverLabel;
        int groups;
    } cases[] = {
        {"Shift pressed over the readout converts", onLabel + "keys shift\n", 1},
        {"Shift released over the readout does not", "keys shift\n" + onLabel + "keys\n", 0},
    };
    for (const auto& c : cases) {
        const SessionRun run =
            RunSession(measured + c.keysOverLabel + clickThere + "keys\ndump document\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << run.describe();
        EXPECT_EQ(MeasureGroups(LastDocument(run)).size(), c.groups) << c.what << run.describe();
    }
}

} // namespace
