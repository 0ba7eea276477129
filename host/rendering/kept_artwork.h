#pragma once
// The artwork of one view kept as an image from one paint to the next: a scroll moves the kept
// pixels and paints only the strips that came into view, an edit repaints the areas of the art
// it touched, a zoom or a new size paints it all. Every paint is clipped to its area, so the
// image is the same, pixel for pixel, as one painted whole.

#include "host/document/document.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gw::rendering {

class KeptArtwork {
  public:
    // Paints what goes over the artwork inside `area` of the view (the painter is clipped to
    // it): the grid, the selection.
    using Overlays = std::function<void(QPainter& painter, const QRect& area)>;

    // Overlays may reach this many pixels past the art they mark (anchor boxes).
    static constexpr int kOverlayReach = 4;

    // The image for `view` as it is now, what was missing painted.
    const QImage& update(doc::Document& document, const doc::DocumentView& view,
                         const Overlays& overlays = {});
    const QImage& image() const { return image_; }

    // Follows one change of the document shown: the areas its art covered and covers now are
    // painted again at the next update.
    void apply(const doc::ArtChange& change);
    void invalidateAll();
    // The view pixels the next update paints again, as the image stands, the changes reported
    // so far taken in.
    QRegion pendingArea(doc::Document& document);

  private:
    void paintArea(doc::Document& document, const doc::DocumentView& view, const QRect& area,
                   const Overlays& overlays);
    void takeChanges(doc::Document& document);
    void invalidate(const doc::ArtRect& area, double reach);

    QImage image_;
    bool whole_ = true; // nothing kept
    double zoom_ = 0;
    double dx_ = 0, dy_ = 0; // the kept pixels' translation: h = x·zoom + dx, v = dy − y·zoom
    QRegion damage_;
    // The area each culled art covered when painted, in artwork points, its stroke included.
    std::unordered_map<const doc::Art*, doc::ArtRect> painted_;
    std::vector<const doc::Art*> changed_; // reported since the last update
    // Paths painted wherever the view is (clipping, markers, pictures), as of the culling list's
    // generation: one that changes may have reached anywhere, or stopped clipping others.
    std::unordered_set<const doc::Art*> unculledPaths_;
    uint64_t unculledGeneration_ = 0;
};

} // namespace gw::rendering
