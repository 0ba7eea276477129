#include "host/rendering/kept_artwork.h"

#include "host/document/document_follower.h"
#include "host/rendering/art_in_view.h"
#include "host/rendering/artwork_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gw::rendering {

namespace {

// A scroll whose step is this close to whole pixels moves the kept pixels; a finer one (or a
// zoom) paints everything, so kept and new pixels never disagree by more than this.
constexpr double kPixelTolerance = 0.01;

// Moves the pixels by (dx, dy); those uncovered keep what they had until painted.
void shiftPixels(QImage& image, int dx, int dy) {
    const int width = image.width() - std::abs(dx);
    const int bytes = width * 4;
    const int from = std::max(-dx, 0) * 4, to = std::max(dx, 0) * 4;
    auto moveRow = [&](int y) {
        std::memmove(image.scanLine(y) + to, image.constScanLine(y - dy) + from, bytes);
    };
    if (dy > 0)
        for (int y = image.height() - 1; y >= dy; --y)
            moveRow(y);
    else
        for (int y = 0; y < image.height() + dy; ++y)
            moveRow(y);
}

bool holdsAny(const doc::Art& container, const std::vector<const doc::Art*>& nodes) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const doc::Art* node) {
        for (const doc::Art* above = node->parent(); above; above = above->parent())
            if (above == &container) return true;
        return false;
    });
}

} // namespace

const QImage& KeptArtwork::update(doc::Document& document, const doc::DocumentView& view,
                                  const Overlays& overlays) {
    const QSize size(view.width(), view.height());
    const double zoom = view.zoom();
    const double dx = -view.origin().x * zoom, dy = view.origin().y * zoom;
    if (size.isEmpty()) {
        invalidateAll();
        return image_;
    }
    takeChanges(document);
    bool whole = whole_ || image_.size() != size || zoom != zoom_;
    if (!whole && (dx != dx_ || dy != dy_)) {
        const double stepX = dx - dx_, stepY = dy - dy_;
        const double pixelsX = std::round(stepX), pixelsY = std::round(stepY);
        // Written so that a step that is not a number paints everything too.
        const bool moves = std::abs(stepX - pixelsX) <= kPixelTolerance &&
                           std::abs(stepY - pixelsY) <= kPixelTolerance &&
                           std::abs(pixelsX) < size.width() && std::abs(pixelsY) < size.height();
        whole = !moves;
        if (moves && (pixelsX != 0 || pixelsY != 0)) {
            const int sx = static_cast<int>(pixelsX), sy = static_cast<int>(pixelsY);
            shiftPixels(image_, sx, sy);
            damage_.translate(sx, sy);
            const QRect all(QPoint(0, 0), size);
            damage_ += QRegion(all) - all.translated(sx, sy);
            dx_ += sx, dy_ += sy;
        }
    }
    if (whole) {
        if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
        zoom_ = zoom, dx_ = dx, dy_ = dy;
        painted_.clear();
        damage_ = QRect(QPoint(0, 0), size);
        whole_ = false;
    }
    damage_ &= QRect(QPoint(0, 0), size);
    const QRegion area = damage_;
    damage_ = QRegion();
    for (const QRect& rect : area)
        paintArea(document, view, rect, overlays);
    return image_;
}

void KeptArtwork::paintArea(doc::Document& document, const doc::DocumentView& view,
                            const QRect& area, const Overlays& overlays) {
    const double z = zoom_ > 0 ? zoom_ : 1;
    const doc::ArtPoint o = view.origin();
    const doc::ArtRect shown{static_cast<float>(o.x + area.left() / z),
                             static_cast<float>(o.y - area.top() / z),
                             static_cast<float>(o.x + (area.right() + 1) / z),
                             static_cast<float>(o.y - (area.bottom() + 1) / z)};
    const ArtInView culling(document, shown, zoom_);
    const UnculledArt& unculled = doc::followerOf<UnculledArt>(document);
    if (unculled.generation() != unculledGeneration_) {
        unculledPaths_ = unculled.listedPaths();
        unculledGeneration_ = unculled.generation();
    }
    QPainter painter(&image_);
    painter.setClipRect(area);
    ArtworkPainter(document, view, &culling).paint(painter, area);
    if (overlays) overlays(painter, area);
    for (const doc::Art* art : culling.shown()) {
        const doc::NodeEntry* node = document.liveNode(art->key());
        const auto box = node ? document.bounds(*node) : std::nullopt;
        const auto reach = static_cast<float>(strokeReach(art->style()));
        if (box)
            painted_[art] = {box->left - reach, box->top + reach, box->right + reach,
                             box->bottom - reach};
    }
}

void KeptArtwork::apply(const doc::ArtChange& change) {
    if (whole_) return;
    if (!change.art) { // document-wide styles: text is measured by them
        invalidateAll();
        return;
    }
    changed_.push_back(change.art);
}

void KeptArtwork::invalidateAll() {
    whole_ = true;
    changed_.clear();
    unculledGeneration_ = 0; // perhaps another document's next
}

QRegion KeptArtwork::pendingArea(doc::Document& document) {
    takeChanges(document);
    return whole_ ? QRegion(image_.rect()) : damage_;
}

// Where each changed art was painted and where it is now. Containers cover their members, who
// report their own changes; text (its frame path too), clipping paths and kinds of art not
// culled paint all again.
void KeptArtwork::takeChanges(doc::Document& document) {
    std::vector<const doc::Art*> changed;
    changed.swap(changed_);
    if (whole_) return;
    double widest = -1;
    for (const doc::Art* art : changed) {
        const doc::NodeEntry* node = document.liveNode(art->key());
        const bool container =
            art->type() == doc::ArtType::Group || art->type() == doc::ArtType::PluginArt;
        // A frame path carries its text, which reaches past the path's bounds.
        const bool framePath = art->parent() && art->parent()->framePath() == art;
        if ((!culledByIndex(*art) && !container) || framePath || unculledPaths_.count(art)) {
            invalidateAll();
            return;
        }
        if (const auto was = painted_.find(art); was != painted_.end()) {
            invalidate(was->second, 0);
            painted_.erase(was);
        }
        if (!node) continue;
        if (container) {
            // Text and the like under it reach past its bounds as far as they like.
            const UnculledArt& unculled = doc::followerOf<UnculledArt>(document);
            if (holdsAny(*art, unculled.nodes())) {
                invalidateAll();
                return;
            }
            // Its members' strokes may reach past its bounds; the widest reach covers them all.
            if (widest < 0) widest = unculled.widestReach();
            if (const auto box = document.bounds(*node)) invalidate(*box, widest);
            continue;
        }
        if (const auto box = document.bounds(*node)) invalidate(*box, strokeReach(art->style()));
        // A wholly selected group's box follows its members.
        for (const doc::Art* above = art->parent(); above; above = above->parent())
            if (above->has(doc::attr::Selected))
                if (const auto box = document.bounds(above)) invalidate(*box, 0);
    }
}

void KeptArtwork::invalidate(const doc::ArtRect& area, double reach) {
    const double z = zoom_;
    const double left = (area.left - reach) * z + dx_, right = (area.right + reach) * z + dx_;
    const double top = dy_ - (area.top + reach) * z, bottom = dy_ - (area.bottom - reach) * z;
    // Two pixels of smoothing, and what overlays draw around art.
    const double margin = 2 + kOverlayReach;
    const QRectF bounds(0, 0, image_.width(), image_.height());
    const QRectF wanted =
        QRectF(QPointF(left - margin, top - margin), QPointF(right + margin, bottom + margin)) &
        bounds;
    if (wanted.isEmpty()) return;
    damage_ += wanted.toAlignedRect();
}

} // namespace gw::rendering
