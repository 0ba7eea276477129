// The drawer on a view's annotation layer: what it puts on the pixels, and the one draw
// record it writes with every operation. Icons from the module's pictures.
#include "fake_module.h"

#include "host/runtime/dialogs/drawer_port.h"

#include <QJsonArray>
#include <QPainter>

namespace gw::dialogs::testing {
namespace {

// Pairs a white 120 by 80 image with suite calls that paint on it, so a test can check one
// operation twice: as pixels, through at() and darkIn(), and as entries of the array draw()
// returns.
class Drawing : public DialogTest {
  protected:
    Drawing() : image(120, 80, QImage::Format_RGB32) { image.fill(Qt::white); }

    // Draws through the suite as the module's annotator does, and gives the draw record.
    QJsonArray draw(const std::function<void(DrawerRef)>& steps) {
        // The painter lives only for this call, so painting has ended by the time the caller reads
        // pixels or assigns a new image.
        QPainter painter(&image);
        DrawerPort port{&painter, 0};
        const ViewRect bounds{0, 0, image.width(), image.height()};
        DrawerRef dr = drawer.Create(toPortRef(port), &bounds, kPaletteFont);
        steps(dr);
        // The drawer goes while its painter is still alive, and the log is read only after that.
        // One record is expected in the whole log, so a test that calls draw() again has to clear
        // the log in between.
        drawer.Destroy(dr);
        const auto draws = records("draw");
        EXPECT_EQ(draws.size(), 1u);
        // EXPECT_EQ lets the function go on after a mismatch, so an empty list must leave here
        // before back() is called on it.
        if (draws.empty()) return {};
        EXPECT_EQ(draws.back()["view"].toInt(), 0);
        return draws.back()["ops"].toArray();
    }
    QColor at(int h, int v) const { return image.pixelColor(h, v); }
    // QRect's right() and bottom() are inside the rectangle, hence <=. {10, 32, 20, 8} covers
    // columns 10 to 29 and rows 32 to 39. Pixels of lightness 128 and above, such as the faint rim
    // of smoothed text, do not count as dark.
    bool darkIn(const QRect& area) const {
        for (int v = area.top(); v <= area.bottom(); ++v)
            for (int h = area.left(); h <= area.right(); ++h)
                if (at(h, v).lightness() < 128) return true;
        return false;
    }

    QImage image;
};

TEST_F(Drawing, XorLinesInvertAndASecondStrokeRestores) {
    // Views paint on opaque images; window backing stores may carry an alpha channel.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(int(format));
        image = QImage(120, 80, format);
        image.fill(Qt::white);
        // Drops the previous format's record, since draw() expects exactly one.
        log.clear();
        const QJsonArray ops = draw([&](DrawerRef dr) {
            // The order is left, top, right, bottom, with the last two outside: this fills columns
            // 40 to 59, so the lines cross red at 50 and white at 20.
            const ViewRect red{40, 0, 60, 80};
            drawer.SetColor(dr, 0xFF0000FF);
            drawer.FillRect(dr, &red);
            drawer.SetColor(dr, kDrawerBlack);
            drawer.SetDrawMode(dr, kDrawXor);
            const ViewPoint a{10, 20}, b{100, 20}, c{10, 30}, e{100, 30};
            drawer.DrawLine(dr, &a, &b);
            drawer.DrawLine(dr, &c, &e);
            drawer.DrawLine(dr, &c, &e);
        });
        EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));       // black over white
        EXPECT_EQ(image.pixel(50, 20), qRgb(0, 255, 255));   // over red: inverted
        EXPECT_EQ(image.pixel(20, 30), qRgb(255, 255, 255)); // drawn twice: gone again
        EXPECT_EQ(image.pixel(50, 30), qRgb(255, 0, 0));
        // Seven calls leave four entries: the fill and three lines. Setting a colour or mode adds
        // none; the values show up in the operations that use them.
        ASSERT_EQ(ops.size(), 4);
        // The colour is compared as qint64 because 0xFF0000FF does not fit a signed 32-bit int.
        EXPECT_EQ(ops[0].toObject(), (QJsonObject{{"op", "fill-rect"},
                                                  {"rect", QJsonArray{40, 0, 60, 80}},
                                                  {"color", qint64(0xFF0000FF)}}));
        EXPECT_EQ(ops[1].toObject(), (QJsonObject{{"op", "line"},
                                                  {"h1", 10},
                                                  {"v1", 20},
                                                  {"h2", 100},
                                                  {"v2", 20},
                                                  {"color", 0},
                                                  {"mode", kDrawXor}}));
    }
}

TEST_F(Drawing, TextSitsOnItsBaselineInTheDrawersFontsWithTheModulesSigns) {
    int smallWidth = 0, boldWidth = 0, largeWidth = 0;
    const QJsonArray ops = draw([&](DrawerRef dr) {
        const ViewPoint baseline{10, 40};
        // In the module's text, byte BC stands for the delta sign and B0 for the degree sign. A \x
        // escape takes in all hex digits that follow; this one ends at H, which is not one.
        drawer.DrawText(dr, "\xBCH 50\xB0", &baseline);
        // One string is measured in three fonts, so a difference in width can come only from the
        // font. This first call uses the font given to Create.
        smallWidth = drawer.GetTextWidth(dr, "HH 50\xB0");
        drawer.SetFont(dr, kBoldPaletteFont);
        boldWidth = drawer.GetTextWidth(dr, "HH 50\xB0");
        drawer.SetFont(dr, kDialogFont);
        largeWidth = drawer.GetTextWidth(dr, "HH 50\xB0");
    });
    // Rows 32 to 39 lie just above baseline 40, which is itself the first row that must stay
    // clear. With the check on rows 0 to 27, dark pixels are confined to rows 28 to 39.
    EXPECT_TRUE(darkIn({10, 32, 20, 8}));   // the capitals stand on the baseline...
    EXPECT_FALSE(darkIn({0, 40, 120, 40})); // ...and nothing of them reaches below it
    EXPECT_FALSE(darkIn({0, 0, 120, 28}));
    EXPECT_GT(boldWidth, smallWidth);
    EXPECT_GT(largeWidth, smallWidth);
    // One text and three measurements; the two SetFont calls add no entry.
    ASSERT_EQ(ops.size(), 4);
    EXPECT_EQ(ops[0].toObject(), (QJsonObject{{"op", "text"},
                                              {"h", 10},
                                              {"v", 40},
                                              {"text", QString::fromUtf8("ΔH 50°")},
                                              {"font", kPaletteFont},
                                              {"color", 0}}));
    EXPECT_EQ(ops[1].toObject()["width"].toInt(), smallWidth);
    EXPECT_EQ(ops[3].toObject()["font"].toInt(), kDialogFont);
}

TEST_F(Drawing, ClipRectanglesLimitWhatIsDrawnAndAreRecordedTogether) {
    const QJsonArray ops = draw([&](DrawerRef dr) {
        const ViewRect left{0, 0, 30, 80}, right{90, 0, 120, 80};
        drawer.SetClipRect(dr, &left);
        // Adds to the clip instead of replacing it, which leaves columns 30 to 89 closed.
        drawer.UnionClipRect(dr, &right);
        const ViewPoint a{0, 10}, b{119, 10};
        drawer.DrawLine(dr, &a, &b);
        // The box spans the gap: its left edge at column 20 falls in the left clip, its right edge
        // at 99 in the right one, and the middle of its top edge at (50, 50) in neither.
        const ViewRect box{20, 50, 100, 70};
        drawer.DrawRect(dr, &box);
    });
    EXPECT_EQ(at(29, 10), QColor(0, 0, 0));
    EXPECT_EQ(at(30, 10), QColor(255, 255, 255));
    EXPECT_EQ(at(89, 10), QColor(255, 255, 255));
    EXPECT_EQ(at(90, 10), QColor(0, 0, 0));
    // A frame covers its rectangle without its right and bottom edges.
    EXPECT_EQ(at(20, 60), QColor(0, 0, 0));
    EXPECT_EQ(at(99, 69), QColor(0, 0, 0));
    EXPECT_EQ(at(100, 69), QColor(255, 255, 255));
    EXPECT_EQ(at(99, 70), QColor(255, 255, 255));
    EXPECT_EQ(at(50, 50), QColor(255, 255, 255)); // clipped away
    ASSERT_EQ(ops.size(), 4);
    // The second clip entry lists the whole region so far, not just the rectangle added last.
    EXPECT_EQ(
        ops[1].toObject(),
        (QJsonObject{{"op", "clip"},
                     {"rects", QJsonArray{QJsonArray{0, 0, 30, 80}, QJsonArray{90, 0, 120, 80}}}}));
    EXPECT_EQ(ops[3].toObject()["op"].toString(), "frame-rect");
}

// Works without draw(), because the caller's painter has to outlive the drawer for its state to be
// compared.
TEST_F(Drawing, PredefinedBlackAndWhiteAndTheCallersPainterStateSurvive) {
    QPainter painter(&image);
    painter.setPen(QColor(0, 255, 0));
    DrawerPort port{&painter, 3};
    // With no bounds given, the drawer takes those of the painted image, hence the right edge of
    // 120 below.
    DrawerRef dr = drawer.Create(toPortRef(port), nullptr, kDialogFont);
    ViewRect bounds;
    drawer.GetBoundsRect(dr, &bounds);
    EXPECT_EQ(bounds.right, 120);
    const ViewRect black{0, 0, 10, 10}, white{2, 2, 8, 8};
    drawer.SetColor(dr, kDrawerBlack);
    drawer.FillRect(dr, &black);
    drawer.SetColor(dr, kDrawerWhite);
    drawer.FillRect(dr, &white);
    // Left switched on up to Destroy, so the composition mode check shows that Destroy puts the
    // caller's mode back.
    drawer.SetDrawMode(dr, kDrawXor);
    drawer.Destroy(dr);
    EXPECT_EQ(painter.pen().color(), QColor(0, 255, 0));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    painter.end();
    // (0, 0) lies in the black square but outside the white one, which covers 2 to 7; (5, 5) lies
    // in both, and the later fill wins.
    EXPECT_EQ(at(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(at(5, 5), QColor(255, 255, 255));
    EXPECT_EQ(records("draw").back()["view"].toInt(), 3);
}

TEST_F(Drawing, IconsComeFromTheModulesPicturesTopLeftAtThePoint) {
    resources->pictures[16060] = solidPng(24, 24, QColor(0, 0, 255));
    resources->pictures[16061] = solidPng(24, 24, QColor(0, 0, 255));
    resources->failingIcons.insert(16061);
    // The last two arguments add up to the picture's number: 16057 + 3 is 16060 and 16057 + 4 is
    // 16061, which exists but is set to fail. 1 + 16050 gives 16051, which has no picture.
    IconRef ring = icon.GetFromResource(plugin(), 16057, 3);
    IconRef faulty = icon.GetFromResource(plugin(), 16057, 4);
    IconRef missing = icon.GetFromResource(plugin(), 1, 16050);
    EXPECT_NE(icon.GetType(ring), kUnusableIcon);
    EXPECT_EQ(icon.GetWidth(ring), 24);
    EXPECT_EQ(icon.GetType(faulty), kUnusableIcon);
    EXPECT_EQ(icon.GetType(missing), kUnusableIcon);

    const QJsonArray ops = draw([&](DrawerRef dr) {
        const ViewPoint topLeft{30, 20};
        drawer.DrawIcon(dr, ring, &topLeft);
        drawer.DrawIcon(dr, faulty, &topLeft);
    });
    // From (30, 20), 24 pixels reach to column 53 and row 43; 29 and 54 are the first columns
    // outside.
    EXPECT_EQ(at(30, 20), QColor(0, 0, 255));
    EXPECT_EQ(at(53, 43), QColor(0, 0, 255));
    EXPECT_EQ(at(29, 20), QColor(255, 255, 255));
    EXPECT_EQ(at(54, 43), QColor(255, 255, 255));
    // Both calls leave an entry, the one with the unusable icon too.
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(
        ops[0].toObject(),
        (QJsonObject{{"op", "icon"}, {"resource", 16060}, {"index", 3}, {"h", 30}, {"v", 20}}));
    for (IconRef made : {ring, faulty, missing})
        icon.Destroy(made);
}

} // namespace
} // namespace gw::dialogs::testing
