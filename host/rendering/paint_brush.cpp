/*
 * Turns a path's fill or stroke style into a Qt brush. Both public brush functions pass their half
 * of the style and appearance to brushOf, which chooses between no brush, a gradient and the flat
 * colour. Colours, gradient stops included, go through colorOf, where document values are clamped
 * to Qt's range. No state is kept between calls.
 */
#include "host/rendering/paint_brush.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace gw::rendering {

namespace {

QGradient::Spread spreadOf(doc::Gradient::Spread spread) {
    switch (spread) {
    case doc::Gradient::Spread::Reflect:
        return QGradient::ReflectSpread;
    case doc::Gradient::Spread::Repeat:
        return QGradient::RepeatSpread;
    case doc::Gradient::Spread::Pad:
        break;
    }
    return QGradient::PadSpread;
}

bool finite(const doc::Gradient& g) {
    const doc::Matrix& m = g.toArtwork;
    for (double v : {g.x1, g.y1, g.x2, g.y2, g.cx, g.cy, g.r, g.fx, g.fy, g.fr, m.a, m.b, m.c, m.d,
                     m.tx, m.ty})
        if (!std::isfinite(v)) return false;
    return true;
}

QBrush gradientBrush(const doc::Gradient& g, float opacity) {
    // A transform taken to the limits of doubles can leave nothing sensible to paint.
    if (g.stops.empty() || !(opacity > 0) || !finite(g)) return Qt::NoBrush;
    const doc::GradientStop& last = g.stops.back();
    const QTransform toArtwork(g.toArtwork.a, g.toArtwork.b, g.toArtwork.c, g.toArtwork.d,
                               g.toArtwork.tx, g.toArtwork.ty);
    if (!toArtwork.isInvertible()) return Qt::NoBrush;
    // One stop, or a gradient of no length, is the last stop's colour all over.
    const bool noLength =
        g.kind == doc::Gradient::Kind::Linear ? g.x1 == g.x2 && g.y1 == g.y2 : !(g.r > 0);
    if (g.stops.size() == 1 || noLength) return colorOf(last.color, last.opacity * opacity);

    QGradientStops stops;
    for (const doc::GradientStop& stop : g.stops) {
        double at = stop.offset;
        // Qt keeps one stop per offset: a hard edge needs its second colour just after.
        if (!stops.isEmpty() && at <= stops.back().first)
            at = std::nextafter(stops.back().first, 2.0);
        // With offsets 0, 1, 1 the third stop is nudged just past 1, outside Qt's range. The
        // second then moves to just below 1 and the third takes 1, so the hard edge at the end
        // survives.
        if (at > 1) {
            stops.back().first = std::nextafter(1.0, 0.0);
            at = 1;
        }
        stops.append({at, colorOf(stop.color, stop.opacity * opacity)});
    }
    QGradient gradient;
    if (g.kind == doc::Gradient::Kind::Linear)
        gradient = QLinearGradient(g.x1, g.y1, g.x2, g.y2);
    else
        gradient = QRadialGradient(QPointF(g.cx, g.cy), g.r, QPointF(g.fx, g.fy), g.fr);
    gradient.setStops(stops);
    // SVG interpolates colour and alpha apart, as premultiplied colours would not.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setSpread(spreadOf(g.spread));
    QBrush brush(gradient);
    // The gradient's points stay in its own coordinates; this matrix carries them into artwork
    // points, skew included.
    brush.setTransform(toArtwork);
    return brush;
}

QBrush brushOf(bool painted, const doc::Color& flat, const std::optional<doc::Gradient>& gradient,
               float opacity) {
    if (!painted || !(opacity > 0)) return Qt::NoBrush;
    // A gradient replaces the flat colour outright: if it gives no brush, the flat colour is not
    // used instead.
    if (gradient) return gradientBrush(*gradient, opacity);
    return colorOf(flat, opacity);
}

} // namespace

QColor colorOf(const doc::Color& color, float opacity) {
    const float alpha = std::clamp(opacity, 0.f, 1.f);
    if (color.kind == doc::Color::Kind::Gray) {
        // Gray counts ink, not light: 0 is white, 1 is black, and 0.25 gives 0.75 in all three
        // channels.
        const float white = std::clamp(1.0f - color.gray, 0.0f, 1.0f);
        return QColor::fromRgbF(white, white, white, alpha);
    }
    return QColor::fromRgbF(std::clamp(color.red, 0.f, 1.f), std::clamp(color.green, 0.f, 1.f),
                            std::clamp(color.blue, 0.f, 1.f), alpha);
}

QBrush fillBrush(const doc::PathStyle& style, const doc::Appearance& appearance) {
    return brushOf(style.fill, style.fillColor, appearance.fillGradient, appearance.fillOpacity);
}

QBrush strokeBrush(const doc::PathStyle& style, const doc::Appearance& appearance) {
    return brushOf(style.stroke, style.strokeColor, appearance.strokeGradient,
                   appearance.strokeOpacity);
}

} // namespace gw::rendering
