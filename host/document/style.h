#pragma once
// Paint of paths: what a path style and a named graphic style hold.

#include <string>
#include <vector>

namespace gw::doc {

// Gray is an ink amount as in print: 0 white, 1 black. Rgb components are 0..1.
struct Color {
    enum class Kind { Rgb, Gray };
    Kind kind = Kind::Gray;
    float gray = 1;
    float red = 0, green = 0, blue = 0;
    bool operator==(const Color&) const = default;

    static Color fromGray(float ink) { return {Kind::Gray, ink, 0, 0, 0}; }
    static Color fromRgb(float r, float g, float b) { return {Kind::Rgb, 0, r, g, b}; }
};

enum class LineCap { Butt = 0, Round = 1, Square = 2 };
enum class LineJoin { Miter = 0, Round = 1, Bevel = 2 };

struct PathStyle {
    bool fill = true;
    Color fillColor = Color::fromGray(1);
    bool fillOverprint = false;
    bool evenOdd = false;

    bool stroke = false;
    Color strokeColor = Color::fromGray(1);
    bool strokeOverprint = false;
    float strokeWidth = 1;
    std::vector<float> dash; // empty: solid
    float dashOffset = 0;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    float miterLimit = 4;

    bool clip = false;     // the path clips its group
    bool lockClip = false; // its clipping cannot be released

    bool operator==(const PathStyle&) const = default;
};

struct NamedGraphicStyle {
    std::string name;
    PathStyle style;
    float resolution = 800; // rasterisation resolution of effects, kept for fidelity
    bool operator==(const NamedGraphicStyle&) const = default;
};

} // namespace gw::doc
