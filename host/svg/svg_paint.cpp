/*
 * Reads gradients and patterns into the model's form and writes them back as SVG elements. Reading
 * first collects the href chain, then looks values up along it, nearest element first, and last
 * joins the element's own transform, the bounding box and the ctm into matrices to artwork. Which
 * units apply must be known before a coordinate is read, so the unit attributes are looked up
 * ahead of the rest. Writing undoes the last step with the inverse of userToArt; a gradient comes
 * out complete, while a pattern refers to its source for its content.
 */
#include "host/svg/svg_paint.h"

#include "host/svg/svg_image.h"
#include "host/svg/svg_names.h"
#include "host/svg/svg_page.h"
#include "host/svg/svg_values.h"

#include <2geom/transforms.h>

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace gw::svg {

namespace {

// Chains longer than this are taken as broken files, not drawings.
constexpr int kMaxChain = 64;

// A plain href wins over xlink:href when both are present.
const std::string* hrefOf(const XmlElement& e) {
    if (const std::string* v = e.attribute("href")) return v;
    return e.attribute("xlink:href");
}

// The gradient or pattern and those of its kind its href chain names, nearest first, each once.
std::vector<const XmlElement*> chainOf(const XmlElement& first, const ElementIndex& ids) {
    // The seen set ends a loop: a naming b naming a gives a, b and stops. The first element counts
    // towards the limit of 64.
    std::vector<const XmlElement*> chain{&first};
    std::unordered_set<const XmlElement*> seen{&first};
    // Linear and radial gradients may name each other, since stops, units and transforms pass
    // between them.
    auto sameKind = [&](const XmlElement& e) {
        return isGradient(first) ? isGradient(e) : e.is("pattern");
    };
    while (chain.size() < kMaxChain) {
        const std::string* href = hrefOf(*chain.back());
        // Only references within the document are followed; what does not start with "#" ends the
        // chain there.
        if (!href || !href->starts_with("#")) break;
        auto it = ids.find(href->substr(1));
        if (it == ids.end() || !sameKind(*it->second) || !seen.insert(it->second).second) break;
        chain.push_back(it->second);
    }
    return chain;
}

enum class Axis { X, Y, Diagonal };

struct Reading {
    // Held by reference, so the chain must outlive the Reading.
    const std::vector<const XmlElement*>& chain;
    bool boxUnits;
    Geom::Point viewport;

    // The nearest value set along the chain; geometry only from gradients of the first's kind.
    const std::string* find(const char* key, bool geometry) const {
        for (const XmlElement* e : chain) {
            // A linear gradient that names a radial one must not take numbers from it that were
            // meant for the other shape.
            if (geometry && e->name != chain.front()->name) continue;
            if (const std::string* v = e->attribute(key)) return v;
        }
        return nullptr;
    }

    // A coordinate: in bounding box units a fraction, else user units; a value that cannot be
    // read counts as not set.
    std::optional<double> coordinate(const char* key, Axis axis) const {
        const std::string* text = find(key, true);
        auto length = text ? parseLength(*text) : std::nullopt;
        // The nearest value decides even when it is unreadable: the search does not go on to the
        // next element, and the caller's default applies.
        if (!length) return std::nullopt;
        // With bounding box units 25% is 0.25; in user space on a viewport 400 wide it is 100
        // along X. Lengths with no direction, such as a radius, use the diagonal over the root of
        // two: a 300 by 400 viewport gives about 353.6, so 50% is about 176.8.
        if (length->unit == "%") {
            if (boxUnits) return length->value / 100;
            const double whole = axis == Axis::X ? viewport.x()
                                 : axis == Axis::Y
                                     ? viewport.y()
                                     : std::hypot(viewport.x(), viewport.y()) / std::sqrt(2.0);
            return length->value / 100 * whole;
        }
        if (length->unit.empty()) return length->value;
        // One user unit is one CSS pixel, so absolute units are turned into pixels, not points.
        if (auto perUnit = pixelsPerUnit(length->unit)) return length->value * *perUnit;
        return std::nullopt;
    }

    double coordinate(const char* key, Axis axis, double fallback) const {
        return coordinate(key, axis).value_or(fallback);
    }
};

std::vector<doc::GradientStop> stopsOf(const std::vector<const XmlElement*>& chain,
                                       const StyleSheet& sheet) {
    std::vector<doc::GradientStop> stops;
    for (const XmlElement* gradient : chain) {
        for (auto& child : gradient->children) {
            if (!child.element || !child.element->is("stop")) continue;
            const XmlElement& e = *child.element;
            const ElementStyle style = computeStyle(e, InheritedStyle{}, sheet);
            doc::GradientStop stop;
            // 150% is clamped to 1, and an unreadable or infinite offset leaves the stop's
            // default. With offsets 0.6 and then 0.3 the second stop also ends up at 0.6.
            if (const std::string* text = e.attribute("offset"))
                if (auto length = parseLength(*text); length && std::isfinite(length->value))
                    stop.offset = static_cast<float>(std::clamp(
                        length->unit == "%" ? length->value / 100 : length->value, 0.0, 1.0));
            // Offsets never run backwards: a smaller one takes the largest before it.
            if (!stops.empty()) stop.offset = std::max(stop.offset, stops.back().offset);
            if (auto it = style.declared.find("stop-color"); it != style.declared.end()) {
                if (trim(it->second) == "currentColor" || trim(it->second) == "currentcolor") {
                    stop.color = style.inherited.color;
                } else if (auto c = parseColorValue(it->second)) {
                    stop.color = c->color;
                    stop.opacity = c->alpha;
                }
            }
            // stop-opacity multiplies the alpha the colour brought: a colour at 0.5 with
            // stop-opacity 0.5 ends at 0.25.
            if (auto it = style.declared.find("stop-opacity"); it != style.declared.end())
                if (auto o = parseOpacity(it->second)) stop.opacity *= static_cast<float>(*o);
            stops.push_back(stop);
        }
        // Stops are not merged along the chain: the nearest gradient that has some supplies them
        // all.
        if (!stops.empty()) break;
    }
    return stops;
}

} // namespace

bool isGradient(const XmlElement& element) {
    return element.is("linearGradient") || element.is("radialGradient");
}

std::optional<doc::Gradient> readGradient(const XmlElement& element, const ElementIndex& ids,
                                          const StyleSheet& sheet, const GradientPlace& place) {
    if (!isGradient(element)) return std::nullopt;
    const auto chain = chainOf(element, ids);
    // This Reading's unit flag and viewport are placeholders, as find uses neither; the real one
    // can be built once the units are known.
    const std::string* units = Reading{chain, false, {}}.find("gradientUnits", false);
    // A missing or unknown value counts as bounding box units, the default.
    const bool boxUnits = !units || trim(*units) != "userSpaceOnUse";
    const Reading read{chain, boxUnits, place.viewport};

    doc::Gradient g;
    g.stops = stopsOf(chain, sheet);
    if (const std::string* spread = read.find("spreadMethod", false)) {
        if (trim(*spread) == "reflect") g.spread = doc::Gradient::Spread::Reflect;
        if (trim(*spread) == "repeat") g.spread = doc::Gradient::Spread::Repeat;
    }
    if (element.is("linearGradient")) {
        g.kind = doc::Gradient::Kind::Linear;
        g.x1 = read.coordinate("x1", Axis::X, 0);
        g.y1 = read.coordinate("y1", Axis::Y, 0);
        // The default end is 100% across, which makes the gradient run from left to right.
        g.x2 = read.coordinate("x2", Axis::X, boxUnits ? 1 : place.viewport.x());
        g.y2 = read.coordinate("y2", Axis::Y, 0);
    } else {
        g.kind = doc::Gradient::Kind::Radial;
        const double half = boxUnits ? 0.5 : 0;
        g.cx = read.coordinate("cx", Axis::X, boxUnits ? half : place.viewport.x() / 2);
        g.cy = read.coordinate("cy", Axis::Y, boxUnits ? half : place.viewport.y() / 2);
        // Half of the diagonal length hypot / sqrt(2) is hypot / sqrt(8), so this is the default
        // of 50%.
        g.r = read.coordinate(
            "r", Axis::Diagonal,
            boxUnits ? half : std::hypot(place.viewport.x(), place.viewport.y()) / std::sqrt(8.0));
        // The focus falls back to the centre as read, so it must be read after cx and cy.
        g.fx = read.coordinate("fx", Axis::X, g.cx);
        g.fy = read.coordinate("fy", Axis::Y, g.cy);
        g.fr = std::max(0.0, read.coordinate("fr", Axis::Diagonal, 0));
        // A radius of zero passes; only a negative one makes the gradient unusable.
        if (g.r < 0) return std::nullopt;
    }

    Geom::Affine toUser = Geom::identity();
    if (const std::string* text = read.find("gradientTransform", false))
        if (auto m = parseTransform(*text)) toUser = *m;
    if (boxUnits) {
        if (!place.box || !(place.box->width() > 0) || !(place.box->height() > 0))
            return std::nullopt;
        // The gradient's own transform acts first, inside the unit box, and the box is applied
        // after it. For a box of 200 by 100 at (10, 20) the point (0.5, 0.5) lands on (110, 70),
        // which the ctm then takes to artwork.
        toUser *= Geom::Scale(place.box->width(), place.box->height()) *
                  Geom::Translate(place.box->min());
    }
    const Geom::Affine toArtwork = toUser * place.ctm;
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(toArtwork[i])) return std::nullopt;
    g.toArtwork = toMatrix(toArtwork);
    return g;
}

PatternPlace readPattern(const XmlElement& element, const ElementIndex& ids,
                         const GradientPlace& place) {
    // The early returns below hand this back with content null, which is how the caller learns
    // that nothing shows.
    PatternPlace out;
    if (!element.is("pattern")) return out;
    const auto chain = chainOf(element, ids);
    const Reading any{chain, false, {}};
    auto boxUnits = [&](const char* key, bool byDefault) {
        const std::string* v = any.find(key, false);
        if (!v) return byDefault;
        const std::string_view units = trim(*v);
        // An unknown value falls back to the attribute's default, which is the bounding box for
        // the tile and user space for the content.
        return units == "objectBoundingBox" || (units != "userSpaceOnUse" && byDefault);
    };
    const bool boxTile = boxUnits("patternUnits", true);
    const bool boxContent = boxUnits("patternContentUnits", false);
    const Reading read{chain, boxTile, place.viewport};
    double x = read.coordinate("x", Axis::X, 0), y = read.coordinate("y", Axis::Y, 0);
    double width = read.coordinate("width", Axis::X, 0);
    double height = read.coordinate("height", Axis::Y, 0);
    std::optional<std::vector<double>> viewBox;
    if (const std::string* text = any.find("viewBox", false)) {
        viewBox = parseNumberList(*text);
        if (!viewBox || viewBox->size() != 4)
            viewBox.reset(); // unreadable: as if not set
        else if (!((*viewBox)[2] > 0) || !((*viewBox)[3] > 0))
            return out; // shows nothing
    }
    // The negated tests also catch NaN, and a tile without a width or height attribute ends here
    // because both default to 0.
    if (!(width > 0) || !(height > 0)) return out;
    const Geom::OptRect& box = place.box;
    // A viewBox overrides patternContentUnits, so the box is not needed for content that has one.
    if ((boxTile || (boxContent && !viewBox)) &&
        (!box || !(box->width() > 0) || !(box->height() > 0)))
        return out;
    // The values are fractions so far. With a box 200 wide at x 10, an x of 0.1 and a width of
    // 0.25 become 30 and 50.
    if (boxTile) {
        x = box->left() + x * box->width();
        y = box->top() + y * box->height();
        width *= box->width();
        height *= box->height();
    }
    Geom::Affine patternToArtwork = place.ctm;
    if (const std::string* text = any.find("patternTransform", false))
        if (auto m = parseTransform(*text)) patternToArtwork = *m * place.ctm;
    // Content counts from the tile's corner: the viewBox is fitted to the tile, bounding box
    // content units scale with the box but do not move with it.
    Geom::Affine contentToTile = Geom::identity();
    if (viewBox) {
        const std::string* aspect = any.find("preserveAspectRatio", false);
        contentToTile = viewBoxToViewport(aspect ? *aspect : "", width, height, *viewBox);
    } else if (boxContent) {
        contentToTile = Geom::Scale(box->width(), box->height());
    }
    // Takes the unit square to the tile: (0, 0) goes to (x, y) and (1, 1) to (x + width, y +
    // height).
    const Geom::Affine tile(width, 0, 0, height, x, y);
    const Geom::Affine tileToArtwork = tile * patternToArtwork;
    const Geom::Affine contentToArtwork = contentToTile * Geom::Translate(x, y) * patternToArtwork;
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(tileToArtwork[i]) || !std::isfinite(contentToArtwork[i])) return out;
    // writePattern inverts this matrix, and a tile flattened by its transform covers no area.
    if (tileToArtwork.isSingular()) return out;
    // The nearest pattern with a child element supplies the content; text alone, such as line
    // breaks, does not count. When none has a child, content stays null although the matrices are
    // filled in.
    for (const XmlElement* e : chain) {
        const bool holds =
            std::any_of(e->children.begin(), e->children.end(),
                        [](const XmlNode& child) { return child.element != nullptr; });
        if (!holds) continue;
        out.content = e;
        break;
    }
    out.tileToArtwork = tileToArtwork;
    out.contentToArtwork = contentToArtwork;
    return out;
}

void writeGradient(QXmlStreamWriter& writer, const std::string& id, const doc::Gradient& g,
                   const Geom::Affine& userToArt) {
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    auto attribute = [&](const char* name, double value) {
        writer.writeAttribute(name, text(formatNumber(value)));
    };
    const bool linear = g.kind == doc::Gradient::Kind::Linear;
    writer.writeStartElement(ns::kSvg, linear ? "linearGradient" : "radialGradient");
    writer.writeAttribute("id", text(id));
    writer.writeAttribute("gradientUnits", "userSpaceOnUse");
    // Indexed by the value of Gradient::Spread, so the names must keep that enum's order.
    static constexpr const char* kSpreads[] = {"pad", "reflect", "repeat"};
    writer.writeAttribute("spreadMethod", kSpreads[static_cast<int>(g.spread)]);
    if (linear) {
        attribute("x1", g.x1);
        attribute("y1", g.y1);
        attribute("x2", g.x2);
        attribute("y2", g.y2);
    } else {
        attribute("cx", g.cx);
        attribute("cy", g.cy);
        attribute("r", g.r);
        attribute("fx", g.fx);
        attribute("fy", g.fy);
        // Zero is the default for fr, so it is left out.
        if (g.fr > 0) attribute("fr", g.fr);
    }
    // Gradient space goes to artwork and from there back to user space, so userToArt must be
    // invertible.
    const Geom::Affine m = toAffine(g.toArtwork) * userToArt.inverse();
    writer.writeAttribute("gradientTransform", text(matrixText(m)));
    for (const doc::GradientStop& stop : g.stops) {
        writer.writeEmptyElement(ns::kSvg, "stop");
        attribute("offset", stop.offset);
        writer.writeAttribute("stop-color", text(hexColorText(stop.color)));
        if (stop.opacity != 1) attribute("stop-opacity", stop.opacity);
    }
    writer.writeEndElement();
}

bool writePattern(QXmlStreamWriter& writer, const std::string& id, const doc::Pattern& p,
                  const Geom::Affine& userToArt) {
    // The id is needed because the new element gets its content through an href to it.
    if (!p.art.content || p.id.empty() || userToArt.isSingular()) return false;
    const Geom::Affine tile = toAffine(p.tileToArtwork);
    if (tile.isSingular()) return false;
    // Content reaches the tile by a scale and a move, whatever placed the tile: that is a
    // viewBox, which says it however the original said it. The tile keeps its size in user
    // units, the transform only its turn and slant, so renderers paint it at its resolution.
    const Geom::Affine contentToTile = toAffine(p.art.toArtwork) * tile.inverse();
    // A viewBox can express positive scales and a move but no mirroring, turn or slant, so other
    // mappings are refused, with a margin for rounding. The viewBox below solves the mapping for
    // the tile's edges: with sx 0.05 and a move of -0.5, its left edge is 10 and its width 20.
    const double sx = contentToTile[0], sy = contentToTile[3];
    const double skew = std::abs(contentToTile[1]) + std::abs(contentToTile[2]);
    if (!(sx > 0) || !(sy > 0) || skew > 1e-9 * (sx + sy)) return false;
    const Geom::Affine tileToUser = tile * userToArt.inverse();
    const double width = std::hypot(tileToUser[0], tileToUser[1]);
    const double height = std::hypot(tileToUser[2], tileToUser[3]);
    if (!(width > 0) || !(height > 0)) return false;
    // Dividing by the side lengths leaves both axes one unit long. The tile's corner stays in the
    // matrix's move, which is why x and y are written as 0.
    const Geom::Affine turn = Geom::Scale(1 / width, 1 / height) * tileToUser;
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    auto numbers = [](const double* values, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            if (i) out += ' ';
            out += formatNumber(values[i]);
        }
        return out;
    };
    // (+ 0: no "-0" in the file)
    const double viewBox[] = {-contentToTile[4] / sx + 0, -contentToTile[5] / sy + 0, 1 / sx,
                              1 / sy};
    // These checks come before the first write, so returning false leaves the writer untouched.
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(turn[i])) return false;
    for (double v : viewBox)
        if (!std::isfinite(v)) return false;
    writer.writeEmptyElement(ns::kSvg, "pattern");
    writer.writeAttribute("id", text(id));
    writer.writeAttribute("href", text("#" + p.id));
    writer.writeAttribute("patternUnits", "userSpaceOnUse");
    // Written even though 0 is the default: left out, the values would be taken from the pattern
    // named by href.
    writer.writeAttribute("x", "0");
    writer.writeAttribute("y", "0");
    writer.writeAttribute("width", text(formatNumber(width)));
    writer.writeAttribute("height", text(formatNumber(height)));
    writer.writeAttribute("viewBox", text(numbers(viewBox, 4)));
    // The two scales may differ, so the viewBox must stretch each way on its own to fill the tile.
    writer.writeAttribute("preserveAspectRatio", "none");
    writer.writeAttribute("patternTransform", text(matrixText(turn)));
    return true;
}

// A plain mean over the stops that ignores offsets and opacity: red and blue give (0.5, 0, 0.5)
// wherever they stand. A gray value counts darkness, so it is turned round before it is added.
doc::Color meanColor(const doc::Gradient& gradient) {
    float sum[3] = {0, 0, 0};
    for (const doc::GradientStop& stop : gradient.stops) {
        const doc::Color& c = stop.color;
        const bool gray = c.kind == doc::Color::Kind::Gray;
        sum[0] += gray ? 1 - c.gray : c.red;
        sum[1] += gray ? 1 - c.gray : c.green;
        sum[2] += gray ? 1 - c.gray : c.blue;
    }
    // At least 1, so a gradient without stops gives black instead of a division by zero.
    const auto n = static_cast<float>(std::max<std::size_t>(gradient.stops.size(), 1));
    return doc::Color::fromRgb(sum[0] / n, sum[1] / n, sum[2] / n);
}

} // namespace gw::svg
