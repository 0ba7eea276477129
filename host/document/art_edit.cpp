/*
 * Edits the content of single nodes and transforms whole subtrees. The setters first refuse art
 * that is not in this document or has the wrong type, most of them skip a call that would change
 * nothing, and then a lambda given to E::modify rewrites the content. Changes of selection alone
 * go through E::content and E::notify instead. transform walks the subtree twice, transformable
 * testing and transformNode writing, so a refusal comes before the first change.
 */
#include "host/document/document_internal.h"

#include <algorithm>
#include <cmath>

namespace gw::doc {

using E = DocumentEdit;

void Document::setName(Art* art, std::string_view name) {
    // The order matters: the name is read only once contains has accepted the art.
    if (contains(art) && art->name() != name)
        E::modify(*this, art, [&](ArtContent& c) { c.name.edit() = name; });
}

void Document::setSvgId(Art* art, std::string_view id) {
    if (contains(art) && art->svgId() != id)
        E::modify(*this, art, [&](ArtContent& c) { c.svgId = id; });
}

void Document::setAttributes(Art* art, uint32_t mask, uint32_t value) {
    if (!contains(art)) return;
    // Bits outside mask are kept: attributes 5 (selected, hidden) with mask 3 and value 2 give 4 |
    // 2 = 6, and changed is 3.
    const uint32_t next = (art->attributes() & ~mask) | (value & mask);
    const uint32_t changed = next ^ art->attributes();
    if (!changed) return;
    // Equality, not a bit test: a call that changes selection together with locking or hiding must
    // still go through E::modify.
    if (changed == attr::Selected) {
        // Selection is session state: a host does not undo a click.
        E::content(art).attributes = next;
        ++matchVersion_;
        E::notify(*this, ChangeKind::Modified, art);
        return;
    }
    E::modify(*this, art, [&](ArtContent& c) { c.attributes = next; });
}

namespace {

std::shared_ptr<const Appearance> shared(const Appearance& appearance) {
    // Plain is stored as null, which Art::appearance() reads back as the default value.
    return appearance.plain() ? nullptr : std::make_shared<const Appearance>(appearance);
}

} // namespace

void Document::setStyle(Art* art, const PathStyle& style) {
    if (!contains(art) || art->style() == style) return;
    Appearance appearance = art->appearance();
    const PathStyle& was = art->style();
    // A gradient or pattern hides the style's colour, so a newly set fill would not show while one
    // remained. A change of stroke width alone leaves all four in place.
    if (style.fill != was.fill || style.fillColor != was.fillColor) {
        appearance.fillGradient.reset();
        appearance.fillPattern.reset();
    }
    if (style.stroke != was.stroke || style.strokeColor != was.strokeColor) {
        appearance.strokeGradient.reset();
        appearance.strokePattern.reset();
    }
    E::modify(*this, art, [&](ArtContent& c) {
        c.style = style;
        // The art still has its old appearance here; when nothing was reset, the shared pointer is
        // kept and no new object is allocated.
        if (appearance != art->appearance()) c.appearance = shared(appearance);
    });
}

void Document::setAppearance(Art* art, const Appearance& appearance) {
    if (contains(art) && art->appearance() != appearance)
        E::modify(*this, art, [&](ArtContent& c) { c.appearance = shared(appearance); });
}

namespace {

bool isPath(const Document& d, const Art* art) {
    return d.contains(art) && art->type() == ArtType::Path;
}

void fitSelection(PathData& path) {
    // States stay with their index, new anchors get None and those past the end are dropped. A
    // change of anchor count must end here, as selection is indexed by anchor position.
    path.selection.resize(path.anchors.size(), AnchorSelection::None);
}

} // namespace

void Document::setPath(Art* path, std::vector<Anchor> anchors, bool closed) {
    if (!isPath(*this, path)) return;
    E::modify(*this, path, [&](ArtContent& c) {
        c.path.anchors = std::move(anchors);
        c.path.closed = closed;
        fitSelection(c.path);
    });
}

void Document::setAnchorCount(Art* path, std::size_t count) {
    if (!isPath(*this, path) || path->anchors().size() == count) return;
    E::modify(*this, path, [&](ArtContent& c) {
        // back() is undefined on an empty vector, so an empty path grows from a default Anchor.
        // Otherwise 3 anchors grown to 5 gain two copies of the third, handles included.
        const Anchor last = c.path.anchors.empty() ? Anchor{} : c.path.anchors.back();
        c.path.anchors.resize(count, last);
        fitSelection(c.path);
    });
}

bool Document::setAnchors(Art* path, std::size_t first, std::span<const Anchor> anchors) {
    // Testing first before subtracting keeps the unsigned difference from wrapping. With 10
    // anchors and first = 8, at most two fit; the path is never lengthened, so selection needs no
    // fitting.
    if (!isPath(*this, path) || first > path->anchors().size() ||
        anchors.size() > path->anchors().size() - first)
        return false;
    E::modify(*this, path, [&](ArtContent& c) {
        std::copy(anchors.begin(), anchors.end(), c.path.anchors.begin() + first);
    });
    return true;
}

void Document::setClosed(Art* path, bool closed) {
    if (isPath(*this, path) && path->closed() != closed)
        E::modify(*this, path, [&](ArtContent& c) { c.path.closed = closed; });
}

void Document::setAnchorSelection(Art* path, std::size_t index, AnchorSelection state) {
    if (!isPath(*this, path) || index >= path->anchors().size()) return;
    E::content(path).path.selection[index] = state;
    E::notify(*this, ChangeKind::Modified, path);
}

namespace {

bool mapsWithin(const Matrix& m, ArtPoint p) {
    return representable(m.a * p.x + m.c * p.y + m.tx) &&
           representable(m.b * p.x + m.d * p.y + m.ty);
}

// Whether every point, point text placement and stroke of the subtree stays representable.
bool transformable(const Art* art, const Matrix& m, double strokeScale) {
    if (!representable(art->style().strokeWidth * strokeScale)) return false;
    if (art->content().appearance)
        for (const auto* gradient :
             {&art->appearance().fillGradient, &art->appearance().strokeGradient})
            if (*gradient && !(*gradient)->toArtwork.then(m).representable()) return false;
    if (art->content().appearance)
        for (const auto* pattern :
             {&art->appearance().fillPattern, &art->appearance().strokePattern})
            if (*pattern && (!(*pattern)->tileToArtwork.then(m).representable() ||
                             !(*pattern)->art.toArtwork.then(m).representable()))
                return false;
    switch (art->type()) {
    case ArtType::Path:
        for (const Anchor& a : art->anchors())
            if (!mapsWithin(m, a.point) || !mapsWithin(m, a.in) || !mapsWithin(m, a.out))
                return false;
        break;
    case ArtType::TextFrame:
        if (art->text().kind == TextKind::Point && !art->text().matrix.then(m).representable())
            return false;
        break;
    default:
        break;
    }
    for (auto& child : art->children())
        if (!transformable(child.get(), m, strokeScale)) return false;
    // An owned group or frame path lies outside children, so the loop above does not reach it.
    // Area and path text is tested through its frame here.
    if (const Art* owned = art->resultGroup() ? art->resultGroup() : art->framePath())
        return transformable(owned, m, strokeScale);
    return true;
}

void transformNode(Document& d, Art* art, const Matrix& m, double strokeScale) {
    const bool scalesStroke = strokeScale != 1;
    if (art->content().appearance) {
        // A copy, because the stored appearance is const and may be shared with undo records.
        Appearance moved = art->appearance();
        transformAppearance(moved, m);
        d.setAppearance(art, moved);
    }
    switch (art->type()) {
    case ArtType::Path:
        E::modify(d, art, [&](ArtContent& c) {
            // Handles go through the same matrix as their point, so a retracted handle stays equal
            // to its anchor.
            for (Anchor& a : c.path.anchors) {
                a.point = m.apply(a.point);
                a.in = m.apply(a.in);
                a.out = m.apply(a.out);
            }
            if (scalesStroke)
                c.style.strokeWidth = static_cast<float>(c.style.strokeWidth * strokeScale);
        });
        break;
    case ArtType::TextFrame:
        // Area text and path text flow in their path; only point text carries its own placement.
        if (art->text().kind == TextKind::Point)
            E::modify(d, art, [&](ArtContent& c) {
                Matrix& placement = c.text.edit().matrix;
                placement = placement.then(m);
            });
        break;
    default:
        // Groups, compound paths and plug-in art have no points of their own, only a stroke width
        // to scale.
        if (scalesStroke)
            E::modify(d, art, [&](ArtContent& c) {
                c.style.strokeWidth = static_cast<float>(c.style.strokeWidth * strokeScale);
            });
        break;
    }
    for (auto& child : art->children())
        transformNode(d, child.get(), m, strokeScale);
    if (Art* owned = art->resultGroup() ? art->resultGroup() : art->framePath())
        transformNode(d, owned, m, strokeScale);
}

} // namespace

bool Document::transform(Art* art, const Matrix& m, double strokeScale) {
    // The sign is dropped so that a width of 3 with a factor of -2 becomes 6, not -6.
    strokeScale = std::abs(strokeScale);
    // The whole subtree is tested first, since transformNode has no way back from halfway. False
    // means nothing was changed.
    if (!contains(art) || !m.representable() || !representable(strokeScale) ||
        !transformable(art, m, strokeScale))
        return false;
    transformNode(*this, art, m, strokeScale);
    return true;
}

void Document::setTextContents(Art* frame, std::string_view utf8) {
    if (contains(frame) && frame->type() == ArtType::TextFrame && frame->text().contents != utf8)
        E::modify(*this, frame, [&](ArtContent& c) { c.text.edit().contents = utf8; });
}

void Document::setTextData(Art* frame, const TextData& text) {
    if (contains(frame) && frame->type() == ArtType::TextFrame && frame->text() != text)
        E::modify(*this, frame, [&](ArtContent& c) {
            TextData& own = c.text.edit();
            // Read before the assignment overwrites it: Area data given to a Point frame brings
            // its contents, font and matrix, but the frame stays Point.
            const TextKind kind = own.kind; // the frame path exists or not by kind
            own = text;
            own.kind = kind;
        });
}

void Document::setPluginSource(Art* pluginArt, std::string_view pluginSource) {
    if (contains(pluginArt) && pluginArt->type() == ArtType::PluginArt &&
        pluginArt->pluginSource() != pluginSource)
        E::modify(*this, pluginArt, [&](ArtContent& c) { c.pluginSource.edit() = pluginSource; });
}

} // namespace gw::doc
