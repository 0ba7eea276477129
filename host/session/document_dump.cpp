/*
 * Turns a document into one JSON object by reading its artboards, layers, styles and views and,
 * below each layer, the tree of art. The art is walked by two functions that call each other, one
 * for a single object and one for a container's children, so the JSON nests as the drawing does.
 * Small helpers write points, rectangles, colours and styles the same way wherever they occur.
 * Nothing is changed or remembered between calls. Many optional facts are written only when they
 * hold, so a missing key means unset rather than unknown.
 */
#include "host/session/document_dump.h"

#include <QJsonArray>

#include <cmath>

namespace gw::session {

namespace {

// Four decimals keep single-precision noise out of the log.
double rounded(double value) {
    // Scales, rounds to a whole number and scales back. A float set to 12.3 reads as 12.30000019
    // in double; times 10000 it rounds to 123000, which gives 12.3 again. A value of 0.00004
    // becomes 0.
    return std::round(value * 1e4) / 1e4;
}

QJsonArray pointJson(doc::ArtPoint p) {
    return {rounded(p.x), rounded(p.y)};
}

// Four edges and not a size, in the order left, top, right, bottom.
QJsonArray rectJson(const doc::ArtRect& r) {
    return {rounded(r.left), rounded(r.top), rounded(r.right), rounded(r.bottom)};
}

// Without paint the result is null and the stored colour is not shown, so the key stays in the
// record. Any kind other than Gray is written as rgb.
QJsonValue colorJson(bool painted, const doc::Color& color) {
    if (!painted) return QJsonValue::Null;
    if (color.kind == doc::Color::Kind::Gray) return QJsonObject{{"gray", rounded(color.gray)}};
    return QJsonObject{
        {"rgb", QJsonArray{rounded(color.red), rounded(color.green), rounded(color.blue)}}};
}

QJsonObject styleJson(const doc::PathStyle& style) {
    // Indexed by the enum's numeric value, so the names must stand in the enum's order, and a new
    // cap or join needs its name here or the lookup runs past the end.
    static const char* const kCaps[] = {"butt", "round", "square"};
    static const char* const kJoins[] = {"miter", "round", "bevel"};
    QJsonObject out{{"fill", colorJson(style.fill, style.fillColor)},
                    {"stroke", colorJson(style.stroke, style.strokeColor)}};
    // Width, cap, join, miter limit and dashes appear only for a stroked path, so leftover values
    // on an unstroked one do not show up as differences between dumps.
    if (style.stroke) {
        out.insert("width", rounded(style.strokeWidth));
        out.insert("cap", kCaps[static_cast<int>(style.cap)]);
        out.insert("join", kJoins[static_cast<int>(style.join)]);
        out.insert("miterLimit", rounded(style.miterLimit));
        // The offset is written only along with a dash pattern; a solid line shows neither key.
        if (!style.dash.empty()) {
            QJsonArray dash;
            for (float d : style.dash)
                dash.append(rounded(d));
            out.insert("dash", dash);
            out.insert("dashOffset", rounded(style.dashOffset));
        }
    }
    // Overprint counts only where there is paint to overprint, while the flags below are written
    // whether or not the path is filled.
    if (style.fill && style.fillOverprint) out.insert("fillOverprint", true);
    if (style.stroke && style.strokeOverprint) out.insert("strokeOverprint", true);
    if (style.evenOdd) out.insert("evenOdd", true);
    if (style.clip) out.insert("clip", true);
    if (style.lockClip) out.insert("lockClip", true);
    return out;
}

const char* textKindName(doc::TextKind kind) {
    switch (kind) {
    case doc::TextKind::Point:
        return "point";
    case doc::TextKind::Area:
        return "area";
    case doc::TextKind::OnPath:
        return "on-path";
    }
    // Reached only by a value outside the listed kinds. With no default in the switch, a compiler
    // can warn when a new kind is not handled.
    return "unknown";
}

// Only for text with a font of its own: the host's sans font is the one every dump assumes.
QJsonObject fontJson(const doc::TextFont& font) {
    QJsonArray families;
    for (const std::string& family : font.families)
        families.append(QString::fromStdString(family));
    // In the order of the font style enum, whose value is the index.
    static constexpr const char* kStyles[] = {"normal", "italic", "oblique"};
    return {{"families", families},
            {"weight", font.weight},
            {"style", kStyles[static_cast<int>(font.style)]},
            {"stretch", font.stretch}};
}

// Declared ahead because childrenJson and artJson call each other.
QJsonObject artJson(const doc::Document& document, const doc::Art& art);

QJsonArray childrenJson(const doc::Document& document, const doc::Art& container) {
    QJsonArray children;
    // Keeps the container's own order and recurses to the full depth of nesting.
    for (auto& child : container.children())
        children.append(artJson(document, *child));
    return children;
}

QJsonObject artJson(const doc::Document& document, const doc::Art& art) {
    QJsonObject out{{"type", doc::artTypeName(art.type())}};
    if (!art.svgId().empty()) out.insert("id", QString::fromStdString(art.svgId()));
    if (!art.name().empty()) out.insert("name", QString::fromStdString(art.name()));
    if (art.has(doc::attr::Selected)) out.insert("selected", true);
    if (art.has(doc::attr::Locked)) out.insert("locked", true);
    if (art.has(doc::attr::Hidden)) out.insert("hidden", true);
    // Art without bounds gets no key, which keeps it apart from art whose bounds are an empty
    // rectangle.
    if (auto bounds = document.bounds(&art)) out.insert("bounds", rectJson(*bounds));

    // Adds what is particular to the type. A type not listed here keeps just the common keys
    // above.
    switch (art.type()) {
    case doc::ArtType::Path: {
        QJsonArray anchors;
        for (std::size_t i = 0; i < art.anchors().size(); ++i) {
            const doc::Anchor& a = art.anchors()[i];
            QJsonObject anchor{{"point", pointJson(a.point)},
                               {"in", pointJson(a.in)},
                               {"out", pointJson(a.out)},
                               {"corner", a.corner}};
            // The selection states run parallel to the anchors, one for each at the same index, so
            // both lists must be equally long. The state is written as the enum's number, and an
            // unselected anchor has no key.
            if (const auto state = art.anchorSelection()[i]; state != doc::AnchorSelection::None)
                anchor.insert("selection", static_cast<int>(state));
            anchors.append(anchor);
        }
        out.insert("closed", art.closed());
        out.insert("anchors", anchors);
        out.insert("style", styleJson(art.style()));
        break;
    }
    // The compound path's own style is written beside its children, and each child is dumped with
    // the style it holds itself.
    case doc::ArtType::CompoundPath:
        out.insert("style", styleJson(art.style()));
        out.insert("children", childrenJson(document, art));
        break;
    case doc::ArtType::Group:
        out.insert("children", childrenJson(document, art));
        break;
    case doc::ArtType::PluginArt:
        // Plug-in art shows only its result group; without one, the common keys are all there is.
        if (const doc::Art* result = art.resultGroup())
            out.insert("result", artJson(document, *result));
        break;
    case doc::ArtType::TextFrame: {
        const doc::TextData& text = art.text();
        out.insert("kind", textKindName(text.kind));
        out.insert("contents", QString::fromStdString(text.contents));
        if (!text.charStyle.empty())
            out.insert("charStyle", QString::fromStdString(text.charStyle));
        // Size and leading are asked of the document instead of being read from the text data, so
        // the dump shows the values the document works out for this frame.
        out.insert("fontSize", rounded(document.fontSize(&art)));
        // A font equal to a default-constructed one counts as none of its own.
        if (!(text.font == doc::TextFont{})) out.insert("font", fontJson(text.font));
        out.insert("leading", rounded(document.leading(&art)));
        // Six numbers, a b c d then the translation; an identity matrix reads 1, 0, 0, 1, 0, 0.
        const doc::Matrix& m = text.matrix;
        out.insert("matrix", QJsonArray{rounded(m.a), rounded(m.b), rounded(m.c), rounded(m.d),
                                        rounded(m.tx), rounded(m.ty)});
        out.insert("style", styleJson(art.style()));
        // The frame's path is a complete art record of its own, with its anchors and style.
        if (const doc::Art* path = art.framePath()) out.insert("path", artJson(document, *path));
        break;
    }
    }
    return out;
}

// The same words the units command lists in its usage, so a dumped value can be put back into a
// script.
const char* unitsName(doc::RulerUnits units) {
    switch (units) {
    case doc::RulerUnits::Inches:
        return "inches";
    case doc::RulerUnits::Centimeters:
        return "centimeters";
    case doc::RulerUnits::Points:
        return "points";
    case doc::RulerUnits::Picas:
        return "picas";
    case doc::RulerUnits::Millimeters:
        return "millimeters";
    case doc::RulerUnits::Pixels:
        return "pixels";
    }
    return "unknown";
}

} // namespace

QJsonObject dumpDocument(const doc::Document& document) {
    QJsonArray artboards;
    for (auto& artboard : document.artboards())
        artboards.append(QJsonObject{{"name", QString::fromStdString(artboard.name)},
                                     {"bounds", rectJson(artboard.bounds)},
                                     {"rulerOrigin", pointJson(artboard.rulerOrigin)}});
    QJsonArray layers;
    for (auto& layer : document.layers()) {
        // The layer's group must exist. It gets no record itself; its children are listed directly
        // under "art".
        QJsonObject entry{{"title", QString::fromStdString(layer->title())},
                          {"visible", layer->visible()},
                          {"editable", layer->editable()},
                          {"art", childrenJson(document, *layer->group())}};
        // Compared by address, not by title, so two layers with the same title are not confused.
        if (layer.get() == document.currentLayer()) entry.insert("current", true);
        layers.append(entry);
    }
    QJsonArray graphicStyles;
    for (auto& style : document.resources().graphicStyles)
        graphicStyles.append(QJsonObject{{"name", QString::fromStdString(style.name)},
                                         {"style", styleJson(style.style)},
                                         {"resolution", rounded(style.resolution)}});
    QJsonArray charStyles;
    for (auto& style : document.resources().charStyles) {
        QJsonObject entry{{"name", QString::fromStdString(style.name)}};
        // A character style may leave size or leading open; only what it sets is written.
        if (style.features.fontSize) entry.insert("fontSize", rounded(*style.features.fontSize));
        if (style.features.leading) entry.insert("leading", rounded(*style.features.leading));
        charStyles.append(entry);
    }
    // In the document's order, so the first entry is the view that the view and snapshot commands
    // use.
    QJsonArray views;
    for (auto& view : document.views())
        views.append(QJsonObject{{"size", QJsonArray{view->width(), view->height()}},
                                 {"zoom", rounded(view->zoom())},
                                 {"origin", pointJson(view->origin())},
                                 {"gridShown", view->grid.shown},
                                 {"gridSnap", view->grid.snap}});
    return {{"file", QString::fromStdString(document.filePath)},
            {"units", unitsName(document.rulerUnits())},
            {"rect", rectJson(document.documentRect())},
            {"artboards", artboards},
            {"activeArtboard", document.activeArtboard()},
            {"graphicStyles", graphicStyles},
            {"charStyles", charStyles},
            {"layers", layers},
            {"views", views}};
}

} // namespace gw::session
