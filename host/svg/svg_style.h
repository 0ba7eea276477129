#pragma once
// Presentation attributes and style declarations: what an element inherits, what it sets, and
// the path style text the writer puts back.

#include "host/document/appearance.h"
#include "host/document/art.h"
#include "host/document/style.h"
#include "host/svg/xml_tree.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gw::svg {

// A url() paint names its server; kind and color then say what the file falls back to.
struct Paint {
    enum class Kind { None, Color, CurrentColor };
    Kind kind = Kind::None;
    doc::Color color;
    float alpha = 1;       // the colour's own
    std::string server;    // the id a url(#id) names
    bool fallback = false; // a url() paint gave a fallback after it

    static Paint of(Kind kind, doc::Color color = {}, float alpha = 1) {
        Paint paint;
        paint.kind = kind;
        paint.color = color;
        paint.alpha = alpha;
        return paint;
    }
};

// Properties that children inherit, in the element's user units.
struct InheritedStyle {
    Paint fill = Paint::of(Paint::Kind::Color, doc::Color::fromRgb(0, 0, 0));
    bool evenOdd = false;
    Paint stroke;
    double strokeWidth = 1;
    std::vector<double> dash;
    double dashOffset = 0;
    doc::LineCap cap = doc::LineCap::Butt;
    doc::LineJoin join = doc::LineJoin::Miter;
    double miterLimit = 4;
    double fillOpacity = 1;
    double strokeOpacity = 1;
    doc::Color color = doc::Color::fromRgb(0, 0, 0); // currentColor
    float colorAlpha = 1;
    bool hidden = false; // visibility
    double fontSize = 16;
    doc::TextFont font;
    int orientation = 0;
    bool preserveSpace = false;
    bool clipEvenOdd = false;                      // clip-rule
    std::string markerStart, markerMid, markerEnd; // as written, "" for none
};

struct ElementStyle {
    InheritedStyle inherited;
    bool displayNone = false;
    double opacity = 1;                            // not inherited: composites the element
    doc::BlendMode blend = doc::BlendMode::Normal; // mix-blend-mode, not inherited
    bool isolate = false;                          // isolation: isolate, not inherited
    bool visibilityHiddenHere = false;             // this element, not an ancestor, hides itself
    std::string shapeInside;                       // the id a shape-inside url() names
    std::map<std::string, std::string> custom;     // our own --gw-* properties
    std::map<std::string, std::string> declared;   // every property set here, the last one wins
};

// Simple class and type rules from <style> elements.
struct StyleSheet {
    std::vector<std::pair<std::string, std::string>>
        rules; // selector (".a" or "path"), declarations
};
void addStyleRules(StyleSheet& sheet, std::string_view css);

struct ColorValue {
    doc::Color color;
    float alpha = 1;
};
// A CSS colour: #rgb and #rgba forms, rgb() and rgba(), a colour name, "transparent".
std::optional<ColorValue> parseColorValue(std::string_view text);

// A mix-blend-mode value and the name it is written with.
std::optional<doc::BlendMode> parseBlendMode(std::string_view text);
const char* blendModeName(doc::BlendMode mode);

// A font-family list: names unquoted, generic families in lower case; empty when unreadable.
std::vector<std::string> parseFontFamilies(std::string_view text);

// A font-family value that reads back as `families`.
std::string fontFamilyText(const std::vector<std::string>& families);

// A font-stretch value: the keyword for its width where there is one, else a percentage.
std::string fontStretchText(float stretch);

// An opacity: a number or a percentage, clamped to 0..1.
std::optional<double> parseOpacity(std::string_view text);

ElementStyle computeStyle(const XmlElement& element, const InheritedStyle& parent,
                          const StyleSheet& sheet);

// Lengths scale by `scale` (points per user unit); our own properties override paint and add
// overprint and clipping.
doc::PathStyle toPathStyle(const ElementStyle& style, double scale);

// "#rrggbb", as a browser shows the colour.
std::string hexColorText(const doc::Color& color);

// Declarations for the style attribute of a path or text, complete so nothing is inherited.
std::string styleText(const doc::PathStyle& style, bool hidden);

} // namespace gw::svg
