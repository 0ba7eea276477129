#include "host/rendering/artwork_painter.h"
#include "host/rendering/effects_painting.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace gw::rendering {

namespace {

// A tile's side and area in pixels, at most: a tiny tile at a huge zoom would otherwise ask for
// gigabytes. Beyond them the tile is painted coarser and stretched.
constexpr int kMaxTileSide = 4096;
constexpr double kMaxTilePixels = 4'000'000;
// Patterns whose content is filled with patterns, this deep at most; deeper ones paint nothing.
constexpr int kMaxNestedTiles = 4;

} // namespace

QBrush ArtworkPainter::patternBrush(QPainter& painter, const doc::Pattern& pattern,
                                    float opacity) const {
    if (!pattern.art.content || !(opacity > 0) || tiles_ >= kMaxNestedTiles) return Qt::NoBrush;
    const QTransform tileToArtwork = qtTransformOf(pattern.tileToArtwork);
    bool invertible = false;
    const QTransform artworkToTile = tileToArtwork.inverted(&invertible);
    if (!invertible) return Qt::NoBrush;
    // The tile as large in pixels as it shows on the device.
    const QTransform tileToDevice = tileToArtwork * painter.deviceTransform();
    double across = std::hypot(tileToDevice.m11(), tileToDevice.m12());
    double down = std::hypot(tileToDevice.m21(), tileToDevice.m22());
    if (!std::isfinite(across) || !std::isfinite(down)) return Qt::NoBrush;
    if (across * down > kMaxTilePixels) {
        const double shrink = std::sqrt(kMaxTilePixels / (across * down));
        across *= shrink;
        down *= shrink;
    }
    // Clamped before the cast: one side can be far beyond any int while the area is small.
    auto pixels = [](double side) {
        return static_cast<int>(std::clamp(std::ceil(side - 1e-6), 1.0, double(kMaxTileSide)));
    };
    const int width = pixels(across), height = pixels(down);
    QImage tile(width, height, QImage::Format_ARGB32_Premultiplied);
    if (tile.isNull()) return Qt::NoBrush; // too large to allocate: left out, no failure
    tile.fill(Qt::transparent);
    {
        QPainter p(&tile);
        p.setRenderHints(painter.renderHints());
        p.setTransform(artworkToTile * QTransform::fromScale(width, height));
        ++tiles_;
        paintPlaced(p, pattern.art);
        --tiles_;
        // The tile's content as one, then its opacity: overlapping parts do not add up.
        if (opacity < 1) {
            p.resetTransform();
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.fillRect(tile.rect(), QColor::fromRgbF(0, 0, 0, std::clamp(opacity, 0.f, 1.f)));
        }
    }
    QBrush brush(tile);
    brush.setTransform(QTransform::fromScale(1.0 / width, 1.0 / height) * tileToArtwork);
    return brush;
}

} // namespace gw::rendering
