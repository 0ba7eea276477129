#pragma once
// What a drawing asks of its art beyond the path style's flat colours: gradients, opacity,
// clipping, masks, markers and pictures. Held in artwork coordinates beside the art, so that
// art moved or turned takes it along.

#include "host/document/art_effects.h"
#include "host/document/style.h"
#include "host/document/types.h"

#include <optional>
#include <vector>

namespace gw::doc {

struct GradientStop {
    float offset = 0; // 0..1, never below the stop before
    Color color = Color::fromRgb(0, 0, 0);
    float opacity = 1;
    bool operator==(const GradientStop&) const = default;
};

struct Gradient {
    enum class Kind { Linear, Radial };
    enum class Spread { Pad, Reflect, Repeat };
    Kind kind = Kind::Linear;
    Spread spread = Spread::Pad;
    // In gradient space. Linear: from (x1, y1) to (x2, y2). Radial: the end circle (cx, cy, r)
    // and the focal circle (fx, fy, fr) that colour 0 starts from.
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    double cx = 0.5, cy = 0.5, r = 0.5, fx = 0.5, fy = 0.5, fr = 0;
    Matrix toArtwork;                // gradient space to artwork points
    std::vector<GradientStop> stops; // none paints nothing; one paints its colour
    bool operator==(const Gradient&) const = default;
};

// How art is composited onto what lies behind it: the separable modes work on each colour
// channel alone, the last four on hue, saturation and luminosity together.
enum class BlendMode {
    Normal,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    HardLight,
    SoftLight,
    Difference,
    Exclusion,
    Hue,
    Saturation,
    Color,
    Luminosity,
};

struct Appearance {
    // Shown in place of the style's colour while the style keeps that colour (see setStyle).
    std::optional<Gradient> fillGradient;
    std::optional<Gradient> strokeGradient;
    // Likewise shown in place of the style's colour; never together with a gradient.
    std::optional<Pattern> fillPattern;
    std::optional<Pattern> strokePattern;
    float fillOpacity = 1; // the colour's own alpha included
    float strokeOpacity = 1;
    // The art with everything it holds, fill and stroke together, composited as one.
    float opacity = 1;
    // Composited with this mode onto what lies behind it in the nearest isolated group.
    BlendMode blend = BlendMode::Normal;
    // A group whose members blend only with one another, not with what lies behind it.
    bool isolate = false;
    std::optional<Clip> clip;
    std::optional<Mask> mask;
    std::optional<Markers> markers; // paths only
    std::optional<Picture> picture; // on the path that frames it
    bool operator==(const Appearance&) const = default;

    bool plain() const { return *this == Appearance{}; }
};

// What is placed in artwork coordinates follows the art through m.
void transformAppearance(Appearance& appearance, const Matrix& m);

// `target` with the paint of `source` (its gradients, patterns and opacities; not what clips,
// masks or marks it, nor how it blends): a gradient spread over the bounds `to` as it was over
// `from` (moved only, where either has no width or height), pattern tiles where they lie.
Appearance withPaintOf(const Appearance& target, const Appearance& source, const ArtRect& from,
                       const ArtRect& to);

} // namespace gw::doc
