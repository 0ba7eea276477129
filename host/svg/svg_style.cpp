/*
 * Reads SVG presentation attributes, style sheet rules and inline style text into typed style
 * values, and writes a path's style back out as CSS text. computeStyle copies the parent's
 * inherited values and sends one declaration after another through apply, so a later one overrides
 * an earlier one. toPathStyle then flattens the result into a document path style, and styleText
 * goes the opposite way. Parsers report text they cannot read as an empty result, which apply
 * takes as a sign to keep the value already there. Custom properties starting with --gw- carry
 * what plain SVG cannot, such as exact colours and overprint.
 */
#include "host/svg/svg_style.h"

#include "host/svg/css_colors.h"
#include "host/svg/svg_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace gw::svg {

namespace {

using doc::Color;

// Works byte by byte, so the result has the same length as the input; parsePaint relies on that to
// use positions found in one string on the other. The lambda takes unsigned char because tolower
// is undefined for negative values.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Takes 0xRRGGBB and ignores the top eight bits. 0xFF8000 gives red 1, green 128/255 (about 0.502)
// and blue 0.
Color fromHex(uint32_t rgb) {
    return Color::fromRgb(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                          float(rgb & 0xFF) / 255.0f);
}

// Tries the transparent keyword, hex digits, the rgb functions and finally the colour names, all
// on a trimmed lower-case copy, so callers may pass the text as written.
std::optional<ColorValue> parseColor(std::string_view text) {
    const std::string value = lower(trim(text));
    if (value == "transparent") return ColorValue{Color::fromRgb(0, 0, 0), 0};
    if (value.size() > 1 && value[0] == '#') {
        const std::string hex = value.substr(1);
        // Only the four lengths below are colours; a longer run of digits must not reach the
        // conversion, where it would overflow.
        const std::size_t digits = hex.size();
        if ((digits != 3 && digits != 4 && digits != 6 && digits != 8) ||
            !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
            return std::nullopt;
        uint32_t n = 0;
        // The conversion result needs no check: the digits are known to be hexadecimal, and eight
        // of them just fill 32 bits.
        std::from_chars(hex.data(), hex.data() + digits, n, 16);
        switch (hex.size()) {
        case 3:   // #rgb
        case 4: { // #rgba
            // With four digits the lowest one is alpha, and shifting it out leaves the same layout
            // as #rgb. For #f80c, n is 0xf80c, v is 0xf80 and alpha is 12/15, or 0.8.
            const uint32_t v = hex.size() == 4 ? n >> 4 : n;
            const uint32_t r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
            const float alpha = hex.size() == 4 ? float(n & 0xF) / 15.0f : 1.0f;
            // Multiplying by 17 doubles a hex digit: 8 becomes 136, which is 0x88, so #f80 equals
            // #ff8800.
            return ColorValue{fromHex((r * 17) << 16 | (g * 17) << 8 | b * 17), alpha};
        }
        case 6:
            return ColorValue{fromHex(n)};
        case 8:
            // The last two digits are alpha: #ff000080 is red with alpha 128/255.
            return ColorValue{fromHex(n >> 8), float(n & 0xFF) / 255.0f};
        default:
            return std::nullopt;
        }
    }
    if (value.starts_with("rgb(") || value.starts_with("rgba(")) {
        const auto open = value.find('('), close = value.rfind(')');
        if (close == std::string::npos) return std::nullopt;
        std::string inner = value.substr(open + 1, close - open - 1);
        // The slash of the modern syntax becomes one more separator, so "rgb(255 0 0 / 50%)"
        // splits into the same four parts as "rgba(255, 0, 0, 50%)".
        std::replace(inner.begin(), inner.end(), '/', ' ');
        // Alpha starts at 1 and keeps that value when only three parts are given.
        float channel[4] = {0, 0, 0, 1};
        std::size_t count = 0;
        std::size_t pos = 0;
        while (count < 4 && pos < inner.size()) {
            const auto end = inner.find_first_of(", ", pos);
            std::string_view part = trim(std::string_view(inner).substr(
                pos, end == std::string::npos ? std::string::npos : end - pos));
            pos = end == std::string::npos ? inner.size() : end + 1;
            // Neighbouring separators, as in ", ", leave empty pieces between them; these must not
            // count as channels.
            if (part.empty()) continue;
            const bool percent = part.back() == '%';
            auto number = parseNumber(percent ? part.substr(0, part.size() - 1) : part);
            if (!number) return std::nullopt;
            // Alpha counts 0..1, the colour channels 0..255.
            const double whole = count == 3 ? 1 : 255;
            // A percentage is divided by 100 whatever the channel, a plain number by its own full
            // scale: "50%" gives 0.5 and "128" gives about 0.502. Values out of range are clamped,
            // not refused.
            channel[count++] =
                static_cast<float>(std::clamp(percent ? *number / 100 : *number / whole, 0.0, 1.0));
        }
        if (count < 3) return std::nullopt;
        return ColorValue{Color::fromRgb(channel[0], channel[1], channel[2]), channel[3]};
    }
    if (auto rgb = namedColor(value)) return ColorValue{fromHex(*rgb)};
    return std::nullopt;
}

// Our exact colour: "gray 0.25" or "rgb 0.1 0.2 0.3".
std::optional<Color> parseExactColor(std::string_view text) {
    // The numbers are what follows the first space. Without a space, find returns npos, and substr
    // would throw on it; the min turns it into the text's length, which gives an empty tail.
    auto words =
        parseNumberList(trim(text).substr(std::min(trim(text).find(' '), trim(text).size())));
    const std::string_view kind = trim(text).substr(0, trim(text).find(' '));
    if (!words) return std::nullopt;
    // The keyword must match in lower case and the count of numbers must fit it: "gray 0.25" is
    // read, "gray 0.1 0.2" is not. The numbers are not clamped here.
    if (kind == "gray" && words->size() == 1)
        return Color::fromGray(static_cast<float>((*words)[0]));
    if (kind == "rgb" && words->size() == 3)
        return Color::fromRgb(static_cast<float>((*words)[0]), static_cast<float>((*words)[1]),
                              static_cast<float>((*words)[2]));
    return std::nullopt;
}

// Returns nullopt only for text that is no paint at all. A url() always gives a paint, with the
// reference in server and a colour to draw with in the meantime.
std::optional<Paint> parsePaint(std::string_view text) {
    const std::string value = lower(trim(text));
    if (value == "none" || value == "transparent") return Paint::of(Paint::Kind::None);
    if (value == "currentcolor") return Paint::of(Paint::Kind::CurrentColor);
    if (value.starts_with("url(")) {
        // Until the reader resolves the server: the fallback colour, else a mid gray.
        Paint paint = Paint::of(Paint::Kind::Color, Color::fromGray(0.5f));
        // Keywords are compared in the lower-case copy, but ids are case-sensitive, so the id is
        // cut from the original. Both strings have the same length, so the position of the bracket
        // holds for both.
        const std::string_view original = trim(text);
        const auto close = value.find(')');
        if (close == std::string::npos) return paint;
        std::string_view id = trim(original.substr(4, close - 4));
        // Quotes are removed only as a matching pair; the size test keeps a lone quote from
        // counting as both ends.
        if (id.size() > 1 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
        // Only references into the same drawing, those starting with #, name a server; for others
        // the fallback handling below still applies.
        if (id.starts_with("#")) paint.server = std::string(id.substr(1));
        const std::string_view fallback = trim(std::string_view(value).substr(close + 1));
        if (fallback == "none") {
            paint.kind = Paint::Kind::None;
            paint.fallback = true;
        } else if (fallback == "currentcolor") {
            paint.kind = Paint::Kind::CurrentColor;
            paint.fallback = true;
        } else if (auto c = parseColor(fallback)) {
            paint.color = c->color;
            paint.alpha = c->alpha;
            paint.fallback = true;
        }
        return paint;
    }
    if (auto c = parseColor(value)) return Paint::of(Paint::Kind::Color, c->color, c->alpha);
    return std::nullopt;
}

// Gives a length in user units. An em is the font size and an ex half of it, so at size 12 both
// "1.5em" and "3ex" are 18. A percentage is refused because the size it refers to is not known
// here; font-size handles its own in apply.
std::optional<double> parseUserLength(std::string_view text, double fontSize) {
    auto length = parseLength(text);
    if (!length) return std::nullopt;
    if (length->unit == "em") return length->value * fontSize;
    if (length->unit == "ex") return length->value * fontSize / 2;
    if (length->unit == "%") return std::nullopt;
    return length->value * *pixelsPerUnit(length->unit);
}

// Compares exactly, so names of mixed case must be lowered first, as parseFontFamilies does.
bool isGenericFamily(std::string_view name) {
    return name == "serif" || name == "sans-serif" || name == "monospace" || name == "cursive" ||
           name == "fantasy";
}

// CSS weights: keywords, numbers 1 to 1000, and the steps relative to the parent's.
std::optional<int> parseFontWeight(std::string_view text, int parent) {
    const std::string value = lower(trim(text));
    if (value == "normal") return 400;
    if (value == "bold") return 700;
    // Relative steps depend on the parent's weight: bolder takes 300 to 400, 400 to 700 and 600 to
    // 900, while lighter takes 400 to 100, 700 to 400 and 800 to 700.
    if (value == "bolder") return parent < 350 ? 400 : parent < 550 ? 700 : 900;
    if (value == "lighter") return parent < 550 ? 100 : parent < 750 ? 400 : 700;
    auto number = parseNumber(value);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!number || !(*number >= 1 && *number <= 1000)) return std::nullopt;
    return static_cast<int>(std::lround(*number));
}

std::optional<doc::FontStyle> parseFontStyle(std::string_view text) {
    const std::string value = lower(trim(text));
    if (value == "normal") return doc::FontStyle::Normal;
    if (value == "italic") return doc::FontStyle::Italic;
    // An angle, as in "oblique 10deg", is accepted but not kept.
    if (value == "oblique" || value.starts_with("oblique ")) return doc::FontStyle::Oblique;
    return std::nullopt;
}

// Used in both directions, by parseFontStretch and fontStretchText. Each width is exactly
// representable as a float, so the writer can look one up with a plain equality test.
constexpr std::pair<const char*, float> kFontWidths[] = {
    {"ultra-condensed", 50}, {"extra-condensed", 62.5f},
    {"condensed", 75},       {"semi-condensed", 87.5f},
    {"normal", 100},         {"semi-expanded", 112.5f},
    {"expanded", 125},       {"extra-expanded", 150},
    {"ultra-expanded", 200}};

// Keywords from ultra-condensed (50 %) to ultra-expanded (200 %), or a percentage.
std::optional<float> parseFontStretch(std::string_view text) {
    const std::string value = lower(trim(text));
    for (auto [name, width] : kFontWidths)
        if (value == name) return width;
    const auto length = parseLength(value);
    // A bare number has no % unit and is refused, as is a percentage outside 50 to 200; the
    // negated test also catches NaN.
    if (!length || length->unit != "%" || !(length->value >= 50 && length->value <= 200))
        return std::nullopt;
    return static_cast<float>(length->value);
}

// One "property: value" pair, trimmed. From parseDeclarations the property is in lower case unless
// it is a custom one, and the value has lost any trailing !important; computeStyle also builds
// these straight from attributes.
struct Declaration {
    std::string property;
    std::string value;
};

std::vector<Declaration> parseDeclarations(std::string_view css) {
    std::vector<Declaration> out;
    std::size_t pos = 0;
    while (pos < css.size()) {
        // A semicolon inside a quoted string (a font's name) does not end the declaration; a
        // quote that is never closed is an ordinary character.
        std::size_t end = pos;
        while (end < css.size() && css[end] != ';') {
            if (css[end] == '"' || css[end] == '\'') {
                // Jumps to the matching quote, and the increment below then steps past it, so
                // semicolons in between are never looked at.
                const auto close = css.find(css[end], end + 1);
                if (close != std::string_view::npos) end = close;
            }
            ++end;
        }
        const std::string_view item = css.substr(pos, end - pos);
        pos = end + 1;
        // Only the first colon divides, so later ones stay in the value. Pieces without a colon,
        // such as the blank after a final semicolon, are skipped.
        const auto colon = item.find(':');
        if (colon == std::string_view::npos) continue;
        std::string property = std::string(trim(item.substr(0, colon)));
        // Custom property names are case-sensitive in CSS, ordinary ones are not; apply compares
        // with lower-case names.
        if (!property.starts_with("--")) property = lower(property);
        std::string value(trim(item.substr(colon + 1)));
        // Ten is the length of "!important". The second trim removes the space before it, so "red
        // !important" becomes "red" and can be parsed.
        if (value.ends_with("!important"))
            value = std::string(trim(value.substr(0, value.size() - 10)));
        out.push_back({std::move(property), std::move(value)});
    }
    return out;
}

// Applies one declaration as a browser would: a value it cannot read is dropped.
void apply(ElementStyle& style, const InheritedStyle& parent, const Declaration& d) {
    // The raw text is recorded before any parsing, so declared also holds properties with no
    // branch below and values that turn out unreadable. A later declaration of the same property
    // replaces the text.
    style.declared[d.property] = d.value;
    InheritedStyle& s = style.inherited;
    const std::string& v = d.value;
    // An earlier declaration may already have changed s, so inherit has to copy the parent's field
    // back rather than leave s as it is.
    if (lower(v) == "inherit") {
        if (d.property == "fill") s.fill = parent.fill;
        if (d.property == "stroke") s.stroke = parent.stroke;
        if (d.property == "visibility") s.hidden = parent.hidden;
        if (d.property == "fill-opacity") s.fillOpacity = parent.fillOpacity;
        if (d.property == "stroke-opacity") s.strokeOpacity = parent.strokeOpacity;
        if (d.property == "font-family") s.font.families = parent.font.families;
        if (d.property == "font-weight") s.font.weight = parent.font.weight;
        if (d.property == "font-style") s.font.style = parent.font.style;
        if (d.property == "font-stretch") s.font.stretch = parent.font.stretch;
        return;
    }
    // Kept as text; toPathStyle interprets the ones it knows.
    if (d.property.starts_with("--gw-")) {
        style.custom[d.property] = v;
    } else if (d.property == "fill") {
        if (auto p = parsePaint(v)) s.fill = *p;
    } else if (d.property == "stroke") {
        if (auto p = parsePaint(v)) s.stroke = *p;
    } else if (d.property == "fill-rule") {
        if (v == "evenodd" || v == "nonzero") s.evenOdd = v == "evenodd";
    } else if (d.property == "clip-rule") {
        if (v == "evenodd" || v == "nonzero") s.clipEvenOdd = v == "evenodd";
    } else if (d.property == "marker-start" || d.property == "marker-mid" ||
               d.property == "marker-end" || d.property == "marker") {
        // An empty string stands for no marker. Each test below excludes only the other two long
        // names, so the shorthand "marker" passes all three and sets start, middle and end
        // together.
        const std::string value = lower(v) == "none" ? "" : v;
        if (d.property != "marker-mid" && d.property != "marker-end") s.markerStart = value;
        if (d.property != "marker-start" && d.property != "marker-end") s.markerMid = value;
        if (d.property != "marker-start" && d.property != "marker-mid") s.markerEnd = value;
    } else if (d.property == "stroke-width") {
        // An em here refers to the element's own font size, which is why computeStyle applies the
        // font-size attribute first. Negative widths are dropped.
        if (auto w = parseUserLength(v, s.fontSize); w && *w >= 0) s.strokeWidth = *w;
    } else if (d.property == "stroke-dasharray") {
        if (lower(v) == "none") {
            s.dash.clear();
        } else {
            std::string list = v;
            std::replace(list.begin(), list.end(), ',', ' ');
            std::vector<double> dash;
            // One unreadable or negative entry spoils the whole list, and the dash pattern set
            // before then stays in force.
            bool ok = true;
            for (std::size_t pos = 0; pos < list.size();) {
                const auto end = std::min(list.find(' ', pos), list.size());
                // Commas have become spaces, so "4, 2" has two in a row; the empty piece between
                // them is skipped.
                if (end > pos) {
                    auto len =
                        parseUserLength(std::string_view(list).substr(pos, end - pos), s.fontSize);
                    if (!len || *len < 0) ok = false;
                    if (len) dash.push_back(*len);
                }
                pos = end + 1;
            }
            if (ok) {
                if (dash.size() % 2 == 1) dash.insert(dash.end(), dash.begin(), dash.end());
                // A pattern of nothing but zeros means a solid line, which is stored as an empty
                // list.
                if (std::all_of(dash.begin(), dash.end(), [](double x) { return x == 0; }))
                    dash.clear();
                s.dash = dash;
            }
        }
    } else if (d.property == "stroke-dashoffset") {
        if (auto o = parseUserLength(v, s.fontSize)) s.dashOffset = *o;
    } else if (d.property == "stroke-linecap") {
        if (v == "butt") s.cap = doc::LineCap::Butt;
        if (v == "round") s.cap = doc::LineCap::Round;
        if (v == "square") s.cap = doc::LineCap::Square;
    } else if (d.property == "stroke-linejoin") {
        if (v == "miter" || v == "miter-clip" || v == "arcs") s.join = doc::LineJoin::Miter;
        if (v == "round") s.join = doc::LineJoin::Round;
        if (v == "bevel") s.join = doc::LineJoin::Bevel;
    } else if (d.property == "stroke-miterlimit") {
        // A miter limit below 1 is invalid in SVG, so the earlier value is kept.
        if (auto m = parseNumber(v); m && *m >= 1) s.miterLimit = *m;
    } else if (d.property == "color") {
        // Colour and alpha are set together, so that currentColor never pairs a new colour with an
        // old alpha.
        if (auto c = parseColor(v)) {
            s.color = c->color;
            s.colorAlpha = c->alpha;
        }
    } else if (d.property == "fill-opacity") {
        if (auto o = parseOpacity(v)) s.fillOpacity = *o;
    } else if (d.property == "stroke-opacity") {
        if (auto o = parseOpacity(v)) s.strokeOpacity = *o;
    } else if (d.property == "opacity") {
        // Stored on the element and not in the inherited part: children receive only
        // InheritedStyle, so opacity, blend mode, isolation and display do not pass down to them.
        if (auto o = parseOpacity(v)) style.opacity = *o;
    } else if (d.property == "mix-blend-mode") {
        if (auto mode = parseBlendMode(v)) style.blend = *mode;
    } else if (d.property == "isolation") {
        const std::string value = lower(trim(v));
        if (value == "isolate" || value == "auto") style.isolate = value == "isolate";
    } else if (d.property == "visibility") {
        if (v == "visible" || v == "hidden" || v == "collapse") s.hidden = v != "visible";
        // True only where hiding begins: an element under an already hidden parent does not count
        // as hidden here.
        style.visibilityHiddenHere = s.hidden && !parent.hidden;
    } else if (d.property == "display") {
        style.displayNone = trim(v) == "none";
    } else if (d.property == "font-size") {
        // Percentages and em both refer to the parent's size, not to s: with a parent at 20,
        // "150%" and "1.5em" both give 30. The percentage is handled first because parseUserLength
        // refuses it.
        auto length = parseLength(v);
        if (length && length->unit == "%")
            s.fontSize = parent.fontSize * length->value / 100;
        else if (auto size = parseUserLength(v, parent.fontSize); size && *size >= 0)
            s.fontSize = *size;
    } else if (d.property == "font-family") {
        // An empty list means the text was malformed, so the families in force are kept.
        if (auto families = parseFontFamilies(v); !families.empty())
            s.font.families = std::move(families);
    } else if (d.property == "font-weight") {
        // Relative weights start from the parent, not from s, so applying "bolder" twice to one
        // element does not add up.
        if (auto weight = parseFontWeight(v, parent.font.weight)) s.font.weight = *weight;
    } else if (d.property == "font-style") {
        if (auto fontStyle = parseFontStyle(v)) s.font.style = *fontStyle;
    } else if (d.property == "font-stretch") {
        if (auto stretch = parseFontStretch(v)) s.font.stretch = *stretch;
    } else if (d.property == "writing-mode") {
        s.orientation = v.starts_with("tb") || v.starts_with("vertical") ? 1 : 0;
    } else if (d.property == "white-space") {
        s.preserveSpace = v.starts_with("pre") || v == "break-spaces";
    } else if (d.property == "shape-inside") {
        // Takes the id between "url(#" (five characters) and the next bracket: "url(#box)" gives
        // "box". If either is absent, shapeInside is left alone.
        const auto open = v.find("url(#");
        const auto close = v.find(')', open);
        if (open != std::string::npos && close != std::string::npos)
            style.shapeInside = v.substr(open + 5, close - open - 5);
    }
}

// Attributes are applied in this order, whatever their order in the drawing. The shorthand
// "marker" must stay ahead of marker-start, marker-mid and marker-end, or it would overwrite them.
constexpr const char* kPresentationAttributes[] = {
    "fill", "stroke", "fill-rule", "stroke-width", "stroke-dasharray", "stroke-dashoffset",
    "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "color", "visibility", "display",
    "font-size", "font-family", "font-weight", "font-style", "font-stretch", "writing-mode",
    "opacity", "fill-opacity", "stroke-opacity", "stop-color", "stop-opacity", "clip-path", "mask",
    "marker", "marker-start", "marker-mid", "marker-end", "clip-rule", "image-rendering",
    "mask-type", "overflow", "mix-blend-mode", "isolation",
    // Not modelled, but named when a drawing uses them.
    "filter", "letter-spacing", "word-spacing", "text-decoration", "text-anchor", "baseline-shift",
    "font-variant"};

// Handles one simple selector: a class, an id or an element name. addStyleRules has already left
// out those that combine several with spaces, combinators, colons or brackets.
bool selectorMatches(std::string_view selector, const XmlElement& element) {
    if (selector.starts_with(".")) {
        const std::string* classes = element.attribute("class");
        if (!classes) return false;
        const std::string_view wanted = selector.substr(1);
        std::string_view rest = *classes;
        while (!rest.empty()) {
            // Each pass trims, compares the first word and removes it, so for class "a b" the
            // selector ".b" matches on the second pass. Whole words are compared: ".b" does not
            // match "bold".
            rest = trim(rest);
            const auto end = std::min(rest.find(' '), rest.size());
            if (rest.substr(0, end) == wanted) return true;
            rest.remove_prefix(end);
        }
        return false;
    }
    if (selector.starts_with("#")) {
        const std::string* id = element.attribute("id");
        return id && *id == selector.substr(1);
    }
    // An element with a namespace prefix never matches by name.
    return element.prefix.empty() && element.name == selector;
}

} // namespace

// Makes the parser of the unnamed namespace available to other source files.
std::optional<ColorValue> parseColorValue(std::string_view text) {
    return parseColor(text);
}

namespace {

// Searched by name in parseBlendMode and by mode in blendModeName, so one entry serves both
// reading and writing.
constexpr std::pair<doc::BlendMode, const char*> kBlendModeNames[] = {
    {doc::BlendMode::Normal, "normal"},
    {doc::BlendMode::Multiply, "multiply"},
    {doc::BlendMode::Screen, "screen"},
    {doc::BlendMode::Overlay, "overlay"},
    {doc::BlendMode::Darken, "darken"},
    {doc::BlendMode::Lighten, "lighten"},
    {doc::BlendMode::ColorDodge, "color-dodge"},
    {doc::BlendMode::ColorBurn, "color-burn"},
    {doc::BlendMode::HardLight, "hard-light"},
    {doc::BlendMode::SoftLight, "soft-light"},
    {doc::BlendMode::Difference, "difference"},
    {doc::BlendMode::Exclusion, "exclusion"},
    {doc::BlendMode::Hue, "hue"},
    {doc::BlendMode::Saturation, "saturation"},
    {doc::BlendMode::Color, "color"},
    {doc::BlendMode::Luminosity, "luminosity"},
};

} // namespace

std::optional<doc::BlendMode> parseBlendMode(std::string_view text) {
    const std::string name = lower(trim(text));
    for (const auto& [mode, modeName] : kBlendModeNames)
        if (name == modeName) return mode;
    return std::nullopt;
}

const char* blendModeName(doc::BlendMode mode) {
    for (const auto& [candidate, name] : kBlendModeNames)
        if (candidate == mode) return name;
    // Reached only for a mode that has no entry in the table.
    return "normal";
}

// Reads a comma-separated list and is strict about it: one malformed entry makes the whole result
// empty, and apply then ignores the declaration. "Times  New Roman, 'A, B', SERIF" gives "Times
// New Roman", "A, B" and "serif".
std::vector<std::string> parseFontFamilies(std::string_view text) {
    std::vector<std::string> families;
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t pos = 0;
    for (;;) {
        while (pos < text.size() && space(text[pos]))
            ++pos;
        std::string name;
        if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
            const auto close = text.find(text[pos], pos + 1);
            if (close == std::string_view::npos) return {};
            name = std::string(text.substr(pos + 1, close - pos - 1));
            pos = close + 1;
            while (pos < text.size() && space(text[pos]))
                ++pos;
            // After a closing quote only a comma or the end may follow; "'A' B" is refused.
            if (pos < text.size() && text[pos] != ',') return {};
        } else {
            // Unquoted names are words; runs of space between them count as one.
            for (; pos < text.size() && text[pos] != ','; ++pos) {
                if (!space(text[pos]))
                    name += text[pos];
                else if (!name.empty() && name.back() != ' ')
                    name += ' ';
            }
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            // Generic names are stored in lower case so that fontFamilyText recognises them and
            // writes them without quotes. Other names keep their case.
            if (isGenericFamily(lower(name))) name = lower(name);
        }
        // Refuses "A,,B" and also a trailing comma, since the loop then runs once more and finds
        // no name.
        if (name.empty()) return {};
        families.push_back(std::move(name));
        if (pos >= text.size()) return families;
        ++pos; // the comma
    }
}

// Writes a keyword when the width is exactly one of the table's, else a percentage: 75 gives
// "condensed" and 80 gives "80%". parseFontStretch reads both forms.
std::string fontStretchText(float stretch) {
    for (auto [name, width] : kFontWidths)
        if (stretch == width) return name;
    return formatNumber(stretch) + "%";
}

std::string fontFamilyText(const std::vector<std::string>& families) {
    std::string out;
    for (const std::string& name : families) {
        if (!out.empty()) out += ',';
        // Generic names stay bare, because in quotes CSS would take them for the name of an actual
        // font.
        if (isGenericFamily(name)) {
            out += name;
            continue;
        }
        // Quoted, so that a name with spaces, digits or commas reads back whole.
        const char quote = name.find('\'') == std::string::npos ? '\'' : '"';
        out.append(1, quote).append(name).append(1, quote);
    }
    return out;
}

std::optional<double> parseOpacity(std::string_view text) {
    text = trim(text);
    const bool percent = text.ends_with('%');
    auto number = parseNumber(percent ? text.substr(0, text.size() - 1) : text);
    // Clamping would let NaN through, so values that are not finite are refused first. Finite ones
    // are pulled into range: "150%" and "1.7" both become 1.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return std::clamp(percent ? *number / 100 : *number, 0.0, 1.0);
}

// Appends to the sheet, so calling it for several style blocks in turn keeps their rules in order.
// Bodies are stored as text and parsed only when computeStyle finds a match.
void addStyleRules(StyleSheet& sheet, std::string_view css) {
    // Comments out first; then "selectors { declarations }" blocks of simple selectors.
    std::string text;
    for (std::size_t pos = 0; pos < css.size();) {
        const auto open = css.find("/*", pos);
        text.append(
            css.substr(pos, open == std::string_view::npos ? std::string_view::npos : open - pos));
        if (open == std::string_view::npos) break;
        const auto close = css.find("*/", open + 2);
        // A comment that is never closed swallows the rest of the text.
        pos = close == std::string_view::npos ? css.size() : close + 2;
    }
    for (std::size_t pos = 0; pos < text.size();) {
        const auto open = text.find('{', pos);
        if (open == std::string::npos) break;
        const auto close = text.find('}', open);
        // A block without its closing brace ends the reading; rules already added stay.
        if (close == std::string::npos) break;
        const std::string selectors = text.substr(pos, open - pos);
        const std::string body = text.substr(open + 1, close - open - 1);
        // Each selector of a group gets its own rule with a copy of the body, so "a, b {fill:red}"
        // adds two. The last one sets comma to the size, and s then passes it, which ends the
        // loop.
        for (std::size_t s = 0; s <= selectors.size();) {
            const auto comma = std::min(selectors.find(',', s), selectors.size());
            const std::string_view selector =
                trim(std::string_view(selectors).substr(s, comma - s));
            // Only single simple selectors; anything combined is beyond this reader.
            if (!selector.empty() && selector.find_first_of(" >+~:[") == std::string_view::npos)
                sheet.rules.emplace_back(std::string(selector), body);
            s = comma + 1;
        }
        pos = close + 1;
    }
}

// The order of the steps is the cascade: attributes first, then matching rules in sheet order,
// then the style attribute, each overriding what came before.
ElementStyle computeStyle(const XmlElement& element, const InheritedStyle& parent,
                          const StyleSheet& sheet) {
    ElementStyle style;
    style.inherited = parent;
    // font-size first: em lengths of the other properties depend on it.
    if (const std::string* v = element.attribute("font-size"))
        apply(style, parent, {"font-size", *v});
    // The list names font-size again; this changes nothing, because apply works the size out from
    // the parent each time.
    for (const char* name : kPresentationAttributes)
        if (const std::string* v = element.attribute(name)) apply(style, parent, {name, *v});
    // Comes before the rules and the style attribute, so a white-space declaration in either
    // overrides it.
    if (const std::string* space = element.attribute("xml:space"))
        style.inherited.preserveSpace = *space == "preserve";
    for (auto& [selector, body] : sheet.rules)
        if (selectorMatches(selector, element))
            for (auto& d : parseDeclarations(body))
                apply(style, parent, d);
    if (const std::string* css = element.attribute("style"))
        for (auto& d : parseDeclarations(*css))
            apply(style, parent, d);
    return style;
}

// The scale applies to lengths: stroke width, dashes and dash offset. The miter limit is a ratio
// and is copied unscaled. Opacities and the alpha of paints are not carried over, so a caller that
// needs them must take them from the ElementStyle.
doc::PathStyle toPathStyle(const ElementStyle& style, double scale) {
    const InheritedStyle& s = style.inherited;
    doc::PathStyle out;
    // currentColor is looked up only now, when the element's final color is known, so it does not
    // matter whether fill or color was declared first.
    auto resolve = [&](const Paint& p) {
        return p.kind == Paint::Kind::CurrentColor ? s.color : p.color;
    };
    out.fill = s.fill.kind != Paint::Kind::None;
    if (out.fill) out.fillColor = resolve(s.fill);
    out.evenOdd = s.evenOdd;
    out.stroke = s.stroke.kind != Paint::Kind::None;
    if (out.stroke) out.strokeColor = resolve(s.stroke);
    out.strokeWidth = static_cast<float>(s.strokeWidth * scale);
    for (double d : s.dash)
        out.dash.push_back(static_cast<float>(d * scale));
    out.dashOffset = static_cast<float>(s.dashOffset * scale);
    out.cap = s.cap;
    out.join = s.join;
    out.miterLimit = static_cast<float>(s.miterLimit);

    auto custom = [&](const char* name) -> const std::string* {
        auto it = style.custom.find(name);
        return it == style.custom.end() ? nullptr : &it->second;
    };
    // Exact colours come after the ordinary ones in order to replace their 8-bit approximation.
    // One that cannot be read leaves the ordinary colour, and neither turns a fill or stroke on.
    if (auto v = custom("--gw-fill-color"))
        if (auto c = parseExactColor(*v)) out.fillColor = *c;
    if (auto v = custom("--gw-stroke-color"))
        if (auto c = parseExactColor(*v)) out.strokeColor = *c;
    if (auto v = custom("--gw-overprint")) {
        // Looks for the words anywhere in the value, so "fill stroke" sets both and a value with
        // neither clears both.
        out.fillOverprint = v->find("fill") != std::string::npos;
        out.strokeOverprint = v->find("stroke") != std::string::npos;
    }
    if (auto v = custom("--gw-clip")) out.clip = *v == "1";
    if (auto v = custom("--gw-lock-clip")) out.lockClip = *v == "1";
    return out;
}

namespace {

// Clamps before scaling, so the result is always 0 to 255 and fits two hex digits. It rounds to
// nearest: 0.5 gives 127.5 and so 128.
int channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// What a browser shows; gray is ink, so 1 is black.
std::string hexColor(const Color& c) {
    // Gray is inverted and repeated in all three channels: gray 0.25 is 0.75 of white, 191 after
    // rounding, and gives #bfbfbf.
    const bool gray = c.kind == Color::Kind::Gray;
    const int r = channel(gray ? 1 - c.gray : c.red);
    const int g = channel(gray ? 1 - c.gray : c.green);
    const int b = channel(gray ? 1 - c.gray : c.blue);
    // Room for the #, six digits and the terminating zero.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", r, g, b);
    return buffer;
}

// Whether the hex colour reads back as exactly this colour.
bool hexIsExact(const Color& c) {
    // Hex text reads back as an RGB colour, so a gray is never exact, not even black.
    if (c.kind != Color::Kind::Rgb) return false;
    // Makes the same round trip as the reader, through channel and fromHex. A red of 0.5 becomes
    // 128 and returns as about 0.502, so it is not exact.
    return fromHex(static_cast<uint32_t>(channel(c.red) << 16 | channel(c.green) << 8 |
                                         channel(c.blue))) == c;
}

// Writes the form that parseExactColor reads; the keywords and the single spaces must stay in step
// with it.
std::string exactColor(const Color& c) {
    if (c.kind == Color::Kind::Gray) return "gray " + formatNumber(c.gray);
    return "rgb " + formatNumber(c.red) + " " + formatNumber(c.green) + " " + formatNumber(c.blue);
}

} // namespace

std::string hexColorText(const doc::Color& color) {
    return hexColor(color);
}

// Writes fill, stroke and line properties even at their defaults, since an omitted one would be
// inherited from a parent when read back. Lengths are written as they stand, without undoing any
// scale given to toPathStyle.
std::string styleText(const doc::PathStyle& style, bool hidden) {
    std::string out;
    auto add = [&](std::string_view property, const std::string& value) {
        if (!out.empty()) out += ';';
        out.append(property).append(":").append(value);
    };
    add("fill", style.fill ? hexColor(style.fillColor) : "none");
    // The hex colour is there for any viewer; the exact one is added only when hex would lose
    // something. Gray 0.25 gives "fill:#bfbfbf;--gw-fill-color:gray 0.25".
    if (style.fill && !hexIsExact(style.fillColor))
        add("--gw-fill-color", exactColor(style.fillColor));
    add("fill-rule", style.evenOdd ? "evenodd" : "nonzero");
    add("stroke", style.stroke ? hexColor(style.strokeColor) : "none");
    if (style.stroke && !hexIsExact(style.strokeColor))
        add("--gw-stroke-color", exactColor(style.strokeColor));
    add("stroke-width", formatNumber(style.strokeWidth));
    if (style.dash.empty()) {
        add("stroke-dasharray", "none");
    } else {
        std::string dash;
        for (float d : style.dash) {
            if (!dash.empty()) dash += ',';
            dash += formatNumber(d);
        }
        add("stroke-dasharray", dash);
    }
    add("stroke-dashoffset", formatNumber(style.dashOffset));
    // Indexed by the numeric value of the enums, so the names must stand in the order of
    // doc::LineCap and doc::LineJoin. Reordering or extending either enum means changing these
    // arrays too.
    static constexpr const char* caps[] = {"butt", "round", "square"};
    static constexpr const char* joins[] = {"miter", "round", "bevel"};
    add("stroke-linecap", caps[static_cast<int>(style.cap)]);
    add("stroke-linejoin", joins[static_cast<int>(style.join)]);
    add("stroke-miterlimit", formatNumber(style.miterLimit));
    // The --gw- flags are written only when set, so their absence means off. With both overprints
    // the value is "fill stroke", the words toPathStyle searches for.
    if (style.fillOverprint || style.strokeOverprint)
        add("--gw-overprint", std::string(style.fillOverprint ? "fill" : "") +
                                  (style.fillOverprint && style.strokeOverprint ? " " : "") +
                                  (style.strokeOverprint ? "stroke" : ""));
    if (style.clip) add("--gw-clip", "1");
    if (style.lockClip) add("--gw-lock-clip", "1");
    // Hiding is written as display, which apply reads back into displayNone, and not as
    // visibility.
    if (hidden) add("display", "none");
    return out;
}

} // namespace gw::svg
