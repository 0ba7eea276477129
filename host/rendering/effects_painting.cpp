/*
 * Turns clips, pictures, masks and markers into QPainter work. Clip content becomes a path:
 * outlines are gathered recursively, united and mapped to artwork points. Drawn pictures, masks
 * and markers go through paintPlaced, which paints another document's layers with an inner
 * ArtworkPainter under an added transform, so such art can nest. Masks work on pixels: art and
 * mask are painted into images of the same size and multiplied before the result is laid on the
 * painter.
 */
#include "host/rendering/effects_painting.h"

#include "host/document/document.h"
#include "host/rendering/art_outline.h"
#include "host/rendering/artwork_painter.h"
#include "host/rendering/text_outline.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gw::rendering {

namespace {

// The unit square through m.
QPainterPath unitSquare(const doc::Matrix& m) {
    QPainterPath square;
    square.addRect(QRectF(0, 0, 1, 1));
    return qtTransformOf(m).map(square);
}

// What the art's outlines cover in its document's coordinates, cut by the clips on the way.
QPainterPath regionOf(const doc::Document& document, const doc::Art& art) {
    QPainterPath region;
    // Hidden art adds nothing, and neither do the members of a hidden group, since the recursion
    // stops here.
    if (art.has(doc::attr::Hidden)) return region;
    switch (art.type()) {
    case doc::ArtType::Path:
    case doc::ArtType::CompoundPath:
        region = shapeOf(art);
        break;
    case doc::ArtType::Group:
        for (auto& child : art.children()) {
            const QPainterPath part = regionOf(document, *child);
            // United rather than appended, so that overlapping members add up instead of cutting
            // holes in one another under an even-odd fill.
            region = region.isEmpty() ? part : region.united(part);
        }
        break;
    case doc::ArtType::PluginArt:
        if (art.resultGroup()) region = regionOf(document, *art.resultGroup());
        break;
    case doc::ArtType::TextFrame:
        region = textShape(document, art);
        break;
    }
    // Applied after the members are joined, so a group's clip cuts them all. clipRegion comes back
    // to regionOf for the clip's own content, which is how clips within clips are followed.
    if (const auto& clip = art.appearance().clip; clip && !region.isEmpty())
        region = region.intersected(clipRegion(*clip));
    return region;
}

// The colours are premultiplied, so alpha already counts in the luminance: opaque white gives 1,
// white at alpha 128 about 0.5, and an untouched transparent pixel 0.
double luminanceShare(QRgb premultiplied, bool luminance) {
    if (!luminance) return qAlpha(premultiplied) / 255.0;
    return (0.2125 * qRed(premultiplied) + 0.7154 * qGreen(premultiplied) +
            0.0721 * qBlue(premultiplied)) /
           255.0;
}

} // namespace

QTransform qtTransformOf(const doc::Matrix& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

QPainterPath clipRegion(const doc::Clip& clip) {
    QPainterPath region;
    if (!clip.content) return region;
    for (auto& layer : clip.content->layers()) {
        const QPainterPath part = regionOf(*clip.content, *layer->group());
        region = region.isEmpty() ? part : region.united(part);
    }
    return qtTransformOf(clip.toArtwork).map(region);
}

void ArtworkPainter::paintPicture(QPainter& painter, const doc::Picture& picture) const {
    painter.save();
    // Set before the picture's transform is added, because the viewport's matrix leads to artwork
    // points. Intersecting keeps the clip the painter came with, here and below.
    if (picture.clip) painter.setClipPath(unitSquare(picture.viewportToArtwork), Qt::IntersectClip);
    if (picture.drawing.content) {
        // Cut to its page, in the pixels of the picture.
        const doc::ArtRect page = picture.drawing.content->documentRect();
        painter.setTransform(qtTransformOf(picture.toArtwork), true);
        // The page is measured in points and the clip in picture pixels, 0.75 points each: a page
        // 300 points wide is cut at 400.
        painter.setClipRect(QRectF(0, 0, page.width() / 0.75, page.height() / 0.75),
                            Qt::IntersectClip);
        // Takes the picture's transform off again while the clip stays where it was set;
        // paintPlaced adds the drawing's own transform to artwork points.
        painter.setTransform(qtTransformOf(picture.toArtwork).inverted(), true);
        paintPlaced(painter, picture.drawing);
    } else if (picture.raster && picture.raster->width > 0 && picture.raster->height > 0) {
        const doc::Raster& raster = *picture.raster;
        // Wraps the raster's memory without copying it, so the pixels must outlive the image. Rows
        // are packed, four bytes a pixel.
        const QImage image(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width,
                           raster.height, qsizetype(raster.width) * 4,
                           QImage::Format_ARGB32_Premultiplied);
        painter.setTransform(qtTransformOf(picture.toArtwork), true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.smooth);
        painter.drawImage(QRectF(0, 0, raster.width, raster.height), image);
    }
    painter.restore();
}

void ArtworkPainter::paintPlaced(QPainter& painter, const doc::PlacedArt& placed) const {
    if (!placed.content) return;
    painter.save();
    painter.setTransform(qtTransformOf(placed.toArtwork), true);
    const ArtworkPainter inner(*placed.content, *this);
    for (auto& layer : placed.content->layers())
        inner.paintArt(painter, *layer->group());
    painter.restore();
}

// The art and the mask's content are painted apart over the same pixels; the art keeps the
// share of each that the mask's luminance (or alpha) gives.
void ArtworkPainter::paintMasked(QPainter& painter, const doc::Art& art, const doc::Mask& mask,
                                 float opacity, doc::BlendMode blend) const {
    if (!mask.art.content) return; // nothing shows through an empty mask
    // Opacity and blend mode are left out here and applied once by layOn, after the mask has done
    // its work.
    auto apart = paintApart(painter, art);
    if (!apart) return;
    QImage shares(apart->image.size(), QImage::Format_ARGB32_Premultiplied);
    if (shares.isNull()) return;
    // A new QImage holds undefined pixels. Transparent ones give a share of 0, so the art vanishes
    // wherever the mask paints nothing, including outside its region.
    shares.fill(Qt::transparent);
    {
        QPainter p(&shares);
        p.setRenderHints(painter.renderHints());
        // The same transform the art was painted with, so that pixel (x, y) of both images is the
        // same place. The clip path after it is then read in artwork points.
        p.setTransform(apart->toPixels);
        p.setClipPath(unitSquare(mask.regionToArtwork));
        paintPlaced(p, mask.art);
    }
    QImage& layer = apart->image;
    for (int y = 0; y < layer.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const auto* by = reinterpret_cast<const QRgb*>(shares.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const double share = luminanceShare(by[x], mask.luminance);
            const QRgb p = out[x];
            // Alpha and colours shrink together, which keeps the pixel validly premultiplied: a
            // share of 0.5 turns alpha 200 into 100.
            out[x] = qRgba(int(qRed(p) * share + 0.5), int(qGreen(p) * share + 0.5),
                           int(qBlue(p) * share + 0.5), int(qAlpha(p) * share + 0.5));
        }
    }
    layOn(painter, *apart, opacity, blend);
}

namespace {

// A missing direction marks the open end of a path; a zero one means the segment's points all
// coincide. autoAngle passes over both.
struct Vertex {
    QPointF at;
    std::optional<QPointF> in, out; // directions arriving and leaving, artwork points
};

QPointF difference(doc::ArtPoint a, doc::ArtPoint b) {
    return {double(a.x) - b.x, double(a.y) - b.y};
}

bool isZero(QPointF d) {
    return d.x() == 0 && d.y() == 0;
}

// A segment's direction where it meets an anchor: along its handle, else towards the next
// control point that differs.
QPointF leaving(const doc::Anchor& from, const doc::Anchor& to) {
    for (doc::ArtPoint p : {from.out, to.in, to.point})
        if (QPointF d = difference(p, from.point); !isZero(d)) return d;
    return {};
}
QPointF arriving(const doc::Anchor& from, const doc::Anchor& to) {
    // Searches backwards from the end and subtracts the found point from the anchor, so the result
    // points along the direction of travel, as in leaving.
    for (doc::ArtPoint p : {to.in, from.out, from.point})
        if (QPointF d = difference(to.point, p); !isZero(d)) return d;
    return {};
}

void addVertices(const doc::Art& path, std::vector<Vertex>& out) {
    const auto& a = path.anchors();
    const std::size_t n = a.size();
    // A single anchor counts as open even on a closed path, as it has no segment to close.
    const bool closed = path.closed() && n > 1;
    for (std::size_t i = 0; i < n; ++i) {
        Vertex v{pointOf(a[i].point), {}, {}};
        // On a closed path the indices wrap: with four anchors the one before 0 is (0 + 4 - 1) % 4
        // = 3.
        if (i > 0 || closed) v.in = arriving(a[(i + n - 1) % n], a[i]);
        if (i + 1 < n || closed) v.out = leaving(a[i], a[(i + 1) % n]);
        out.push_back(v);
    }
    // Counted from the back because out may already hold other subpaths. A closed square thus
    // yields five vertices, the last equal to the first, and can carry both a start and an end
    // marker there.
    if (closed) out.push_back(out[out.size() - n]); // the closing segment ends at the start
}

double angleOf(QPointF d) {
    return std::atan2(d.y(), d.x()) * 180 / M_PI;
}

// Half way between the directions in and out, in the user space's degrees.
double autoAngle(const Vertex& v, const QTransform& toUser) {
    std::optional<double> in, out;
    if (v.in && !isZero(*v.in)) in = angleOf(toUser.map(*v.in));
    if (v.out && !isZero(*v.out)) out = angleOf(toUser.map(*v.out));
    if (in && out) {
        // The remainder takes the shorter way round: from 170 to -170 degrees the turn is 20,
        // giving 180, where a plain average would give 0.
        double turn = std::remainder(*out - *in, 360.0);
        return *in + turn / 2;
    }
    return in ? *in : out.value_or(0);
}

} // namespace

void ArtworkPainter::paintMarkers(QPainter& painter, const doc::Art& path,
                                  const doc::Markers& markers) const {
    // Subpaths share one list, so a compound path gets one start and one end marker in all, and
    // the ends where its subpaths meet count as middle vertices.
    std::vector<Vertex> vertices;
    if (path.type() == doc::ArtType::CompoundPath) {
        for (auto& child : path.children())
            if (child->type() == doc::ArtType::Path) addVertices(*child, vertices);
    } else {
        addVertices(path, vertices);
    }
    if (vertices.empty()) return;
    const QTransform linear = qtTransformOf(markers.userLinear);
    bool invertible = false;
    const QTransform toUser = linear.inverted(&invertible);
    if (!invertible) return;
    // The stroke width in user units: the root of the determinant is the mean scale, so at a scale
    // of 0.75 a stroke of 3 points is 4 units. The invertibility check above rules out dividing by
    // zero.
    const double userStroke = path.style().strokeWidth / std::sqrt(std::abs(linear.determinant()));
    auto place = [&](const doc::Marker& marker, const Vertex& v, bool start) {
        double angle = marker.angle;
        if (marker.orient != doc::Marker::Orient::Angle) angle = autoAngle(v, toUser);
        if (start && marker.orient == doc::Marker::Orient::AutoStartReverse) angle += 180;
        QTransform toPlace;
        if (marker.strokeWidthUnits) toPlace.scale(userStroke, userStroke);
        QTransform turn;
        turn.rotate(angle);
        // Qt applies the leftmost factor first: marker points are scaled, turned in user space,
        // taken to artwork directions and only then moved to the vertex.
        toPlace = toPlace * turn * linear * QTransform::fromTranslate(v.at.x(), v.at.y());
        painter.save();
        painter.setTransform(toPlace, true);
        // A box without width or height means no clipping. It is set after the transform, so its
        // edges are in the marker's own coordinates.
        if (marker.clipRight > marker.clipLeft && marker.clipBottom > marker.clipTop)
            painter.setClipRect(QRectF(QPointF(marker.clipLeft, marker.clipTop),
                                       QPointF(marker.clipRight, marker.clipBottom)),
                                Qt::IntersectClip);
        paintPlaced(painter, marker.art);
        painter.restore();
    };
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A lone vertex is both first and last: it takes the start and the end marker, but no
        // middle one.
        const bool first = i == 0, last = i + 1 == vertices.size();
        if (first && markers.start) place(*markers.start, vertices[i], true);
        if (!first && !last && markers.mid) place(*markers.mid, vertices[i], false);
        if (last && markers.end) place(*markers.end, vertices[i], false);
    }
}

} // namespace gw::rendering
