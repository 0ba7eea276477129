// `dump measure`: the Measure panel's values for the selection, as a session reads them.
#include "tests/support/session_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gw::test::RunSession;
using gw::test::SessionOptions;
using gw::test::SessionRun;

// One user unit is one point.
const char* const kDrawing =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="400pt" viewBox="0 0 400 400">
  <rect id="box" x="10" y="10" width="100" height="50"/>
  <g id="turned" transform="translate(200 100) scale(2) rotate(30)"><rect width="10" height="10"/></g>
  <circle id="small" cx="50" cy="200" r="20"/>
  <circle id="large" cx="150" cy="200" r="30"/>
</svg>)svg";

// Wraps the commands between opening the drawing and quitting. They must end with a newline, or
// "quit" would run into the last of them.
SessionRun Measure(const std::string& commands) {
    SessionOptions options;
    options.files["drawing.svg"] = kDrawing;
    return RunSession("start\nopen drawing.svg\n" + commands + "quit\n", options);
}

TEST(MeasureSession, DumpsTheSelectionsMeasures) {
    // The deselect lines keep each dump to its own objects; the last dump has nothing selected.
    const SessionRun run = Measure("select box\ndump measure\n"
                                   "deselect\nselect turned\ndump measure\n"
                                   "deselect\nselect small large\ndump measure\n"
                                   "deselect\ndump measure\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> records = run.events("measure");
    // The checks below index records 0 to 3, so a wrong count has to end the test here.
    ASSERT_EQ(records.size(), 4) << run.describe();

    const QJsonObject& box = records[0];
    EXPECT_EQ(box.value("count").toInt(), 1);
    // The box is 100 by 50: area 100 × 50 = 5000, outline 2 × (100 + 50) = 300.
    EXPECT_NEAR(box.value("area").toDouble(), 5000, 1e-6);
    EXPECT_NEAR(box.value("length").toDouble(), 300, 1e-6);
    EXPECT_EQ(box.value("lines").toObject().value("Area").toString(), "5000 pt²");
    EXPECT_EQ(box.value("lines").toObject().value("Width").toString(), "100 pt");
    // A single object has nothing to be apart from, so the record leaves the field out.
    EXPECT_FALSE(box.contains("gap"));

    // A group's transform scales what it holds: twice as long, four times the area.
    EXPECT_NEAR(records[1].value("area").toDouble(), 400, 1e-3);
    // The 10 by 10 square becomes 20 by 20, giving area 400 and outline 80; the rotation changes
    // neither.
    EXPECT_NEAR(records[1].value("length").toDouble(), 80, 1e-3);

    const QJsonObject gap = records[2].value("gap").toObject();
    // The centers are 100 apart, and taking off the radii 20 and 30 leaves 50 between the edges.
    EXPECT_NEAR(gap.value("distance").toDouble(), 50, 1e-4) << run.describe();
    EXPECT_EQ(records[2].value("lines").toObject().value("Gap").toString(), "50 pt");

    EXPECT_EQ(records[3].value("count").toInt(), 0);
    // With nothing selected the area is absent, not zero.
    EXPECT_FALSE(records[3].contains("area"));
}

TEST(MeasureSession, WritesValuesInTheDocumentsUnits) {
    // The units are switched before the dump, and the same box is measured as in the test above.
    const SessionRun run = Measure("units millimeters\nselect box\ndump measure\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    // value(0) gives an empty object when there is no record, so the checks fail instead of
    // reading out of range.
    const QJsonObject lines = run.events("measure").value(0).value("lines").toObject();
    // 5000 pt² at (25.4 / 72)² mm² a point², 300 pt at 25.4 / 72 mm a point.
    EXPECT_EQ(lines.value("Area").toString(), "622.261 mm²") << run.describe();
    // 300 × 25.4 / 72 is 105.8333..., written with three decimals; the area 622.2608... is rounded
    // up the same way.
    EXPECT_EQ(lines.value("Perimeter").toString(), "105.833 mm");
}

TEST(MeasureSession, NeedsADocument) {
    // The host is started but nothing is opened, so the dump is the line that fails.
    const SessionRun run = RunSession("start\ndump measure\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.events("error").size(), 1) << run.describe();
}

} // namespace
