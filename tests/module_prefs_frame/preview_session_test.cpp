// The preview of the readout on the On-Screen Display page, and the pictures of the other pages:
// what the draw procedures draw as the dialog's controls stand, before anything is stored.
#include "tests/support/draw_records.h"
#include "tests/support/session_log.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using gw::test::Ops;
using gw::test::RunSession;
using gw::test::SessionRun;

// The ops of the last drawing of one item (or of the dialog itself, item -1).
QJsonArray LastDrawing(const SessionRun& run, int item) {
    // Each match replaces the one before, so the last drawing wins. A record without an item reads
    // as -1, which is how the dialog's own drawing is found; drawings of the view have no "dialog"
    // and are skipped.
    QJsonArray ops;
    for (const QJsonObject& draw : run.events("draw"))
        if (draw.contains("dialog") && draw.value("item").toInt(-1) == item)
            ops = draw.value("ops").toArray();
    return ops;
}

std::vector<std::string> Texts(const QJsonArray& ops) {
    std::vector<std::string> texts;
    for (const QJsonObject& text : Ops(ops, "text"))
        texts.push_back(text.value("text").toString().toStdString());
    return texts;
}

// Opens the dialog on `prefs`, makes `edits` and draws the On-Screen Display page.
SessionRun Preview(const std::string& prefs, const std::string& edits) {
    // The page is chosen after the edits, so the dump draws On-Screen Display whichever page they
    // left open. Item 2 is Cancel, which closes the dialog.
    return RunSession(prefs + "start\nedit-options\n" + edits +
                      "dialog popup 6 2\ndialog dump\ndialog press 2\n");
}

TEST(PreferencesPreview, TheTextFollowsTheControlsAsTheyStand) {
    const struct {
        const char* what;
        std::string prefs, edits;
        // The sample line spans 168 by 10 pixels: its length is sqrt(28224 + 100) = 168.297 and
        // its angle atan(10 / 168) = 3.406 degrees, negative because it runs downwards. With two
        // decimals 206.277 becomes 206.28 and 168.297 becomes 168.3, the trailing zero dropped;
        // the angle keeps three.
        std::vector<std::string> texts;
        int font;
        // Pixels between baselines: 14 for the larger type, 12 for the smaller. The case without a
        // readout has no texts, so its font and step are not looked at.
        int step;
    } cases[] = {
        {"the defaults", "", "", {"168.297 pt", "-3.406\u00B0"}, 5, 14},
        {"the dialog's precision on every line, the sample path length last",
         "",
         "dialog popup 12 0\ndialog popup 6 2\ndialog check 62 on\n",
         {"168.3 pt", "-3.406\u00B0", "DP: 206.28 pt"},
         5,
         14},
        {"only the path length chosen when it opens",
         "pref Gaugewren annot_fields int 1\n",
         "",
         {"DP: 206.277 pt"},
         5,
         14},
        {"smaller type, regular weight",
         "",
         "dialog popup 6 2\ndialog check 64 off\ndialog check 65 off\n",
         {"168.297 pt", "-3.406\u00B0"},
         2,
         12},
        {"the offsets with the delta sign",
         "pref Gaugewren annot_fields int 6\n",
         "",
         {"\u0394X: 168 pt", "\u0394Y: -10 pt"},
         5,
         14},
        {"scale measuring on: still ruler units",
         "",
         "dialog check 26 on\n",
         {"168.297 pt", "-3.406\u00B0"},
         5,
         14},
        {"no readout shown", "", "dialog popup 6 2\ndialog check 44 off\n", {}, 0, 0},
    };
    for (const auto& c : cases) {
        // The trace names the failing case. A failed ASSERT leaves the whole test, so the cases
        // after it do not run.
        SCOPED_TRACE(c.what);
        const SessionRun run = Preview(c.prefs, c.edits);
        ASSERT_EQ(run.exitCode, 0) << run.describe();
        const QJsonArray ops = LastDrawing(run, 107);
        // This holds even with the readout switched off, because the sample line is still drawn.
        ASSERT_FALSE(ops.isEmpty()) << run.describe();
        EXPECT_EQ(Texts(ops), c.texts);
        const QList<QJsonObject> texts = Ops(ops, "text");
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].value("font").toInt(), c.font);
            // Offsets are taken from the first baseline, so a third line at step 14 must lie 28
            // below it. With no texts the loop is skipped and texts[0] is never read.
            EXPECT_EQ(texts[i].value("v").toInt() - texts[0].value("v").toInt(), int(i) * c.step);
        }
        // The sample line, its chevron and the inverting end mark are always there.
        const QList<QJsonObject> lines = Ops(ops, "line");
        ASSERT_EQ(lines.size(), 5);
        // Whole records are compared, so a missing or extra field fails as well. The colour needs
        // a 64-bit literal because it exceeds the range of int.
        EXPECT_EQ(lines[0], (QJsonObject{{"op", "line"},
                                         {"h1", 41},
                                         {"v1", 119},
                                         {"h2", 209},
                                         {"v2", 129},
                                         {"color", 0xFF0000FFLL},
                                         {"mode", 0}}));
        EXPECT_EQ(lines[3].value("mode").toInt(), 1);
        EXPECT_EQ(lines[4].value("mode").toInt(), 1);
    }
}

// The box of the readout: [left, top, right, bottom].
QJsonArray Box(const QJsonArray& ops) {
    const QList<QJsonObject> frames = Ops(ops, "frame-rect");
    // Without a frame the result is an empty array, which the callers catch by checking for four
    // entries before they index it.
    return frames.empty() ? QJsonArray() : frames.back().value("rect").toArray();
}

TEST(PreferencesPreview, TheBoxSitsRightOfTheEndOrAboveTheMiddleClearOfTheLine) {
    const SessionRun endpoint = Preview("", "");
    const SessionRun centred = Preview("", "dialog popup 6 2\ndialog radio 71\n");
    const SessionRun regular = Preview("", "dialog popup 6 2\ndialog check 65 off\n");
    for (const SessionRun* run : {&endpoint, &centred, &regular})
        ASSERT_EQ(run->exitCode, 0) << run->describe();

    const QJsonArray atEnd = Box(LastDrawing(endpoint, 107));
    ASSERT_EQ(atEnd.size(), 4);
    // The text starts 14 pixels right of the end point at h 209 and the box 4 pixels before the
    // text, so the left edge is at 219.
    EXPECT_EQ(atEnd[0].toInt(), 209 + 14 - 4); // right of the end point

    // Bold text is wider, and its box hugs it one pixel closer.
    const auto width = [](const SessionRun& run) {
        int widest = 0;
        for (const QJsonObject& w : Ops(LastDrawing(run, 107), "text-width"))
            widest = std::max(widest, w.value("width").toInt());
        return widest;
    };
    const QJsonArray plain = Box(LastDrawing(regular, 107));
    // Since 4 of these pixels lie left of the text, 6 leaves 2 after bold text, and 7 leaves 3
    // after regular text.
    EXPECT_EQ(atEnd[2].toInt() - atEnd[0].toInt() - width(endpoint), 6);
    EXPECT_EQ(plain[2].toInt() - plain[0].toInt() - width(regular), 7);

    // Centred: on the perpendicular through the middle (125, 124), above the line, 8 pixels
    // clear of it.
    const QJsonArray box = Box(LastDrawing(centred, 107));
    ASSERT_EQ(box.size(), 4);
    // The box's edges are inclusive pixels, hence the + 1: from 10 to 19 is a width of 10.
    const double w = box[2].toInt() - box[0].toInt() + 1, h = box[3].toInt() - box[1].toInt() + 1;
    const double cx = box[0].toInt() + (w - 1) / 2 - 125, cy = box[1].toInt() + (h - 1) / 2 - 124;
    const double dx = 168, dy = 10, length = std::hypot(dx, dy);
    EXPECT_NEAR((cx * dx + cy * dy) / length, 0, 1.5); // along the line: at its middle
    // The distance from the line, negated because v grows downwards, so above counts as positive.
    // The slanted line meets a corner first, so the box's half extent is measured along the
    // perpendicular: a 100 by 30 box gives (1000 + 5040) / 336.6 = 17.9, not 15, plus the 8 clear.
    // The tolerance allows for whole-pixel positions.
    EXPECT_NEAR(-(cy * dx - cx * dy) / length, (w * dy + h * dx) / (2 * length) + 8, 1.5);
}

TEST(PreferencesPreview, ThePagePicturesSitBesideTheirControls) {
    // Item 4 steps to the next page, so the three dumps find pages 0, 1 and 3. Page 2 is passed
    // without a dump and adds no drawing.
    const SessionRun run = RunSession("start\nedit-options\ndialog dump\ndialog press 4\n"
                                      "dialog dump\ndialog press 4\ndialog press 4\n"
                                      "dialog dump\ndialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    std::vector<QJsonArray> drawings;
    for (const QJsonObject& draw : run.events("draw"))
        if (draw.contains("dialog") && !draw.contains("item"))
            drawings.push_back(draw.value("ops").toArray());
    ASSERT_EQ(drawings.size(), 3u);

    const auto icons = [](const QJsonArray& ops) {
        std::vector<std::vector<int>> found;
        for (const QJsonObject& icon : Ops(ops, "icon"))
            found.push_back(
                {icon.value("resource").toInt(), icon.value("h").toInt(), icon.value("v").toInt()});
        return found;
    };
    EXPECT_EQ(icons(drawings[0]),
              (std::vector<std::vector<int>>{{16053, 143, 156}, {16052, 288, 156}}));
    EXPECT_EQ(icons(drawings[1]),
              (std::vector<std::vector<int>>{
                  {16057, 72, 194}, {16058, 161, 194}, {16059, 250, 194}, {16060, 339, 194}}));
    const QList<QJsonObject> wells = Ops(drawings[1], "fill-rect");
    ASSERT_EQ(wells.size(), 4);
    // The well starts 10 pixels left of and 7 above its icon at (339, 194).
    EXPECT_EQ(wells[3].value("rect"), QJsonArray({329, 187, 374, 225}));
    EXPECT_EQ(wells[3].value("color").toInt(), 1);
    EXPECT_TRUE(icons(drawings[2]).empty()); // Glidescan has none
}

TEST(PreferencesPreview, TheScaleLabelTurnsGreyWithItsField) {
    const SessionRun run = RunSession("start\nedit-options\ndialog dump\ndialog check 26 on\n"
                                      "dialog dump\ndialog press 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    std::vector<int> pictures;
    // Three records are expected: the dialog as it opened, then the two dumps. The picture changes
    // only in the last, after box 26 was switched on.
    for (const QJsonObject& dialog : run.events("dialog"))
        pictures.push_back(gw::test::DialogItem(dialog, 27).value("picture").toInt());
    EXPECT_EQ(pictures, (std::vector<int>{16062, 16062, 16061}));
    const QJsonArray label = LastDrawing(run, 27);
    ASSERT_FALSE(label.isEmpty());
    // Clearing comes first, so the previous picture is wiped before the other one is drawn in its
    // place.
    EXPECT_EQ(label[0].toObject().value("op").toString(), "clear");
}

} // namespace
