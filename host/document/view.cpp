/*
 * Converts between artwork points and view pixels using the zoom and the artwork point at the
 * top-left corner, with the vertical axis flipped. The setters clamp size and zoom, so the
 * divisions by zoom_ never meet zero. fitRect works from the current size, so a later setSize does
 * not keep the fit.
 */
#include "host/document/view.h"

#include <algorithm>
#include <cmath>

namespace gw::doc {

namespace {

constexpr double kMinZoom = 1e-6;

int32_t toPixel(double value) {
    const double rounded = std::round(value);
    // The negated test also catches NaN, which fails every comparison, before the cast to an
    // integer.
    if (!(std::abs(rounded) <= DocumentView::kMaxViewCoordinate)) return DocumentView::kOffView;
    return static_cast<int32_t>(rounded);
}

} // namespace

void DocumentView::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void DocumentView::setZoom(double pixelsPerPoint) {
    zoom_ = std::isfinite(pixelsPerPoint) ? std::max(pixelsPerPoint, kMinZoom) : 1;
}

void DocumentView::setOrigin(ArtPoint topLeft) {
    origin_ = topLeft;
}

ViewPoint DocumentView::artToView(ArtPoint p) const {
    return {toPixel((double(p.x) - origin_.x) * zoom_), toPixel((double(origin_.y) - p.y) * zoom_)};
}

ArtPoint DocumentView::viewToArt(ViewPoint p) const {
    return {static_cast<float>(origin_.x + p.h / zoom_),
            static_cast<float>(origin_.y - p.v / zoom_)};
}

ArtRect DocumentView::visibleArtRect() const {
    return {origin_.x, origin_.y, static_cast<float>(origin_.x + width_ / zoom_),
            static_cast<float>(origin_.y - height_ / zoom_)};
}

void DocumentView::fitRect(const ArtRect& rect, int marginPixels) {
    // The floor keeps a line or an empty rectangle from causing a division by zero.
    const double w = std::max<double>(rect.width(), 1e-3);
    const double h = std::max<double>(rect.height(), 1e-3);
    const double roomW = std::max(width_ - 2 * marginPixels, 1);
    const double roomH = std::max(height_ - 2 * marginPixels, 1);
    // The tighter axis decides: 100 by 100 points in an 800 by 600 view with margin 20 gives
    // min(7.6, 5.6) = 5.6. The origin below must use zoom_ as clamped here.
    setZoom(std::min(roomW / w, roomH / h));
    const double centreX = (double(rect.left) + rect.right) / 2;
    const double centreY = (double(rect.top) + rect.bottom) / 2;
    origin_ = {static_cast<float>(centreX - width_ / (2 * zoom_)),
               static_cast<float>(centreY + height_ / (2 * zoom_))};
}

} // namespace gw::doc
