/*
 * Blends a layer's colours with what lies behind it, by one of two routes. Separable modes map to
 * a Qt composition mode; hue, saturation, colour and luminosity get none and are worked out here
 * pixel by pixel. That second route undoes the premultiplication, trades saturation or luminosity
 * between layer and backdrop, and mixes the result in by the backdrop's alpha. The layer is
 * rewritten in place and still has to be laid on afterwards.
 */
#include "host/rendering/blend_modes.h"

#include <algorithm>
#include <array>

namespace gw::rendering {

namespace {

using Rgb = std::array<double, 3>;

// The weights add up to one, so a grey's luminosity is its own value and adding d to every channel
// raises it by exactly d; withLum relies on this.
double lum(const Rgb& c) {
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

// Brought back into 0..1 along the line to its grey, its luminosity kept.
Rgb clipColor(Rgb c) {
    // Taken before the loop changes c, so all three channels are scaled by the same factor. For
    // (1.2, 0.5, 0.5) l is 0.71 and x is 1.2: 1.2 becomes 1 and 0.5 becomes about 0.586, which
    // still gives 0.71.
    const double l = lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    const double x = std::max({c[0], c[1], c[2]});
    for (double& v : c) {
        if (n < 0 && l - n > 0) v = l + (v - l) * l / (l - n);
        if (x > 1 && x - l > 0) v = l + (v - l) * (1 - l) / (x - l);
    }
    return c;
}

Rgb withLum(Rgb c, double l) {
    const double d = l - lum(c);
    for (double& v : c)
        v += d;
    return clipColor(c);
}

double sat(const Rgb& c) {
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}

// Stretches the channels so that the smallest is 0 and the largest s, the middle one keeping its
// proportion: (0.2, 0.5, 0.8) with s = 0.3 gives (0, 0.15, 0.3). A grey has no hue to stretch and
// gives black, which withLum then lifts to a grey.
Rgb withSat(const Rgb& c, double s) {
    std::array<int, 3> order{0, 1, 2}; // smallest channel first
    std::sort(order.begin(), order.end(), [&](int a, int b) { return c[a] < c[b]; });
    const double low = c[order[0]], mid = c[order[1]], high = c[order[2]];
    Rgb out{0, 0, 0};
    if (high > low) {
        out[order[1]] = (mid - low) * s / (high - low);
        out[order[2]] = s;
    }
    return out;
}

Rgb blended(doc::BlendMode mode, const Rgb& backdrop, const Rgb& source) {
    switch (mode) {
    case doc::BlendMode::Hue:
        return withLum(withSat(source, sat(backdrop)), lum(backdrop));
    case doc::BlendMode::Saturation:
        return withLum(withSat(backdrop, sat(source)), lum(backdrop));
    case doc::BlendMode::Color:
        return withLum(source, lum(backdrop));
    case doc::BlendMode::Luminosity:
        return withLum(backdrop, lum(source));
    default:
        return source;
    }
}

Rgb unpremultiplied(QRgb p) {
    const double a = qAlpha(p);
    if (a <= 0) return {0, 0, 0};
    return {qRed(p) / a, qGreen(p) / a, qBlue(p) / a};
}

int level(double v) {
    return std::clamp(int(v * 255 + 0.5), 0, 255);
}

} // namespace

std::optional<QPainter::CompositionMode> compositionModeOf(doc::BlendMode mode) {
    switch (mode) {
    case doc::BlendMode::Multiply:
        return QPainter::CompositionMode_Multiply;
    case doc::BlendMode::Screen:
        return QPainter::CompositionMode_Screen;
    case doc::BlendMode::Overlay:
        return QPainter::CompositionMode_Overlay;
    case doc::BlendMode::Darken:
        return QPainter::CompositionMode_Darken;
    case doc::BlendMode::Lighten:
        return QPainter::CompositionMode_Lighten;
    case doc::BlendMode::ColorDodge:
        return QPainter::CompositionMode_ColorDodge;
    case doc::BlendMode::ColorBurn:
        return QPainter::CompositionMode_ColorBurn;
    case doc::BlendMode::HardLight:
        return QPainter::CompositionMode_HardLight;
    case doc::BlendMode::SoftLight:
        return QPainter::CompositionMode_SoftLight;
    case doc::BlendMode::Difference:
        return QPainter::CompositionMode_Difference;
    case doc::BlendMode::Exclusion:
        return QPainter::CompositionMode_Exclusion;
    default:
        return std::nullopt;
    }
}

void blendWithBackdrop(QImage& layer, const QImage& backdrop, doc::BlendMode mode) {
    // A copy in the layout the QRgb reads below need; the layer itself is not converted, so it
    // must arrive in that layout.
    const QImage behind = backdrop.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = std::min(layer.width(), behind.width());
    const int height = std::min(layer.height(), behind.height());
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const auto* under = reinterpret_cast<const QRgb*>(behind.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb s = out[x];
            const int alpha = qAlpha(s);
            if (alpha == 0) continue;
            // Where the backdrop is partly transparent, the art shows partly as itself.
            const double backdropAlpha = qAlpha(under[x]) / 255.0;
            const Rgb source = unpremultiplied(s);
            const Rgb mixed = blended(mode, unpremultiplied(under[x]), source);
            const double a = alpha / 255.0;
            int channel[3];
            // With source 0.8, mixed 0.3, a backdrop alpha of 0.4 and a layer alpha of 128, the
            // colour is 0.6 and the stored channel 77.
            for (int i = 0; i < 3; ++i)
                channel[i] =
                    level(((1 - backdropAlpha) * source[i] + backdropAlpha * mixed[i]) * a);
            // A premultiplied channel may not exceed its alpha, so it is held down to it.
            out[x] = qRgba(std::min(channel[0], alpha), std::min(channel[1], alpha),
                           std::min(channel[2], alpha), alpha);
        }
    }
}

} // namespace gw::rendering
