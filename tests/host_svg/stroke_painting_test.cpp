// Strokes as the host paints them, against an independent renderer's pixels.
#include "rendering_support.h"
#include "rsvg_render.h"
#include "svg_test_support.h"

#include <QTemporaryDir>

#include <fstream>

namespace gw::svg {
namespace {

// The pages below are 100 pt wide with a viewBox of 100 units, so at this size one user unit
// covers one pixel.
constexpr int kSize = 100;

struct Fixture {
    const char* what;
    const char* body;
};

// Clip art drawn with a black outline of width 0 everywhere looks outlined in no other renderer.
const Fixture kFixtures[] = {
    {"an outline of width 0 alone",
     R"~(<rect x="10" y="10" width="80" height="80" fill="none" stroke="#000"
          stroke-width="0"/>)~"},
    {"a filled shape whose outline has width 0, dashed too",
     R"~(<path d="M10 10H90L50 90Z" fill="#0a0" style="stroke:#000;stroke-width:0;
          stroke-dasharray:4 2"/>)~"},
    {"width 0 inherited from a group",
     R"~(<g stroke="#00f" stroke-width="0"><circle cx="50" cy="50" r="35" fill="#fc0"/>
          <path d="M5 50H95" fill="none"/></g>)~"},
};

TEST(StrokePainting, AnOutlineOfNoWidthShowsNothing) {
    // Without the renderer there is nothing to compare with, so the test fails instead of passing
    // silently.
    ASSERT_TRUE(testing::rsvgAvailable());
    QTemporaryDir dir;
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.what);
        const std::string svg =
            std::string(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100pt")~"
                        R"~( height="100pt" viewBox="0 0 100 100">)~") +
            f.body + "</svg>";
        auto document = testing::load(svg);
        ASSERT_TRUE(document);
        const QString path = dir.filePath("fixture.svg");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the renderer opens it.
        std::ofstream(path.toStdString(), std::ios::binary) << svg;
        const QImage expected = testing::renderWithRsvg(path, dir.filePath("fixture.png"), kSize);
        ASSERT_FALSE(expected.isNull());
        const QImage actual = testing::paintPage(*document, kSize, kSize);
        // A share of 0.002 is about 20 of the 10,000 pixels, while an outline one pixel wide round
        // the 80-unit square would change over 300.
        EXPECT_LE(testing::differingShare(actual, expected, 10, 1), 0.002);
    }
}

} // namespace
} // namespace gw::svg
