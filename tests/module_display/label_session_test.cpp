// Readout label layout as drawn: the Glidescan label column, measure labels above their end
// point, and labels moved to the middle of their line.
#include "display_session.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

using namespace gw::test;

const std::string kSmall = "pref Gaugewren annot_big bool off\n"
                           "pref Gaugewren measure_dir_indicator bool off\n";

// The text ops of one label line: those at that baseline.
QList<QJsonObject> AtBaseline(const QJsonObject& draw, int v) {
    QList<QJsonObject> found;
    for (const QJsonObject& text : Ops(draw, "text"))
        if (Int(text, "v") == v) found.push_back(text);
    return found;
}

// The widest of the drawn texts, as the drawer measured them.
int WidestText(const QJsonObject& draw) {
    int widest = 0;
    for (const QJsonObject& text : Ops(draw, "text"))
        widest = std::max(widest, WidthOf(draw, text.value("text").toString()));
    return widest;
}

// The Glidescan label starts 14 pixels right of the cursor and 21 below it; values line up 3
// pixels after the widest label.
TEST(GlidescanLabel, ValuesShareOneColumn) {
    const SessionRun run = RunOnDrawing(
        ShapesDrawing(), kSmall + "pref Gaugewren hover_pt_mode int 8\n", "move 50 100\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    const QList<QJsonObject> x = Texts(draw, "X:");
    const QList<QJsonObject> y = Texts(draw, "Y:");
    ASSERT_EQ(x.size(), 1) << run.describe();
    ASSERT_EQ(y.size(), 1);
    EXPECT_EQ(Int(x[0], "h"), 64);
    EXPECT_EQ(Int(x[0], "v"), 121);
    EXPECT_EQ(Int(y[0], "h"), 64);
    EXPECT_EQ(Int(y[0], "v"), 133);
    const int column = std::max(WidthOf(draw, "X:"), WidthOf(draw, "Y:")) + 3;
    for (int v : {121, 133}) {
        const QList<QJsonObject> line = AtBaseline(draw, v);
        ASSERT_EQ(line.size(), 2) << v;
        EXPECT_EQ(Int(line[1], "h"), 64 + column) << Text(line[1], "text");
    }
}

// Handle lines: "IH:" with its length, then ":" with its angle, which continues it.
TEST(GlidescanLabel, ContinuationLineShowsOnlyItsValue) {
    const SessionRun run = RunOnDrawing(
        ShapesDrawing(), kSmall + "pref Gaugewren hover_pt_mode int 128\n", "move 50 300\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    ASSERT_EQ(Texts(draw, "IH:").size(), 1) << run.describe();
    ASSERT_EQ(Texts(draw, "OH:").size(), 1);
    EXPECT_TRUE(Texts(draw, ":").isEmpty());
    const int column = std::max(WidthOf(draw, "IH:"), WidthOf(draw, "OH:")) + 3;
    for (int v : {300 + 21 + 12, 300 + 21 + 36}) {
        const QList<QJsonObject> line = AtBaseline(draw, v);
        ASSERT_EQ(line.size(), 1) << v << "\n" << run.describe();
        EXPECT_EQ(Int(line[0], "h"), 64 + column);
        EXPECT_TRUE(Text(line[0], "text").ends_with("\u00B0")) << Text(line[0], "text");
    }
}

// Big labels: 14-pixel lines; the block ends just above the end point (60 + 100, 380).
TEST(MeasureLabel, BigThreeLinesSitAboveTheEndPoint) {
    const SessionRun run = RunOnDrawing(ShapesDrawing(),
                                        "pref Gaugewren annot_big bool on\n"
                                        "pref Gaugewren annot_fields int 28\n"
                                        "pref Gaugewren annot_pos int 0\n"
                                        "pref Gaugewren annot_boxed bool on\n",
                                        Measure(60, 380, 160, 380) + "move 200 30\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    const int first = 380 + 1 - 42;
    for (int k = 0; k < 3; ++k) {
        const QList<QJsonObject> line = AtBaseline(draw, first + 14 * k);
        ASSERT_EQ(line.size(), 1) << k << "\n" << run.describe();
        EXPECT_EQ(Int(line[0], "h"), 174);
    }
    const QList<QJsonObject> fills = Ops(draw, "fill-rect");
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills[0].value("rect").toArray(),
              (QJsonArray{170, first - 13, 160 + 17 + WidestText(draw), first - 10 + 42}));
}

TEST(MeasureLabel, ZeroLengthCentredMovesLeftOnly) {
    const SessionRun run =
        RunOnDrawing(ShapesDrawing(), kSmall + "pref Gaugewren annot_pos int 1\n",
                     Measure(100, 380, 100, 380) + "move 200 30\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QJsonObject draw = LastViewDraw(run);
    const int boxWidth = WidestText(draw) + 8;
    const int h = 100 + 14 + int(-boxWidth / 2.0 - 4.5);
    for (int v : {380 - 1 - 24, 380 - 1 - 12}) {
        const QList<QJsonObject> line = AtBaseline(draw, v);
        ASSERT_EQ(line.size(), 1) << v << "\n" << run.describe();
        EXPECT_EQ(Int(line[0], "h"), h);
    }
}

// A horizontal line's label goes above its middle, 8 pixels clear of it.
TEST(MeasureLabel, HorizontalCentredSitsAboveTheMiddle) {
    const SessionRun run = RunOnDrawing(ShapesDrawing(),
                                        kSmall + "pref Gaugewren annot_pos int 1\n"
                                                 "pref Gaugewren annot_boxed bool on\n",
                                        Measure(100, 380, 300, 380) + "move 200 30\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> fills = Ops(LastViewDraw(run), "fill-rect");
    ASSERT_EQ(fills.size(), 1) << run.describe();
    const QJsonArray box = fills[0].value("rect").toArray();
    EXPECT_NEAR((box[0].toInt() + box[2].toInt()) / 2.0, 200, 1);
    EXPECT_EQ(box[3].toInt(), 380 - 9);
}

// "Endpoint, then centered": the label follows the live end, and moves to the middle once
// the measure is finished.
TEST(MeasureLabel, EndpointThenCentred) {
    const SessionRun run =
        RunOnDrawing(ShapesDrawing(), kSmall + "pref Gaugewren annot_pos int 2\n",
                     "move 100 380\nclick 100 380\nmove 300 380\ndraw\n"
                     "click 300 380\nmove 200 30\ndraw\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> draws = run.events("draw");
    QList<QJsonObject> full;
    for (const QJsonObject& draw : draws)
        if (draw.contains("view") && Ops(draw, "clip").isEmpty()) full.push_back(draw);
    ASSERT_EQ(full.size(), 2) << run.describe();
    for (const QJsonObject& text : Ops(full[0], "text")) {
        EXPECT_EQ(Int(text, "h"), 314) << Text(text, "text");
        EXPECT_LT(Int(text, "v"), 380);
    }
    const QList<QJsonObject> finished = Ops(full[1], "text");
    ASSERT_FALSE(finished.isEmpty());
    for (const QJsonObject& text : finished) {
        EXPECT_LT(Int(text, "h"), 200) << Text(text, "text");
        EXPECT_LT(Int(text, "v"), 380 - 8);
    }
}

// The redraw areas the annotation drawing asked for itself after the last cursor movement:
// those logged once the tool's message returned and before the drawing's own record.
QList<QJsonObject> InvalidatedByTheDraw(const SessionRun& run) {
    int track = -1;
    for (int i = 0; i < run.records.size(); ++i)
        if (Text(run.records[i], "selector") == "AI Track Cursor") track = i;
    QList<QJsonObject> found;
    for (int i = track + 1; i < run.records.size(); ++i) {
        const QString ev = run.records[i].value("ev").toString();
        if (ev == "draw") break;
        if (ev == "invalidate") found.push_back(run.records[i]);
    }
    return found;
}

// The tool's redraw area is a guess at the live label; the label asks for more only when it
// outgrew its last drawing by more than 8 pixels.
TEST(MeasureLabel, LiveLabelRedrawsItselfOnlyWhenItGrewBeyondEightPixels) {
    for (const auto& [lastMove, expected] : {std::pair{"203 380", 0}, {"240 380", 1}}) {
        const SessionRun run = RunOnDrawing(
            ShapesDrawing(), kSmall,
            std::string("move 100 380\nclick 100 380\nmove 200 380\nmove ") + lastMove + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.describe();
        EXPECT_EQ(InvalidatedByTheDraw(run).size(), expected) << lastMove << "\n" << run.describe();
    }
}

} // namespace
