#include "host/svg/svg_source.h"

#include <algorithm>
#include <cmath>

namespace gw::svg {

namespace {

// Selection belongs to the session, not to the drawing: it never makes art "changed".
doc::ArtContent comparable(const doc::ArtContent& content) {
    doc::ArtContent out = content;
    out.attributes &= ~doc::attr::Selected;
    out.path.selection.clear();
    return out;
}

void collect(const doc::Art& art, std::vector<doc::ArtContent>& out) {
    out.push_back(comparable(art.content()));
    for (auto& child : art.children())
        collect(*child, out);
    if (const doc::Art* result = art.resultGroup()) collect(*result, out);
    if (const doc::Art* path = art.framePath()) collect(*path, out);
}

// Where the art lies, taken out so the rest can be compared whole.
std::vector<doc::ArtPoint> takePlace(doc::ArtContent& content) {
    std::vector<doc::ArtPoint> points;
    for (doc::Anchor& a : content.path.anchors)
        for (doc::ArtPoint* p : {&a.point, &a.in, &a.out}) {
            points.push_back(*p);
            *p = {};
        }
    // Only text has contents or a placement of its own.
    doc::Matrix& m = content.text.matrix;
    if (!content.text.contents.empty() || !m.isIdentity()) {
        points.push_back({static_cast<float>(m.tx), static_cast<float>(m.ty)});
        m.tx = m.ty = 0;
    }
    return points;
}

bool sameAppearance(const doc::ArtContent& a, const doc::ArtContent& b) {
    static const doc::Appearance plain;
    return (a.appearance ? *a.appearance : plain) == (b.appearance ? *b.appearance : plain);
}

} // namespace

std::optional<Geom::Point> movedBy(const std::vector<doc::ArtContent>& was,
                                   const std::vector<doc::ArtContent>& now) {
    if (was.size() != now.size() || was.empty()) return std::nullopt;
    std::optional<Geom::Point> delta;
    for (std::size_t i = 0; i < was.size(); ++i) {
        doc::ArtContent before = was[i], after = now[i];
        if (i == 0) { // the element's own states are written in place
            after.name = before.name;
            after.svgId = before.svgId;
            constexpr uint32_t kOwn = doc::attr::Hidden | doc::attr::Locked;
            after.attributes = (after.attributes & ~kOwn) | (before.attributes & kOwn);
        }
        if (!sameAppearance(before, after)) return std::nullopt;
        after.appearance = before.appearance;
        const auto from = takePlace(before), to = takePlace(after);
        if (!(before == after) || from.size() != to.size()) return std::nullopt;
        for (std::size_t k = 0; k < from.size(); ++k) {
            const Geom::Point a(from[k].x, from[k].y), b(to[k].x, to[k].y);
            if (!delta) delta = b - a;
            // Single-precision points move by the same amount to a few of their last digits.
            const double tolerance =
                1e-6 * std::max({1.0, std::abs(a[Geom::X]), std::abs(a[Geom::Y]),
                                 std::abs(b[Geom::X]), std::abs(b[Geom::Y])});
            if (!Geom::are_near(b - a, *delta, tolerance)) return std::nullopt;
        }
    }
    return delta;
}

std::vector<doc::ArtContent> linkedContents(const doc::Art& art, bool container) {
    std::vector<doc::ArtContent> out;
    if (!container) {
        collect(art, out);
        return out;
    }
    out.push_back(comparable(art.content()));
    if (const doc::Art* result = art.resultGroup()) out.push_back(comparable(result->content()));
    return out;
}

bool isMarkedLayer(const XmlElement& e) {
    const std::string* mode = e.attribute("inkscape:groupmode");
    return e.is("g") && mode && *mode == "layer";
}

bool marksLayers(const XmlElement& root) {
    // Our own wrapping of loose art marks no layer: the file reads as it did before.
    for (auto& child : root.children)
        if (child.element && isMarkedLayer(*child.element) &&
            !child.element->attribute("gw:loose-layer"))
            return true;
    return false;
}

const XmlElement* ownSettings(const XmlElement& root) {
    for (auto& child : root.children)
        if (child.element && child.element->is("metadata"))
            for (auto& inner : child.element->children)
                if (inner.element && inner.element->prefix == "gw" &&
                    inner.element->name == "document")
                    return inner.element.get();
    return nullptr;
}

} // namespace gw::svg
