// Curve normals: drawn over the view with Shift or Alt held over a curve, and turned into
// named paths by a click with the same keys.
#include "display_session.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace gw::test;

// With these settings Shift gives three red normals, at t 0, 0.5 and 1. Alt gives a single normal
// at the cursor's spot even with radii_lines at 3, so the huge radius test seeds the first setting
// alone.
const std::string kSegmentNormals = "pref Gaugewren hover_seg_normals bool on\n"
                                    "pref Gaugewren radii_lines int 3\n";
// Anchor normals on, with the point type and coordinates as by default.
const std::string kAnchorNormals = "pref Gaugewren hover_pt_mode int 41\n";

QList<QJsonObject> LinesOfColor(const QJsonObject& draw, long long color) {
    QList<QJsonObject> found;
    // toInteger reads 64 bits. toInt would fall back to 0 for a colour such as 0xFF0000FF, which
    // does not fit a signed 32-bit int, and the comparison would miss it.
    for (const QJsonObject& line : Ops(draw, "line"))
        if (line.value("color").toInteger() == color) found.push_back(line);
    return found;
}

// The art records of a kind ("create", "name") in order.
QList<QJsonObject> ArtOps(const SessionRun& run, const QString& op) {
    QList<QJsonObject> found;
    // The tests index the result, so the order of the log matters: paths[0] is the first path
    // created, not just one of them.
    for (const QJsonObject& art : run.events("art"))
        if (art.value("op").toString() == op) found.push_back(art);
    return found;
}

QString NameOf(const SessionRun& run, const QJsonValue& id) {
    // The id is compared as a JSON value, whatever its type. An art object that was never named
    // gives an empty string, which fails the startsWith checks of the callers.
    for (const QJsonObject& named : ArtOps(run, "name"))
        if (named.value("id") == id) return named.value("name").toString();
    return {};
}

// "arch" runs from (50,300) over (150,225) to (250,300); at its middle the radius is 84.375,
// so that normal ends at (150, 309).
TEST(SegmentNormals, ThreeNormalsAtStartMiddleAndEnd) {
    const SessionRun run =
        RunOnDrawing(ShapesDrawing(), kSegmentNormals, "keys shift\nmove 150 225\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // The lines stay in drawing order, so red[0], red[1] and red[2] stand for start, middle and
    // end.
    const QList<QJsonObject> red = LinesOfColor(LastViewDraw(run), kRed);
    ASSERT_EQ(red.size(), 3) << run.describe();
    EXPECT_EQ(Int(red[0], "h1"), 50);
    EXPECT_EQ(Int(red[0], "v1"), 300);
    EXPECT_EQ(Int(red[1], "h1"), 150);
    EXPECT_EQ(Int(red[1], "v1"), 225);
    EXPECT_EQ(Int(red[1], "h2"), 150);
    // The centre lies below the arch's top: 225 + 84.375 = 309.375, recorded as the whole pixel
    // 309.
    EXPECT_EQ(Int(red[1], "v2"), 309);
    EXPECT_EQ(Int(red[2], "h1"), 250);
    EXPECT_EQ(Int(red[2], "v1"), 300);
    // The ends of the outer normals lie inside the arch, towards its centre.
    EXPECT_GT(Int(red[0], "h2"), 50);
    EXPECT_LT(Int(red[2], "h2"), 250);
}

// "wave" has a smooth anchor at (340,250) between two curved segments.
TEST(AnchorNormals, InIsBlackAndOutIsBlueWithTheirLabels) {
    const SessionRun run =
        RunOnDrawing(ShapesDrawing(), kAnchorNormals, "keys shift\nmove 340 250\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    const QList<QJsonObject> in = LinesOfColor(draw, kBlack);
    const QList<QJsonObject> out = LinesOfColor(draw, kBlue);
    ASSERT_EQ(in.size(), 1) << run.describe();
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(Int(in[0], "h1"), 340);
    EXPECT_EQ(Int(in[0], "v1"), 250);
    EXPECT_EQ(Int(out[0], "h1"), 340);
    EXPECT_EQ(Int(out[0], "v1"), 250);
    const QList<QJsonObject> inLabel = Texts(draw, "in");
    const QList<QJsonObject> outLabel = Texts(draw, "out");
    ASSERT_EQ(inLabel.size(), 1);
    ASSERT_EQ(outLabel.size(), 1);
    // The label offsets differ by side: 7 pixels left of the line's end for "in", 3 right of it
    // for "out". With both ends at h 340 they would start at 333 and 343, so they stay 10 pixels
    // apart.
    EXPECT_EQ(Int(inLabel[0], "h"), Int(in[0], "h2") - 7);
    EXPECT_EQ(Int(inLabel[0], "v"), Int(in[0], "v2") + 3);
    EXPECT_EQ(Int(outLabel[0], "h"), Int(out[0], "h2") + 3);
    EXPECT_EQ(Int(outLabel[0], "v"), Int(out[0], "v2") + 3);
    EXPECT_EQ(Int(inLabel[0], "font"), 2);
    EXPECT_EQ(Int(outLabel[0], "font"), 2);
}

TEST(AnchorNormals, ClickMakesBothPathsInOneGroup) {
    // The move comes first so that the anchor is under the cursor when the click arrives. The keys
    // line stays in force for both.
    const SessionRun run = RunOnDrawing(ShapesDrawing(), kAnchorNormals,
                                        "keys shift\nmove 340 250\nclick 340 250\ndump document\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    QList<QJsonObject> groups, paths;
    // Both lists have the same type, so the conditional yields the list itself and push_back fills
    // it. Whatever is not a group is counted as a path, so a stray object of another type breaks
    // the count below.
    for (const QJsonObject& made : ArtOps(run, "create"))
        (made.value("type").toString() == "group" ? groups : paths).push_back(made);
    ASSERT_EQ(groups.size(), 1) << run.describe();
    ASSERT_EQ(paths.size(), 2);
    for (const QJsonObject& path : paths)
        EXPECT_EQ(path.value("parent"), groups[0].value("id"));
    EXPECT_TRUE(NameOf(run, paths[0].value("id")).startsWith("Point 1 r.in="));
    EXPECT_TRUE(NameOf(run, paths[1].value("id")).startsWith("Point 1 r.out="));
    EXPECT_TRUE(NameOf(run, paths[1].value("id")).endsWith(" pt"));
}

// A nearly flat curve: its radius at the middle is about 3.4 million points.
std::string FlatDrawing() {
    // The handles lie only 0.01 above the ends. At t 0.5 the speed is 0.75 * (300 + 400 - 0 - 100)
    // = 450 along x and the second derivative is 0.06 along y, so the radius is 450 * 450 / 0.06 =
    // 3375000.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="400pt" viewBox="0 0 400 400">
  <path id="flat" d="M 0 200 C 100 199.99 300 199.99 400 200" fill="none" stroke="#000"/>
</svg>
)";
}

QJsonObject FindNamed(const QJsonValue& art, const QString& prefix) {
    const QJsonObject object = art.toObject();
    if (object.value("name").toString().startsWith(prefix)) return object;
    // Depth first: the object itself is tried before its children, and the first match ends the
    // search. Art without children yields an empty array, which ends the recursion; no match gives
    // an empty object.
    for (const QJsonValue& child : object.value("children").toArray())
        if (QJsonObject found = FindNamed(child, prefix); !found.isEmpty()) return found;
    return {};
}

TEST(SegmentNormals, HugeRadiusIsDrawnShortenedAndConvertedToThePageEdge) {
    const SessionRun run =
        RunOnDrawing(FlatDrawing(), "pref Gaugewren hover_seg_normals bool on\n",
                     "keys alt\nmove 200 200\ndraw\nclick 200 200\ndump document\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> blue = LinesOfColor(LastViewDraw(run), kBlue);
    ASSERT_EQ(blue.size(), 1) << run.describe();
    EXPECT_EQ(Int(blue[0], "h1"), 200);
    // The curve's middle is at y (200 + 6 * 199.99 + 200) / 8 = 199.9925, which shows as pixel
    // 200.
    EXPECT_EQ(Int(blue[0], "v1"), 200);
    // Downwards, as far as a view coordinate reaches, far short of the true centre.
    EXPECT_EQ(Int(blue[0], "h2"), 200);
    // The bounds leave the exact shortening open. A radius of 3375000 halved until it fits below
    // 32767, for example, becomes about 26367 after seven halvings.
    EXPECT_GT(Int(blue[0], "v2"), 10000);
    EXPECT_LT(Int(blue[0], "v2"), 32767);

    // last() needs at least one record, so the script must contain "dump document".
    const QJsonObject dump = run.events("document").last();
    QJsonObject path;
    for (const QJsonValue& layer : dump.value("layers").toArray())
        for (const QJsonValue& art : layer.toObject().value("art").toArray())
            if (path.isEmpty()) path = FindNamed(art, "t=");
    ASSERT_FALSE(path.isEmpty()) << run.describe();
    // Two anchors make one straight segment: the first is the foot on the curve, the second the
    // end towards the centre.
    const QJsonArray anchors = path.value("anchors").toArray();
    ASSERT_EQ(anchors.size(), 2);
    const QJsonArray foot = anchors[0].toObject().value("point").toArray();
    const QJsonArray end = anchors[1].toObject().value("point").toArray();
    EXPECT_NEAR(foot[0].toDouble(), 200, 0.5);
    // Artwork y counts up from the page's top edge: SVG y 200 is -200.
    EXPECT_NEAR(foot[1].toDouble(), -200, 0.5);
    // The normal is vertical here, so clipping it at the page edge changes y and leaves x at 200.
    EXPECT_NEAR(end[0].toDouble(), 200, 0.5);
    EXPECT_DOUBLE_EQ(end[1].toDouble(), -400) << "clipped at the page's bottom edge";
    const QJsonObject style = path.value("style").toObject();
    // An absent key would read as Undefined, which differs from Null, so this also requires the
    // dump to state the missing fill explicitly.
    EXPECT_EQ(style.value("fill"), QJsonValue::Null);
    EXPECT_EQ(style.value("stroke").toObject().value("gray").toDouble(), 1);
    EXPECT_EQ(style.value("width").toDouble(), 0.25);
    EXPECT_EQ(style.value("cap").toString(), "butt");
    EXPECT_FALSE(style.contains("dash"));
}

TEST(SegmentNormals, ShiftAltClickMakesTwoGroups) {
    const SessionRun run = RunOnDrawing(ShapesDrawing(), kSegmentNormals,
                                        "keys shift alt\nmove 150 225\nclick 150 225\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    QList<QJsonObject> groups, paths;
    for (const QJsonObject& made : ArtOps(run, "create"))
        (made.value("type").toString() == "group" ? groups : paths).push_back(made);
    ASSERT_EQ(groups.size(), 2) << run.describe();
    // Three paths from Shift and one from Alt, created in that order.
    ASSERT_EQ(paths.size(), 4);
    const char* series[] = {"t=0 r=", "t=0.5 r=", "t=1 r="};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(paths[k].value("parent"), groups[0].value("id"));
        EXPECT_TRUE(NameOf(run, paths[k].value("id")).startsWith(series[k]))
            << NameOf(run, paths[k].value("id")).toStdString();
    }
    EXPECT_EQ(paths[3].value("parent"), groups[1].value("id"));
    // The cursor is at the arch's middle, so Alt's normal is at t 0.5 too. The prefix stops before
    // " r=" and therefore also accepts a t with more digits, such as 0.5001.
    EXPECT_TRUE(NameOf(run, paths[3].value("id")).startsWith("t=0.5"));
}

// With its first handle retracted the arch has zero speed at its start: no normal is drawn
// there, and the converted one is a point on the curve, named for the zero radius.
TEST(SegmentNormals, ZeroSpeedSpotConvertsToAPointOnTheCurve) {
    const std::string drawing =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="400pt" viewBox="0 0 400 400">
  <path id="arch" d="M 50 300 C 50 300 200 200 250 300" fill="none" stroke="#000"/>
</svg>
)";
    // The cursor sits near t 0.5 of this curve: x = (50 + 3 * 50 + 3 * 200 + 250) / 8 = 131.25 and
    // y = (300 + 3 * 300 + 3 * 200 + 300) / 8 = 262.5.
    const SessionRun run = RunOnDrawing(drawing, kSegmentNormals,
                                        "keys shift\nmove 131 262\ndraw\nclick 131 262\n"
                                        "dump document\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> red = LinesOfColor(LastViewDraw(run), kRed);
    ASSERT_EQ(red.size(), 2) << run.describe();
    // The two lines left are those at t 0.5 and 1; a first line starting at h 50 would mean the
    // start was drawn after all.
    EXPECT_NE(Int(red[0], "h1"), 50);
    const QJsonObject dump = run.events("document").last();
    QJsonObject point;
    for (const QJsonValue& layer : dump.value("layers").toArray())
        for (const QJsonValue& art : layer.toObject().value("art").toArray())
            if (point.isEmpty()) point = FindNamed(art, "t=0 r=0 pt");
    // The " pt" in the prefix matters: it rejects a small but nonzero radius such as "t=0 r=0.5
    // pt".
    ASSERT_FALSE(point.isEmpty()) << run.describe();
    const QJsonArray anchors = point.value("anchors").toArray();
    ASSERT_EQ(anchors.size(), 2);
    // Both anchors coincide with the curve's start, SVG (50, 300), with y negated. The comparison
    // is exact, without a tolerance.
    for (const QJsonValue& anchor : anchors)
        EXPECT_EQ(anchor.toObject().value("point").toArray(), (QJsonArray{50, -300}));
}

// The current layer is the locked, empty top one; the wave lies on the one below.
std::string LockedLayerDrawing() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
     width="400pt" height="400pt" viewBox="0 0 400 400">
  <g id="open" inkscape:groupmode="layer" inkscape:label="Open">
    <path id="wave" d="M 280 250 C 300 200 340 200 340 250 C 340 300 380 300 390 250" fill="none" stroke="#000"/>
  </g>
  <g id="locked" inkscape:groupmode="layer" inkscape:label="Locked" sodipodi:insensitive="true"/>
</svg>
)";
}

TEST(AnchorNormals, LockedLayerAlertsOnceAndChangesNothing) {
    const SessionRun run = RunOnDrawing(LockedLayerDrawing(), kAnchorNormals,
                                        "keys shift\nmove 340 250\nclick 340 250\ndump document\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> alerts = run.events("alert");
    // This anchor has an in and an out normal, yet the refusal must be reported once, not once per
    // normal.
    ASSERT_EQ(alerts.size(), 1) << run.describe();
    EXPECT_EQ(Text(alerts[0], "text"),
              "Can't convert the normals to paths. The current layer is locked.");
    EXPECT_TRUE(ArtOps(run, "create").isEmpty());
    const QJsonObject dump = run.events("document").last();
    ASSERT_EQ(dump.value("layers").toArray().size(), 2) << run.describe();
    // The dump lists layers in the SVG's order, bottom first, so index 1 is the locked one. It
    // must still be the current layer and still locked after the refused click.
    const QJsonObject locked = dump.value("layers").toArray()[1].toObject();
    EXPECT_TRUE(locked.value("current").toBool());
    EXPECT_FALSE(locked.value("editable").toBool());
}

} // namespace
