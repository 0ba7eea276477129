#pragma once
// A window onto a document: size in pixels, zoom in pixels per point, and the artwork point at
// its top-left corner. h = (x - X)·Z, v = (Y - y)·Z.

#include "host/document/types.h"

#include <cstdint>

namespace gw::doc {

struct GridOptions {
    bool shown = false;
    bool snap = false;
    float spacing = 72; // points between major grid lines
    int subdivisions = 8;
    bool operator==(const GridOptions&) const = default;
};

class DocumentView {
  public:
    // A pixel coordinate outside [-kMaxViewCoordinate, kMaxViewCoordinate] (or not a number)
    // comes back as kOffView, so callers can tell "off the screen" from a real position.
    static constexpr int32_t kMaxViewCoordinate = 32767;
    static constexpr int32_t kOffView = -32768;

    int width() const { return width_; }
    int height() const { return height_; }
    double zoom() const { return zoom_; }
    ArtPoint origin() const { return origin_; }

    void setSize(int width, int height);
    void setZoom(double pixelsPerPoint); // clamped to a small positive minimum
    void setOrigin(ArtPoint topLeft);

    // Rounds to the nearest pixel; each coordinate on its own follows the kOffView rule.
    ViewPoint artToView(ArtPoint p) const;
    ArtPoint viewToArt(ViewPoint p) const;

    ViewRect bounds() const { return {0, 0, width_, height_}; }
    ArtRect visibleArtRect() const;
    // Zoom and scroll so that rect fills the view with `marginPixels` to spare, centred.
    void fitRect(const ArtRect& rect, int marginPixels = 20);

    GridOptions grid;

  private:
    int width_ = 800;
    int height_ = 600;
    double zoom_ = 1;
    ArtPoint origin_{0, 600};
};

} // namespace gw::doc
