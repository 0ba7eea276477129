#pragma once
// Paints a document as a view shows it: a grey pasteboard, white artboards, and the art tree
// with its fills, strokes and text. Used by the window's canvas and by session snapshots.

#include "host/document/document.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace gw::rendering {

// Artwork points (y up) to the view's pixels (v down).
QTransform artToViewTransform(const doc::DocumentView& view);

class ArtInView;

class ArtworkPainter {
  public:
    // Without `culling` every node is visited and tested; with it, only what it includes (it
    // must cover the area painted).
    ArtworkPainter(const doc::Document& document, const doc::DocumentView& view,
                   const ArtInView* culling = nullptr);

    // The view's whole area, from its top-left pixel; the painter's state is left as it was.
    void paint(QPainter& painter) const;
    // Only the view's pixels in `area`, the painter clipped to it: the same pixels a paint of
    // the whole view gives there, since every paint is clipped alike.
    void paint(QPainter& painter, const QRect& area) const;

  private:
    // The art a clip path, mask or marker holds, in the outer painter's view; nothing culled.
    ArtworkPainter(const doc::Document& content, const ArtworkPainter& outer);

    bool mayShow(const doc::Art& art) const;
    std::vector<const doc::Art*> membersToPaint(const doc::Art& container) const;
    void paintArt(QPainter& painter, const doc::Art& art) const;
    void paintContent(QPainter& painter, const doc::Art& art) const; // its opacity aside
    void paintChildren(QPainter& painter, const doc::Art& container) const;
    void paintText(QPainter& painter, const doc::Art& frame) const;
    void paintShape(QPainter& painter, const QPainterPath& shape, const doc::Art& art) const;

    // The art's content painted offscreen over the device pixels it may cover.
    struct Apart {
        QImage image;
        QRect pixels;     // where on the device
        double ratio = 1; // device pixels per logical one
        QTransform toPixels;
    };
    std::optional<Apart> paintApart(QPainter& painter, const doc::Art& art) const;
    static void layOn(QPainter& painter, Apart& layer, float opacity,
                      doc::BlendMode blend = doc::BlendMode::Normal);

    // What the appearance asks beyond paint (effects_painting.cpp).
    void paintPlaced(QPainter& painter, const doc::PlacedArt& placed) const;
    void paintPicture(QPainter& painter, const doc::Picture& picture) const;
    void paintMasked(QPainter& painter, const doc::Art& art, const doc::Mask& mask, float opacity,
                     doc::BlendMode blend) const;
    void paintMarkers(QPainter& painter, const doc::Art& path, const doc::Markers& markers) const;
    // Tiles at the device's resolution (pattern_painting.cpp); no brush when nothing shows.
    QBrush patternBrush(QPainter& painter, const doc::Pattern& pattern, float opacity) const;

    const doc::Document& document_;
    const doc::DocumentView& view_;
    const ArtInView* culling_;
    mutable doc::ArtRect shown_; // the area being painted, in artwork points
    mutable int composites_ = 0; // art being painted apart, one inside the other
    mutable int tiles_ = 0;      // pattern tiles being painted, one inside the other
    bool cull_ = true;
};

// Has the host send the annotators' draw message for the whole view onto the painter, over the
// artwork already painted: exclusive-or drawing needs the artwork beneath it.
void paintAnnotations(QPainter& painter, const doc::Document& document, doc::DocumentView& view);

} // namespace gw::rendering
