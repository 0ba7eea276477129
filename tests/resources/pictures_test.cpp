// The pictures and cursors the module draws with: every one present at its exact size on a
// transparent background, arrowheads pointing where their index says, cursors' hot spots.

#include "module_file_fixture.h"

#include <QColor>
#include <QImage>

#include <cmath>
#include <numbers>

namespace gw::resources::testing {
namespace {

const ModuleResources& builtModule() {
    static const ModuleResources resources = ModuleResources::open(kModuleFile);
    return resources;
}

QImage pictureOf(int id) {
    const auto* bytes = builtModule().picture(id);
    if (!bytes) return {};
    return QImage::fromData(bytes->data(), int(bytes->size()), "PNG");
}

struct PictureSize {
    int first, last; // a range of resource ids of one size
    int width, height;
};

TEST(Pictures, EachAtItsSizeOnATransparentBackground) {
    const PictureSize sizes[] = {
        {16051, 16051, 22, 18}, {16052, 16053, 16, 16}, {16055, 16056, 293, 56},
        {16057, 16060, 24, 24}, {16061, 16062, 13, 11}, {16063, 16098, 36, 36},
        {16099, 16102, 24, 24}, {16103, 16103, 29, 29}, {16104, 16104, 328, 49},
    };
    for (const auto& size : sizes)
        for (int id = size.first; id <= size.last; ++id) {
            SCOPED_TRACE(id);
            const QImage image = pictureOf(id);
            ASSERT_FALSE(image.isNull()) << "missing or not a PNG";
            EXPECT_EQ(image.size(), QSize(size.width, size.height));
            EXPECT_TRUE(image.hasAlphaChannel());
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        }
}

TEST(Pictures, SecondRingSetMatchesTheFirst) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pictureOf(16099 + i), pictureOf(16057 + i)) << "ring style " << i;
}

// Screen y grows downwards, artwork angles count counter-clockwise with y up: image k must
// point at 10 k - 180 degrees, so 90 degrees points up on screen.
TEST(Pictures, ArrowheadPointsAtItsDirection) {
    for (int k = 0; k < 36; ++k) {
        const QImage image = pictureOf(16063 + k);
        ASSERT_FALSE(image.isNull()) << k;
        double sumX = 0, sumY = 0, weight = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 200 || c.green() > 80) continue; // only the red head
                sumX += (x + 0.5) * c.alphaF();
                sumY += (y + 0.5) * c.alphaF();
                weight += c.alphaF();
            }
        ASSERT_GT(weight, 0) << k;
        const double dx = sumX / weight - 18.5, dy = sumY / weight - 18.5;
        const double degrees = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
        const double expected = 10.0 * k - 180.0;
        const double off = std::remainder(degrees - expected, 360.0);
        EXPECT_LT(std::abs(off), 3.0) << "image " << k << " points at " << degrees;
    }
}

TEST(Cursors, HotSpotsSitOnABlackPixel) {
    const struct {
        int id, x, y;
    } cases[] = {{16000, 15, 15}, {16001, 3, 3}, {16002, 3, 3}, {16003, 3, 3}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.id);
        const Cursor* cursor = builtModule().cursor(expected.id);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->width, 32);
        EXPECT_EQ(cursor->height, 32);
        EXPECT_EQ(cursor->hotSpotX, expected.x);
        EXPECT_EQ(cursor->hotSpotY, expected.y);
        EXPECT_EQ(cursor->at(expected.x, expected.y), CursorPixel::Black);
        EXPECT_EQ(cursor->at(31, 31), CursorPixel::Transparent);
    }
}

} // namespace
} // namespace gw::resources::testing
