#include "host/rendering/artwork_painter.h"

#include "host/rendering/art_in_view.h"
#include "host/rendering/art_outline.h"
#include "host/rendering/blend_modes.h"
#include "host/rendering/effects_painting.h"
#include "host/rendering/paint_brush.h"
#include "host/rendering/text_outline.h"
#include "host/runtime/dialogs/drawer_port.h"
#include "host/runtime/host.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace gw::rendering {

namespace {

const QColor kPasteboard(204, 204, 204);
const QColor kPageEdge(90, 90, 90);

// Each art painted apart holds an image of up to the view's size while what it holds is
// painted; deeper than this, opacity is applied to each part alone rather than hold more.
constexpr int kMaxNestedComposites = 8;

QPen penOf(const doc::PathStyle& style, const QBrush& brush) {
    QPen pen(brush, style.strokeWidth);
    pen.setCapStyle(style.cap == doc::LineCap::Round    ? Qt::RoundCap
                    : style.cap == doc::LineCap::Square ? Qt::SquareCap
                                                        : Qt::FlatCap);
    pen.setJoinStyle(style.join == doc::LineJoin::Round   ? Qt::RoundJoin
                     : style.join == doc::LineJoin::Bevel ? Qt::BevelJoin
                                                          : Qt::SvgMiterJoin);
    pen.setMiterLimit(style.miterLimit);
    if (!style.dash.empty() && style.strokeWidth > 0) {
        // Qt counts dashes in line widths and wants pairs; an odd list repeats, as in SVG.
        QList<qreal> pattern;
        for (float d : style.dash)
            pattern.append(std::max(d, 0.f) / style.strokeWidth);
        if (pattern.size() % 2) pattern += pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(style.dashOffset / style.strokeWidth);
    }
    return pen;
}

// Whether the art paints more than one layer of colour that its opacity must take as one.
bool paintsSeveral(const doc::Art& art) {
    if (art.type() != doc::ArtType::Path && art.type() != doc::ArtType::CompoundPath) return true;
    return art.style().fill && art.style().stroke;
}

// How far paint reaches out of the geometric bounds of the art and all it holds.
double strokeReach(const doc::Art& art) {
    double reach = 0;
    if (art.type() == doc::ArtType::Path || art.type() == doc::ArtType::CompoundPath ||
        art.type() == doc::ArtType::TextFrame)
        reach = rendering::strokeReach(art.style());
    for (auto& child : art.children())
        reach = std::max(reach, strokeReach(*child));
    if (const doc::Art* owned = art.resultGroup() ? art.resultGroup() : art.framePath())
        reach = std::max(reach, strokeReach(*owned));
    return reach;
}

// Text is painted in its font, wider or narrower than the bounds its art estimates.
bool holdsText(const doc::Art& art) {
    if (art.type() == doc::ArtType::TextFrame) return true;
    if (const doc::Art* result = art.resultGroup(); result && holdsText(*result)) return true;
    return std::any_of(art.children().begin(), art.children().end(),
                       [](const auto& child) { return holdsText(*child); });
}

bool clips(const doc::Art& art) {
    return (art.type() == doc::ArtType::Path || art.type() == doc::ArtType::CompoundPath) &&
           art.style().clip;
}

} // namespace

QTransform artToViewTransform(const doc::DocumentView& view) {
    const double z = view.zoom();
    const doc::ArtPoint o = view.origin();
    return QTransform(z, 0, 0, -z, -o.x * z, o.y * z);
}

ArtworkPainter::ArtworkPainter(const doc::Document& document, const doc::DocumentView& view,
                               const ArtInView* culling)
    : document_(document), view_(view), culling_(culling) {}

// Only paths are culled: their bounds are exact, and a drawing is mostly paths. Groups hand the
// test down to their members; text is painted whatever its estimated bounds say.
bool ArtworkPainter::mayShow(const doc::Art& art) const {
    if (culling_) return culling_->includes(art);
    if (!cull_ || art.appearance().markers) return true; // markers reach past the path
    return mayShowIn(document_, art, shown_, view_.zoom());
}

std::vector<const doc::Art*> ArtworkPainter::membersToPaint(const doc::Art& container) const {
    if (culling_) return culling_->members(container);
    std::vector<const doc::Art*> members;
    members.reserve(container.children().size());
    for (auto& child : container.children())
        members.push_back(child.get());
    return members;
}

void ArtworkPainter::paint(QPainter& painter) const {
    paint(painter, QRect(0, 0, view_.width(), view_.height()));
}

void ArtworkPainter::paint(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    const double z = view_.zoom() > 0 ? view_.zoom() : 1;
    const doc::ArtPoint o = view_.origin();
    shown_ = {static_cast<float>(o.x + area.left() / z), static_cast<float>(o.y - area.top() / z),
              static_cast<float>(o.x + (area.right() + 1) / z),
              static_cast<float>(o.y - (area.bottom() + 1) / z)};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, view_.width(), view_.height()), kPasteboard);
    painter.setTransform(artToViewTransform(view_), true);

    std::vector<doc::ArtRect> pages;
    for (auto& artboard : document_.artboards())
        pages.push_back(artboard.bounds);
    if (pages.empty()) pages.push_back(document_.documentRect());
    QPen edge(kPageEdge);
    edge.setCosmetic(true);
    for (const doc::ArtRect& page : pages) {
        const QRectF rect(QPointF(page.left, page.bottom), QPointF(page.right, page.top));
        painter.fillRect(rect, Qt::white);
        painter.setPen(edge);
        painter.drawRect(rect);
    }

    for (auto& layer : document_.layers())
        paintArt(painter, *layer->group());
    painter.restore();
}

ArtworkPainter::ArtworkPainter(const doc::Document& content, const ArtworkPainter& outer)
    : document_(content), view_(outer.view_), culling_(nullptr), shown_(outer.shown_),
      composites_(outer.composites_), tiles_(outer.tiles_), cull_(false) {}

void ArtworkPainter::paintArt(QPainter& painter, const doc::Art& art) const {
    if (art.has(doc::attr::Hidden) || !mayShow(art)) return;
    const doc::Appearance& look = art.appearance();
    const float opacity = look.opacity;
    if (!(opacity > 0)) return;
    if (look.clip) {
        painter.save();
        painter.setClipPath(clipRegion(*look.clip), Qt::IntersectClip);
    }
    const bool apart = composites_ < kMaxNestedComposites;
    ++composites_;
    if (look.mask && apart) {
        paintMasked(painter, art, *look.mask, opacity, look.blend);
    } else if ((look.blend != doc::BlendMode::Normal || look.isolate) && apart) {
        // Blended as one over what lies behind; what it holds blends only within it.
        if (auto layer = paintApart(painter, art)) layOn(painter, *layer, opacity, look.blend);
    } else if (opacity >= 1) {
        paintContent(painter, art);
    } else if (paintsSeveral(art) && apart) {
        if (auto layer = paintApart(painter, art)) layOn(painter, *layer, opacity);
    } else {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        paintContent(painter, art);
        painter.restore();
    }
    --composites_;
    if (look.clip) painter.restore();
}

// Painted apart at the device's resolution, to be laid on at an opacity or through a mask:
// where its parts overlap, the art shows as one, not the sum of its parts.
std::optional<ArtworkPainter::Apart> ArtworkPainter::paintApart(QPainter& painter,
                                                                const doc::Art& art) const {
    const QPaintDevice* device = painter.device();
    const double ratio = device ? device->devicePixelRatioF() : 1;
    QRectF area =
        device ? QRectF(0, 0, device->width() * ratio, device->height() * ratio) : QRectF();
    const QTransform toDevice = painter.deviceTransform();
    if (painter.hasClipping()) area &= toDevice.mapRect(painter.clipBoundingRect());
    if (const std::optional<doc::ArtRect> box = document_.bounds(&art);
        box && !art.appearance().markers && !holdsText(art)) {
        const double reach = strokeReach(art);
        const QRectF shape(QPointF(box->left - reach, box->bottom - reach),
                           QPointF(box->right + reach, box->top + reach));
        area &= toDevice.mapRect(shape.normalized()).adjusted(-2, -2, 2, 2);
    }
    Apart layer;
    layer.pixels = area.toAlignedRect();
    if (layer.pixels.isEmpty()) return std::nullopt;
    layer.image = QImage(layer.pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.image.isNull()) return std::nullopt; // too large to allocate: left out, no failure
    layer.image.fill(Qt::transparent);
    layer.ratio = ratio;
    layer.toPixels =
        toDevice * QTransform::fromTranslate(-layer.pixels.left(), -layer.pixels.top());
    QPainter p(&layer.image);
    p.setRenderHints(painter.renderHints());
    p.setTransform(layer.toPixels);
    paintContent(p, art);
    return layer;
}

void ArtworkPainter::layOn(QPainter& painter, Apart& layer, float opacity, doc::BlendMode blend) {
    painter.save();
    if (const auto mode = compositionModeOf(blend)) {
        painter.setCompositionMode(*mode);
    } else if (blend != doc::BlendMode::Normal && painter.device() &&
               painter.device()->devType() == QInternal::Image) {
        // Not a mode Qt has: the layer takes its blend with the pixels beneath it first.
        const auto* beneath = static_cast<const QImage*>(painter.device());
        blendWithBackdrop(layer.image, beneath->copy(layer.pixels), blend);
    }
    layer.image.setDevicePixelRatio(layer.ratio);
    painter.setWorldTransform(QTransform());
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(QPointF(layer.pixels.left() / layer.ratio, layer.pixels.top() / layer.ratio),
                      layer.image);
    painter.restore();
}

void ArtworkPainter::paintContent(QPainter& painter, const doc::Art& art) const {
    switch (art.type()) {
    case doc::ArtType::Group:
        paintChildren(painter, art);
        break;
    case doc::ArtType::Path:
    case doc::ArtType::CompoundPath:
        paintShape(painter, shapeOf(art), art);
        if (const auto& picture = art.appearance().picture) paintPicture(painter, *picture);
        if (const auto& markers = art.appearance().markers) paintMarkers(painter, art, *markers);
        break;
    case doc::ArtType::PluginArt:
        if (const doc::Art* result = art.resultGroup()) paintArt(painter, *result);
        break;
    case doc::ArtType::TextFrame:
        paintText(painter, art);
        break;
    }
}

// A clipping path in a group limits what the group's other members show and is not painted.
void ArtworkPainter::paintChildren(QPainter& painter, const doc::Art& container) const {
    painter.save();
    const std::vector<const doc::Art*> members = membersToPaint(container);
    for (const doc::Art* child : members)
        if (clips(*child)) painter.setClipPath(shapeOf(*child), Qt::IntersectClip);
    for (const doc::Art* child : members)
        if (!clips(*child)) paintArt(painter, *child);
    painter.restore();
}

void ArtworkPainter::paintShape(QPainter& painter, const QPainterPath& shape,
                                const doc::Art& art) const {
    const doc::PathStyle& style = art.style();
    const doc::Appearance& look = art.appearance();
    // Tiles are laid at fractions of a pixel: sampled smoothly, as pictures are.
    const bool tiled = look.fillPattern || look.strokePattern;
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (tiled) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QBrush fill = !look.fillPattern ? fillBrush(style, look)
                        : style.fill ? patternBrush(painter, *look.fillPattern, look.fillOpacity)
                                     : QBrush();
    if (fill.style() != Qt::NoBrush) painter.fillPath(shape, fill);
    // A stroke of no width shows nothing, as every SVG renderer has it; Qt would draw a hairline.
    if (style.strokeWidth > 0) {
        const QBrush stroke = !look.strokePattern ? strokeBrush(style, look)
                              : style.stroke
                                  ? patternBrush(painter, *look.strokePattern, look.strokeOpacity)
                                  : QBrush();
        if (stroke.style() != Qt::NoBrush) painter.strokePath(shape, penOf(style, stroke));
    }
    if (tiled) painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void ArtworkPainter::paintText(QPainter& painter, const doc::Art& frame) const {
    if (const doc::Art* path = frame.framePath()) paintArt(painter, *path);
    paintShape(painter, textShape(document_, frame), frame);
}

void paintAnnotations(QPainter& painter, const doc::Document& document, doc::DocumentView& view) {
    if (!Host::running()) return;
    const auto& views = document.views();
    const auto found = std::find_if(views.begin(), views.end(),
                                    [&](auto& candidate) { return candidate.get() == &view; });
    if (found == views.end()) return;
    painter.save();
    DrawerPort port{&painter, static_cast<int>(found - views.begin())};
    Host::current().drawAnnotations(&view, toPortRef(port), {});
    painter.restore();
}

} // namespace gw::rendering
