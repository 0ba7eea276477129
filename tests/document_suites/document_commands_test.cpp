// The document commands of a session script, run through gaugewren-host.

#include "tests/support/session_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

namespace gw::test {
namespace {

// A page of 100 × 100 points: a red square from (10, 10) to (40, 40) in artwork coordinates,
// a hidden blue one over (60, 60) to (90, 90).
const char* const kDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100pt" height="100pt"
     viewBox="0 0 100 100">
  <rect id="red" x="10" y="60" width="30" height="30" fill="#ff0000"/>
  <rect id="blue" x="60" y="10" width="30" height="30" fill="#0000ff" style="display:none"/>
  <path id="line" d="M 10 50 L 90 50" fill="none" stroke="#000000"/>
</svg>
)";

TEST(DocumentCommandsTest, SnapshotShowsTheArtworkInTheView) {
    // The script runs in a working folder that holds the listed files. At zoom 2 the 240 pixels
    // show 120 points, and the origin (-10, 10) leaves ten points of pasteboard around the page of
    // 100.
    const SessionRun run = RunSession("start\n"
                                      "open page.svg\n"
                                      "view 240 240 zoom 2 origin -10 10\n"
                                      "snapshot shot.png\n"
                                      "quit\n",
                                      {.files = {{"page.svg", kDrawing}}});
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QImage shot(QString::fromStdString((run.workingFolder / "shot.png").string()));
    ASSERT_EQ(shot.size(), QSize(240, 240));
    // Artwork y is minus SVG y: h = (x + 10) · 2, v = (10 + SVG y) · 2
    auto at = [&](double x, double y) {
        return shot.pixelColor(int((x + 10) * 2), int((10 + y) * 2));
    };
    // The samples are given in SVG coordinates. (25, 75) lies in the red square and is read at
    // pixel (70, 170).
    EXPECT_EQ(at(25, 75), QColor(Qt::red));
    EXPECT_EQ(at(75, 25), QColor(Qt::white)); // hidden art is not painted
    // The line has no stroke width of its own, so the SVG default of 1 applies: two pixels at this
    // zoom, enough to cover the sampled one.
    EXPECT_EQ(at(50, 50), QColor(Qt::black));
    EXPECT_EQ(at(-5, -5), QColor(204, 204, 204)); // the pasteboard around the page
}

// Saved into another folder, a picture from beside the drawing goes into the file, and the log
// says so once; saved beside it again, nothing is embedded.
TEST(DocumentCommandsTest, SavingElsewhereEmbedsPicturesAndSaysSo) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so PNG is named here.
    picture.save(&buffer, "PNG");
    const std::string drawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100pt" )"
                                R"(height="100pt" viewBox="0 0 100 100">
  <image id="a" x="0" y="0" width="10" height="10" href="pic.png"/>
  <image id="b" x="20" y="0" width="10" height="10" href="pic.png"/>
</svg>
)";
    // Opens the drawing beside its picture, saves it to a folder without the picture, then saves
    // it again where the picture is. The notes file is there so that the other folder exists.
    const SessionRun run = RunSession("start\nopen art/d.svg\nsave other/d.svg\n"
                                      "save art/e.svg\nquit\n",
                                      {.files = {{"art/d.svg", drawing},
                                                 {"art/pic.png", png.toStdString()},
                                                 {"other/notes.txt", ""}}});
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const QList<QJsonObject> embedded = run.events("pictures-embedded");
    // Two images use the same picture and there are two saves, yet one event is expected: one for
    // the whole first save and none for the second.
    ASSERT_EQ(embedded.size(), 1) << run.describe();
    EXPECT_EQ(Text(embedded[0], "file"), "other/d.svg");
    auto read = [&](const char* name) {
        std::ifstream in(run.workingFolder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string elsewhere = read("other/d.svg");
    // Both references must be gone from the file saved elsewhere, since the name would lead
    // nowhere from that folder.
    EXPECT_EQ(elsewhere.find("href=\"pic.png\""), std::string::npos) << elsewhere;
    EXPECT_NE(elsewhere.find("data:image/png;base64,"), std::string::npos);
    // The first save must not change the open drawing for good. Saved beside the picture again, it
    // still refers to the file by name.
    EXPECT_NE(read("art/e.svg").find("href=\"pic.png\""), std::string::npos);
}

TEST(DocumentCommandsTest, ABadDrawingStopsTheRunWithWhereAndWhat) {
    const SessionRun run =
        RunSession("start\nopen bad.svg\nquit\n",
                   {.files = {{"bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
                                          "  <path d=\"M 0 0 L 10\"\n"
                                          "  <rect/>\n</svg>\n"}}});
    EXPECT_NE(run.exitCode, 0);
    const auto errors = run.events("error");
    ASSERT_EQ(errors.size(), 1) << run.describe();
    EXPECT_EQ(Text(errors[0], "line"), "2");
    EXPECT_NE(Text(errors[0], "text").find("bad.svg:3:"), std::string::npos)
        << Text(errors[0], "text");
}

TEST(DocumentCommandsTest, DumpShowsSelectionUnitsAndView) {
    // The three dumps show the state after the edits, after one undo and after the redo. Between
    // the change of units and the undo come the view, the grid and the deselect. The undo still
    // reaches the units, so none of those three is an undo step of its own.
    const SessionRun run = RunSession("start\n"
                                      "open page.svg\n"
                                      "select red\n"
                                      "select-anchors line 1\n"
                                      "units millimeters\n"
                                      "view 300 200 zoom 2\n"
                                      "grid snap on\n"
                                      "dump document\n"
                                      "deselect\n"
                                      "undo\n"
                                      "dump document\n"
                                      "redo\n"
                                      "dump document\n"
                                      "quit\n",
                                      {.files = {{"page.svg", kDrawing}}});
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    const auto dumps = run.events("document");
    ASSERT_EQ(dumps.size(), 3);
    auto artOf = [](const QJsonObject& dump) { return dump["layers"][0]["art"].toArray(); };

    const QJsonArray art = artOf(dumps[0]);
    // Hidden art is listed too: index 0 is the red square, 1 the hidden blue one and 2 the line.
    ASSERT_EQ(art.size(), 3);
    EXPECT_TRUE(art[0]["selected"].toBool());
    // Selecting art as a whole selects all of its anchors.
    for (const QJsonValue anchor : art[0]["anchors"].toArray())
        EXPECT_EQ(anchor["selection"].toInt(), 1);
    // One selected anchor is enough for the path to count as selected. The anchor that is not
    // selected has no selection entry at all, instead of one with the value 0.
    EXPECT_TRUE(art[2]["selected"].toBool());
    EXPECT_FALSE(art[2]["anchors"][0].toObject().contains("selection"));
    EXPECT_EQ(art[2]["anchors"][1]["selection"].toInt(), 1);
    EXPECT_EQ(dumps[0]["units"].toString(), "millimeters");
    const QJsonObject view = dumps[0]["views"][0].toObject();
    EXPECT_EQ(view["size"].toArray(), (QJsonArray{300, 200}));
    EXPECT_EQ(view["zoom"].toDouble(), 2);
    // Centred: the page's centre (50, -50), y counting up from its top edge, at the view's
    // centre (150, 100).
    EXPECT_EQ(view["origin"].toArray(), (QJsonArray{-25, 0}));
    EXPECT_TRUE(view["gridSnap"].toBool());

    // Still deselected after the undo. As with anchors, the entry is left out when the art is not
    // selected.
    EXPECT_FALSE(artOf(dumps[1])[0].toObject().contains("selected"));
    EXPECT_EQ(dumps[1]["units"].toString(), "points");      // undone
    EXPECT_EQ(dumps[2]["units"].toString(), "millimeters"); // redone
}

TEST(DocumentCommandsTest, CommandsNameWhatIsWrong) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The rectangle has too few anchors for a number 9. The undo and redo cases run straight after
    // opening, which shows that opening a drawing leaves no step to undo.
    const Case cases[] = {
        {"select nothing-here", "no art with id 'nothing-here'"},
        {"select-anchors red 9", "has no anchor 9"},
        {"units furlongs", "found 'furlongs'"},
        {"view 100 100 zoom 0", "zoom must be above 0"},
        {"undo", "nothing to undo"},
        {"redo", "nothing to redo"},
    };
    for (const Case& c : cases) {
        // Each case gets a session of its own, because the faulty command ends in an error. It is
        // the third line of the script, after start and open, and the error has to name that line.
        const SessionRun run = RunSession(std::string("start\nopen page.svg\n") + c.line + "\n",
                                          {.files = {{"page.svg", kDrawing}}});
        const auto errors = run.events("error");
        ASSERT_EQ(errors.size(), 1) << c.line << "\n" << run.describe();
        EXPECT_EQ(Text(errors[0], "line"), "3") << c.line;
        EXPECT_NE(Text(errors[0], "text").find(c.says), std::string::npos)
            << Text(errors[0], "text");
    }
}

} // namespace
} // namespace gw::test
