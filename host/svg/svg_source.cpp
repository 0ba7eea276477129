#include "host/svg/svg_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gw::svg {

namespace {

// Selection belongs to the session, not to the drawing: it never makes art "changed".
doc::ArtContent comparable(const doc::ArtContent& content) {
    doc::ArtContent out = content;
    out.attributes &= ~doc::attr::Selected;
    out.path.selection.clear();
    return out;
}

// The order is fixed because snapshots are compared by position, and the art's own content must
// come first.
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
    if (!content.text->contents.empty() || !content.text->matrix.isIdentity()) {
        doc::Matrix& m = content.text.edit().matrix;
        points.push_back({static_cast<float>(m.tx), static_cast<float>(m.ty)});
        m.tx = m.ty = 0;
    }
    return points;
}

double shortestIn(double low, double high) {
    if (low <= 0 && high >= 0) return 0;
    for (int decimals = 0; decimals <= 17; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double value = std::round((low + high) / 2 * scale) / scale;
        if (value >= low && value <= high) return value;
    }
    return (low + high) / 2;
}

// The places in artwork coordinates that gradients, patterns, clips, masks and pictures hold.
std::vector<doc::Matrix*> placements(doc::Appearance& a) {
    std::vector<doc::Matrix*> out;
    for (auto* gradient : {&a.fillGradient, &a.strokeGradient})
        if (*gradient) out.push_back(&(*gradient)->toArtwork);
    for (auto* pattern : {&a.fillPattern, &a.strokePattern})
        if (*pattern) {
            out.push_back(&(*pattern)->art.toArtwork);
            out.push_back(&(*pattern)->tileToArtwork);
        }
    if (a.clip) out.push_back(&a.clip->toArtwork);
    if (a.mask) {
        out.push_back(&a.mask->art.toArtwork);
        out.push_back(&a.mask->regionToArtwork);
    }
    if (a.picture) {
        out.push_back(&a.picture->toArtwork);
        out.push_back(&a.picture->viewportToArtwork);
        out.push_back(&a.picture->drawing.toArtwork);
    }
    return out;
}

// Where the appearance lies, taken out like the art's own places; markers keep no translation.
bool takeAppearancePlace(doc::ArtContent& content, doc::Appearance& own,
                         std::vector<doc::ArtPoint>& points) {
    static const doc::Appearance plain;
    own = content.appearance ? *content.appearance : plain;
    content.appearance = nullptr;
    for (doc::Matrix* m : placements(own)) {
        if (!doc::representable(m->tx) || !doc::representable(m->ty)) return false;
        points.push_back({static_cast<float>(m->tx), static_cast<float>(m->ty)});
        m->tx = m->ty = 0;
    }
    return true;
}

} // namespace

std::optional<Geom::Point> movedBy(const std::vector<doc::ArtContent>& was,
                                   const std::vector<doc::ArtContent>& now) {
    if (was.size() != now.size() || was.empty()) return std::nullopt;
    // Each single-precision point says the move to about its last digit: the move lies in all
    // of their ranges, and the shortest decimal there is what the person moved by.
    double low[2] = {-INFINITY, -INFINITY}, high[2] = {INFINITY, INFINITY};
    for (std::size_t i = 0; i < was.size(); ++i) {
        doc::ArtContent before = was[i], after = now[i];
        if (i == 0) { // the element's own states are written in place
            after.name = before.name;
            after.svgId = before.svgId;
            constexpr uint32_t kOwn = doc::attr::Hidden | doc::attr::Locked;
            after.attributes = (after.attributes & ~kOwn) | (before.attributes & kOwn);
        }
        auto from = takePlace(before), to = takePlace(after);
        doc::Appearance paintBefore, paintAfter;
        if (!takeAppearancePlace(before, paintBefore, from) ||
            !takeAppearancePlace(after, paintAfter, to))
            return std::nullopt;
        if (!(before == after) || !(paintBefore == paintAfter) || from.size() != to.size())
            return std::nullopt;
        for (std::size_t k = 0; k < from.size(); ++k)
            for (int axis = 0; axis < 2; ++axis) {
                const double a = axis ? from[k].y : from[k].x, b = axis ? to[k].y : to[k].x;
                const double slack =
                    std::numeric_limits<float>::epsilon() * std::max(std::abs(a), std::abs(b)) +
                    std::numeric_limits<float>::denorm_min();
                low[axis] = std::max(low[axis], b - a - slack);
                high[axis] = std::min(high[axis], b - a + slack);
                if (low[axis] > high[axis]) return std::nullopt;
            }
    }
    if (!std::isfinite(low[0]) || !std::isfinite(low[1])) return Geom::Point(0, 0);
    return Geom::Point(shortestIn(low[0], high[0]), shortestIn(low[1], high[1]));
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

const std::vector<doc::ArtContent>* SvgSource::asRead(uint64_t key) const {
    auto it = asRead_.find(key);
    return it == asRead_.end() ? nullptr : &it->second;
}

void SvgSource::keepAsRead(const doc::Art& art, const SourceLink& link) const {
    if (!asRead_.contains(art.key()))
        asRead_.emplace(art.key(), linkedContents(art, link.container));
}

void SvgSource::beforeContentChange(const doc::Art& art) const {
    // The art's own link, its plug-in art's when it is a result group, and every link that
    // holds it whole.
    for (const doc::Art* at = &art; at; at = at->parent()) {
        auto it = links.find(at->key());
        if (it == links.end()) continue;
        if (at == &art || !it->second.container || at->resultGroup() == &art)
            keepAsRead(*at, it->second);
    }
}

void SvgSource::beforeChildrenChange(const doc::Art& parent) const {
    for (const doc::Art* at = &parent; at; at = at->parent()) {
        auto it = links.find(at->key());
        if (it != links.end() && !it->second.container) keepAsRead(*at, it->second);
    }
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
