// View conversions with zoom and the off-view rule; the text engine's answers.
#include "host/document/document.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gw::doc {
namespace {

TEST(View, ArtworkToPixelsWithZoomAndScroll) {
    DocumentView view;
    view.setSize(400, 300);
    view.setZoom(2);
    view.setOrigin({100, 500});
    // Zoom 2 and origin (100, 500) give x = (art.x - 100) * 2 and y = (500 - art.y) * 2, so art y
    // grows upwards and view y downwards. Each axis is judged alone: a NaN x becomes off while y
    // is still converted. The range is symmetric, so -32768 is off just as 32768 is.
    constexpr int32_t off = DocumentView::kOffView;
    struct Case {
        ArtPoint art;
        ViewPoint view;
    } cases[] = {
        {{100, 500}, {0, 0}},
        {{110.25f, 480}, {21, 40}}, // 20.5 rounds away from zero
        {{50, 600}, {-100, -200}},
        {{100 + 16383.5f, 500}, {32767, 0}},
        {{100 + 16384, 500}, {off, 0}}, // 32768 does not fit
        {{100 - 16384, 500 + 16384}, {off, off}},
        {{100, 500 - 16383}, {0, 32766}},
        {{NAN, 500}, {off, 0}},
        {{INFINITY, -INFINITY}, {off, off}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.artToView(c.art), c.view) << c.art.x << "," << c.art.y;
    // The way back divides by the zoom: 100 + 21 / 2 = 110.5, not the 110.25 that rounded to pixel
    // 21 above.
    EXPECT_EQ(view.viewToArt({21, 40}), (ArtPoint{110.5f, 480}));
    // Left, top, right, bottom: 400 pixels at zoom 2 show 200 points, 300 pixels show 150, and the
    // bottom is the smaller y.
    EXPECT_EQ(view.visibleArtRect(), (ArtRect{100, 500, 300, 350}));
}

TEST(View, FitCentresTheRectangle) {
    DocumentView view;
    view.setSize(420, 220);
    // The margin of 10 comes off both sides: (420 - 20) / 400 = 1 and (220 - 20) / 100 = 2, and
    // the smaller zoom wins. The 100 pixel height then leaves 60 above and below.
    view.fitRect({0, 100, 400, 0}, 10);
    EXPECT_DOUBLE_EQ(view.zoom(), 1);
    EXPECT_EQ(view.artToView({0, 100}), (ViewPoint{10, 60})); // width decides, height centres
    EXPECT_EQ(view.artToView({400, 0}), (ViewPoint{410, 160}));
    view.setZoom(-3); // never zero or negative
    EXPECT_GT(view.zoom(), 0);
}

TEST(TextEngine, StylesRangesAndFailures) {
    auto doc = Document::createBlank(100, 100);
    Art* root = doc->layers().front()->group();
    Art* frame = doc->createTextFrame(TextKind::Point, Placement::InsideOnTop, root, {5, 5});
    Art* path = doc->createArt(ArtType::Path, Placement::InsideOnTop, root);

    EXPECT_EQ(doc->normalCharStyle().name, kNormalCharStyleName);
    EXPECT_EQ(doc->createCharStyle("Gaugewren"), TextStatus::Ok);
    EXPECT_EQ(doc->createCharStyle("Gaugewren"), TextStatus::StyleExists);
    EXPECT_EQ(doc->createCharStyle(""), TextStatus::EmptyName);
    EXPECT_EQ(doc->setCharFeatures("missing", {}), TextStatus::NoSuchStyle);
    EXPECT_FALSE(doc->charStyle("Gaugewren")->features.fontSize); // nothing assigned yet
    EXPECT_EQ(doc->setCharFeatures("Gaugewren", {8.f, 8.f}), TextStatus::Ok);

    TextRange range = doc->textRange(frame);
    // The insertion also moves range.end past the new text. Seven Latin-1 bytes become eight in
    // UTF-8, so the end is 8 and the style applied below covers the whole text.
    EXPECT_EQ(doc->insertLatin1(range, "50\xB0\r1:2"), TextStatus::Ok);
    EXPECT_EQ(frame->text().contents, "50\xC2\xB0\r1:2"); // degree sign as UTF-8
    EXPECT_EQ(range.end, frame->text().contents.size());
    EXPECT_EQ(doc->applyCharStyle(range, "Gaugewren"), TextStatus::Ok);
    EXPECT_EQ(doc->applyCharStyle(range, "nope"), TextStatus::NoSuchStyle);
    EXPECT_FLOAT_EQ(doc->fontSize(frame), 8);

    // A path yields a range without a frame, and the failure only surfaces as a status when the
    // range is used.
    TextRange notText = doc->textRange(path);
    EXPECT_EQ(notText.frame, nullptr);
    EXPECT_EQ(doc->insertLatin1(notText, "x"), TextStatus::NotText);
    TextRange beyond{frame, 0, 999};
    EXPECT_EQ(doc->insertLatin1(beyond, "x"), TextStatus::BadRange);

    // Two lines at 8 pt with 8 pt leading, three characters on the longest line.
    auto bounds = doc->bounds(frame);
    ASSERT_TRUE(bounds);
    EXPECT_FLOAT_EQ(bounds->left, 5);
    // Three characters at 4 points each, half the font size. The degree sign counts once although
    // it takes two bytes.
    EXPECT_FLOAT_EQ(bounds->right, 5 + 12);
    EXPECT_FLOAT_EQ(bounds->top, 5 + 6.4f);
    // The first line reaches 6.4 above the baseline and 1.6 below it; the second line adds one
    // leading of 8.
    EXPECT_FLOAT_EQ(bounds->bottom, 5 - 1.6f - 8);
}

} // namespace
} // namespace gw::doc
