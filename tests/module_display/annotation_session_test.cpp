// What the annotator draws for measures, seen through the "draw" records of session runs.
#include "display_session.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

namespace {

using namespace gw::test;

const std::string kToEmptySpace = "move 200 30\n";
const std::string kPlainLines = "pref Gaugewren measure_dir_indicator bool off\n"
                                "pref Gaugewren annot_pos int 0\n"
                                "pref Gaugewren annot_big bool off\n";

struct ColorCase {
    const char* redLine;
    long long color;
    int mode;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << "red_line " << c.redLine;
}

class LineColorTest : public testing::TestWithParam<ColorCase> {};

// Red is drawn plainly; black inverts what it crosses while no label is under the cursor.
TEST_P(LineColorTest, FinishedLineHasItsColourAndMode) {
    const ColorCase& c = GetParam();
    const SessionRun run = RunOnDrawing(
        ShapesDrawing(), kPlainLines + "pref Gaugewren red_line bool " + c.redLine + "\n",
        Measure(100, 150, 200, 160) + kToEmptySpace + "draw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    const QList<QJsonObject> lines = LinesBetween(draw, 100, 150, 200, 160);
    ASSERT_EQ(lines.size(), 1) << run.describe();
    EXPECT_EQ(lines[0].value("color").toInteger(), c.color);
    EXPECT_EQ(Int(lines[0], "mode"), c.mode);
    EXPECT_EQ(Ops(draw, "line").size(), 1) << "nothing but the measure line";
}

INSTANTIATE_TEST_SUITE_P(Colors, LineColorTest,
                         testing::Values(ColorCase{"on", kRed, 0}, ColorCase{"off", kBlack, 1}));

struct ChevronCase {
    int h1, v1, h2, v2;
};

void PrintTo(const ChevronCase& c, std::ostream* os) {
    *os << "(" << c.h1 << "," << c.v1 << ") to (" << c.h2 << "," << c.v2 << ")";
}

class ChevronTest : public testing::TestWithParam<ChevronCase> {};

// The chevron's tip lies 5 pixels past the middle towards the end; its arms end 10 pixels
// behind the tip and 4 to either side of the line.
TEST_P(ChevronTest, PointsTowardsTheEnd) {
    const ChevronCase& c = GetParam();
    const SessionRun run = RunOnDrawing(ShapesDrawing(), "pref Gaugewren annot_big bool off\n",
                                        Measure(c.h1, c.v1, c.h2, c.v2) + kToEmptySpace + "draw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    ASSERT_EQ(LinesBetween(draw, c.h1, c.v1, c.h2, c.v2).size(), 1) << run.describe();
    QList<QJsonObject> arms;
    for (const QJsonObject& line : Ops(draw, "line"))
        if (!IsBetween(line, c.h1, c.v1, c.h2, c.v2)) arms.push_back(line);
    ASSERT_EQ(arms.size(), 2) << run.describe();
    // a-b then b-c: the tip b ends the first arm and starts the second.
    ASSERT_EQ(Int(arms[0], "h2"), Int(arms[1], "h1"));
    ASSERT_EQ(Int(arms[0], "v2"), Int(arms[1], "v1"));
    const double length = std::hypot(c.h2 - c.h1, c.v2 - c.v1);
    const double ux = (c.h2 - c.h1) / length, uy = (c.v2 - c.v1) / length;
    const double midH = (c.h1 + c.h2) / 2.0, midV = (c.v1 + c.v2) / 2.0;
    auto along = [&](int h, int v) { return (h - midH) * ux + (v - midV) * uy; };
    auto across = [&](int h, int v) { return (h - midH) * -uy + (v - midV) * ux; };
    EXPECT_NEAR(along(Int(arms[0], "h2"), Int(arms[0], "v2")), 5, 1);
    EXPECT_NEAR(across(Int(arms[0], "h2"), Int(arms[0], "v2")), 0, 1);
    EXPECT_NEAR(along(Int(arms[0], "h1"), Int(arms[0], "v1")), -5, 1);
    EXPECT_NEAR(along(Int(arms[1], "h2"), Int(arms[1], "v2")), -5, 1);
    EXPECT_NEAR(std::fabs(across(Int(arms[0], "h1"), Int(arms[0], "v1")) -
                          across(Int(arms[1], "h2"), Int(arms[1], "v2"))),
                8, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Directions, ChevronTest,
                         testing::Values(ChevronCase{100, 150, 200, 150},
                                         ChevronCase{300, 380, 100, 180},
                                         ChevronCase{60, 380, 60, 160}));

TEST(Chevron, LevelLineHasExactPoints) {
    const SessionRun run =
        RunOnDrawing(ShapesDrawing(), "", Measure(100, 150, 200, 150) + kToEmptySpace + "draw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    EXPECT_EQ(LinesBetween(draw, 145, 154, 155, 150).size(), 1) << run.describe();
    EXPECT_EQ(LinesBetween(draw, 155, 150, 145, 146).size(), 1);
}

// Rings are 24 pixels square with their top-left corner 12 up and left of the point.
TEST(Rings, SharedEndpointGetsOneRing) {
    const SessionRun run = RunOnDrawing(ShapesDrawing(), kPlainLines,
                                        Measure(50, 100, 250, 100) + Measure(250, 100, 50, 300) +
                                            kToEmptySpace + "draw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    EXPECT_EQ(IconsAt(draw, kRingIcon, 38, 88), 1) << run.describe();
    EXPECT_EQ(IconsAt(draw, kRingIcon, 238, 88), 1);
    EXPECT_EQ(IconsAt(draw, kRingIcon, 38, 288), 1);
}

TEST(Rings, ZeroLengthMeasureHasOneRingAndNoChevron) {
    const SessionRun run = RunOnDrawing(ShapesDrawing(), "pref Gaugewren annot_pos int 0\n",
                                        Measure(250, 100, 250, 100) + kToEmptySpace + "draw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    EXPECT_EQ(IconsAt(draw, kRingIcon, 238, 88), 1) << run.describe();
    EXPECT_EQ(Ops(draw, "line").size(), 1) << "the zero-length line alone, no chevron";
    EXPECT_EQ(LinesBetween(draw, 250, 100, 250, 100).size(), 1);
}

// The view shows h 0..400; a line running off it ends at the edge, and one wholly beyond it
// draws no line but keeps its label.
TEST(Clipping, LinesStopAtTheViewAndLabelsStay) {
    const SessionRun run = RunOnDrawing(ShapesDrawing(), kPlainLines,
                                        Measure(300, 200, 600, 200) + Measure(450, 50, 600, 80) +
                                            kToEmptySpace + "draw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    EXPECT_EQ(LinesBetween(draw, 300, 200, 400, 200).size(), 1) << run.describe();
    EXPECT_EQ(Ops(draw, "line").size(), 1);
    // Two lines of label above each end point, 14 pixels to the right of it.
    int labelsBeyond = 0;
    for (const QJsonObject& text : Ops(draw, "text"))
        if (Int(text, "h") == 614 && Int(text, "v") < 80) ++labelsBeyond;
    EXPECT_EQ(labelsBeyond, 2);
}

// Two measures: 0 along "level" from anchor to anchor, 1 in empty space. With annot_pos 0
// and two lines, measure 0's label starts at (264, 75); (266, 70) lies well inside it.
class LabelUnderCursorTest : public testing::Test {
  protected:
    SessionRun Hover(const std::string& prefs, const std::string& keys) {
        return RunOnDrawing(ShapesDrawing(), kPlainLines + prefs,
                            Measure(50, 100, 250, 100) + Measure(100, 200, 300, 200) + "keys " +
                                keys + "\nmove 266 70\ndraw\n");
    }
    static long long ColorOfLine(const QJsonObject& draw, int h1, int v1, int h2, int v2) {
        const QList<QJsonObject> lines = LinesBetween(draw, h1, v1, h2, v2);
        return lines.isEmpty() ? -1 : lines[0].value("color").toInteger();
    }
};

TEST_F(LabelUnderCursorTest, AltDimsThatMeasureAndHidesItsRings) {
    const SessionRun run = Hover("", "alt");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    EXPECT_EQ(ColorOfLine(draw, 50, 100, 250, 100), kPink) << run.describe();
    EXPECT_EQ(ColorOfLine(draw, 100, 200, 300, 200), kRed);
    EXPECT_EQ(IconsAt(draw, kRingIcon, 38, 88), 0);
    EXPECT_EQ(IconsAt(draw, kRingIcon, 238, 88), 0);
    for (const QJsonObject& text : Ops(draw, "text")) {
        const long long expected = Int(text, "h") == 264 ? kPink : kRed;
        EXPECT_EQ(text.value("color").toInteger(), expected) << Text(text, "text");
    }
}

TEST_F(LabelUnderCursorTest, ShiftAltDimsEveryMeasure) {
    const SessionRun run = Hover("pref Gaugewren red_line bool off\n", "shift alt");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    EXPECT_EQ(ColorOfLine(draw, 50, 100, 250, 100), kLightGrey) << run.describe();
    EXPECT_EQ(ColorOfLine(draw, 100, 200, 300, 200), kLightGrey);
    EXPECT_EQ(Ops(draw, "icon").size(), 0);
}

// Over a label without Alt a click makes artwork of every measure: all are drawn thick, and
// black ones plainly, since repeated exclusive-or strokes would cancel out.
TEST_F(LabelUnderCursorTest, ShiftDrawsEveryMeasureThick) {
    const SessionRun run =
        Hover("pref Gaugewren red_line bool off\npref Gaugewren annot_boxed bool on\n", "shift");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    for (const auto& [h1, v1, h2, v2] : {std::array{50, 100, 250, 100}, {100, 200, 300, 200}}) {
        for (const auto& [dh, dv] : {std::pair{0, 0}, {-1, 0}, {-1, 1}}) {
            const QList<QJsonObject> lines = LinesBetween(draw, h1 + dh, v1 + dv, h2 + dh, v2 + dv);
            ASSERT_EQ(lines.size(), 1) << h1 << "," << v1 << " shifted " << dh << "," << dv << "\n"
                                       << run.describe();
            EXPECT_EQ(Int(lines[0], "mode"), 0);
            EXPECT_EQ(lines[0].value("color").toInteger(), kBlack);
        }
    }
    // Each boxed label: one fill, then a frame one pixel larger than the box and one on it.
    const QList<QJsonObject> fills = Ops(draw, "fill-rect");
    const QList<QJsonObject> frames = Ops(draw, "frame-rect");
    ASSERT_EQ(fills.size(), 2);
    ASSERT_EQ(frames.size(), 4);
    for (int k = 0; k < 2; ++k) {
        const QJsonArray outer = frames[2 * k].value("rect").toArray();
        const QJsonArray inner = frames[2 * k + 1].value("rect").toArray();
        EXPECT_EQ(fills[k].value("rect").toArray(), outer);
        EXPECT_EQ(inner, (QJsonArray{outer[0].toInt() + 1, outer[1].toInt() + 1,
                                     outer[2].toInt() - 1, outer[3].toInt() - 1}));
    }
}

TEST_F(LabelUnderCursorTest, WithoutKeysBlackLinesInvert) {
    const SessionRun run = Hover("pref Gaugewren red_line bool off\n", "");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    const QList<QJsonObject> lines = LinesBetween(draw, 50, 100, 250, 100);
    ASSERT_EQ(lines.size(), 1) << run.describe();
    EXPECT_EQ(Int(lines[0], "mode"), 1);
    EXPECT_EQ(Ops(draw, "line").size(), 2) << "thin lines only";
}

} // namespace
