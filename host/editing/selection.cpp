/*
 * Reads and changes which art and anchors are selected, and runs the commands that act on the
 * selection. The state lives in the art: a Selected attribute on each node and a mark on each
 * anchor, which selectWhole, deselectWhole and selectAnchor write together. Commands gather a list
 * with forEachObject or selectedObjects first and change the art afterwards. forEachObject filters
 * by layer alone, so callers that must skip locked or hidden objects also ask isHittable.
 * SelectedArt keeps a separate set, updated from the document's changes.
 */
#include "host/editing/selection.h"

#include "host/document/document_follower.h"
#include "host/geometry/art_tree.h"
#include "host/geometry/path_geometry.h"

#include <2geom/bezier-curve.h>
#include <2geom/rect.h>

#include <algorithm>
#include <unordered_set>

namespace gw::editing {

namespace {

using doc::AnchorSelection;

bool anyAnchorSelected(const doc::Art& path) {
    return std::any_of(path.anchorSelection().begin(), path.anchorSelection().end(),
                       [](AnchorSelection s) { return s != AnchorSelection::None; });
}

// Top-level objects of editable, visible layers, back to front.
template <class Visit> void forEachObject(const doc::Document& document, Visit&& visit) {
    for (const auto& layer : document.layers()) {
        if (!layer->editable() || !layer->visible()) continue;
        for (const auto& child : layer->group()->children())
            visit(*child);
    }
}

Geom::Rect toGeomRect(const doc::ArtRect& rect) {
    return Geom::Rect(Geom::Point(rect.left, rect.bottom), Geom::Point(rect.right, rect.top));
}

// A segment touches the rectangle when a point of it lies inside: an end inside, or a crossing
// of one of the rectangle's sides.
bool segmentTouches(const geometry::Cubic& cubic, const Geom::Rect& rect) {
    if (rect.contains(cubic[0]) || rect.contains(cubic[3])) return true;
    const Geom::CubicBezier curve(cubic[0], cubic[1], cubic[2], cubic[3]);
    // The curve stays within the box of its control points, so a box clear of the rectangle rules
    // out a crossing before the costlier intersection tests.
    if (!rect.intersects(curve.boundsFast())) return false;
    for (int side = 0; side < 4; ++side) {
        const Geom::LineSegment edge(rect.corner(side), rect.corner((side + 1) % 4));
        if (!curve.intersect(edge).empty()) return true;
    }
    return false;
}

// Only the outline of a path counts: a rectangle drawn wholly within its fill does not touch it. A
// lone anchor is tested as a point, a group or compound path asks its hittable children, and other
// art answers by its bounding box.
bool touches(const doc::Document& document, const doc::Art& art, const Geom::Rect& rect) {
    if (art.type() == doc::ArtType::Path) {
        const auto& anchors = art.anchors();
        if (anchors.size() == 1) return rect.contains(geometry::toPoint(anchors[0].point));
        for (std::size_t i = 0; i < art.segmentCount(); ++i)
            if (segmentTouches(geometry::segmentCubic(art, i), rect)) return true;
        return false;
    }
    if (art.type() == doc::ArtType::Group || art.type() == doc::ArtType::CompoundPath) {
        return std::any_of(art.children().begin(), art.children().end(), [&](const auto& child) {
            return geometry::isHittable(*child) && touches(document, *child, rect);
        });
    }
    const auto bounds = document.bounds(&art);
    return bounds && rect.intersects(toGeomRect(*bounds));
}

// Only adds to the selection. It goes down through children, not owned parts, and art without
// anchors is never itself selected here.
void selectAnchorsInside(doc::Document& document, doc::Art& art, const Geom::Rect& rect) {
    if (!geometry::isHittable(art)) return;
    if (art.type() == doc::ArtType::Path) {
        for (std::size_t i = 0; i < art.anchors().size(); ++i)
            if (rect.contains(geometry::toPoint(art.anchors()[i].point)))
                selectAnchor(document, art, i, true);
        return;
    }
    for (const auto& child : art.children())
        selectAnchorsInside(document, *child, rect);
}

// Every node of an object: children and the parts it owns.
template <class Visit> void forEachNode(doc::Art& art, Visit&& visit) {
    geometry::forEachInSubtree(art,
                               [&](const doc::Art& node) { visit(const_cast<doc::Art&>(node)); });
}

} // namespace

doc::Art& objectOf(doc::Art& art) {
    doc::Art* object = &art;
    // Owned parts name their owner as parent, so a frame path leads to its text frame.
    while (object->parent() && !object->parent()->isLayerGroup())
        object = object->parent();
    return *object;
}

void selectWhole(doc::Document& document, doc::Art& art) {
    forEachNode(art, [&](doc::Art& node) {
        document.setAttributes(&node, doc::attr::Selected, doc::attr::Selected);
        for (std::size_t i = 0; i < node.anchors().size(); ++i)
            document.setAnchorSelection(&node, i, AnchorSelection::Anchor);
    });
}

void deselectWhole(doc::Document& document, doc::Art& art) {
    forEachNode(art, [&](doc::Art& node) {
        document.setAttributes(&node, doc::attr::Selected, 0);
        for (std::size_t i = 0; i < node.anchors().size(); ++i)
            document.setAnchorSelection(&node, i, AnchorSelection::None);
    });
}

// Stricter than the Selected attribute, which a path with one selected anchor out of four also
// has. Owned parts are not checked.
bool isWhollySelected(const doc::Art& art) {
    if (!art.has(doc::attr::Selected)) return false;
    if (std::any_of(art.anchorSelection().begin(), art.anchorSelection().end(),
                    [](AnchorSelection s) { return s == AnchorSelection::None; }))
        return false;
    return std::all_of(art.children().begin(), art.children().end(),
                       [](const auto& child) { return isWhollySelected(*child); });
}

// An index past the end is ignored. The attribute is worked out again after the anchor changes:
// with anchors 0 and 2 selected, clearing 2 keeps the path Selected, and clearing 0 then ends it.
void selectAnchor(doc::Document& document, doc::Art& path, std::size_t index, bool on) {
    if (index >= path.anchors().size()) return;
    document.setAnchorSelection(&path, index, on ? AnchorSelection::Anchor : AnchorSelection::None);
    document.setAttributes(&path, doc::attr::Selected,
                           anyAnchorSelected(path) ? doc::attr::Selected : 0);
}

bool isAnchorSelected(const doc::Art& path, std::size_t index) {
    return index < path.anchorSelection().size() &&
           path.anchorSelection()[index] != AnchorSelection::None;
}

// Adds to what is already selected; a caller that wants a fresh selection has to deselect first.
void selectInRect(doc::Document& document, const doc::ArtRect& rect, bool anchorsOnly) {
    const Geom::Rect area = toGeomRect(rect);
    std::vector<doc::Art*> hits;
    forEachObject(document, [&](doc::Art& object) {
        if (geometry::isHittable(object) && touches(document, object, area))
            hits.push_back(&object);
    });
    for (doc::Art* object : hits) {
        if (anchorsOnly)
            selectAnchorsInside(document, *object, area);
        else
            selectWhole(document, *object);
    }
}

void selectAll(doc::Document& document) {
    std::vector<doc::Art*> objects;
    forEachObject(document, [&](doc::Art& object) {
        if (geometry::isHittable(object)) objects.push_back(&object);
    });
    for (doc::Art* object : objects)
        selectWhole(document, *object);
}

// The result runs back to front and holds no art that lies beneath another entry, so a move does
// not reach the same art twice. The test is the Selected attribute, not isHittable: locked or
// hidden art would be returned if it were left selected.
std::vector<doc::Art*> selectedObjects(const doc::Document& document) {
    std::vector<doc::Art*> found;
    const auto collect = [&](auto& self, doc::Art& art) -> void {
        if (art.has(doc::attr::Selected)) {
            found.push_back(&art);
            return; // what it holds moves with it
        }
        for (const auto& child : art.children())
            self(self, *child);
    };
    forEachObject(document, [&](doc::Art& object) { collect(collect, object); });
    return found;
}

namespace {

// The constructor walks the document once; after that, apply keeps the set in step one change at a
// time.
struct SelectedArt {
    explicit SelectedArt(const doc::Document& document) {
        document.forEachArt([&](doc::Art* art) {
            if (art->has(doc::attr::Selected)) nodes.insert(art);
        });
    }
    void apply(const doc::ArtChange& change) {
        if (!change.art) return;
        // For removed art the attribute is not read, as the pointer alone is enough to erase it.
        if (change.kind != doc::ChangeKind::Removed && change.art->has(doc::attr::Selected))
            nodes.insert(change.art);
        else
            nodes.erase(change.art);
    }
    std::unordered_set<const doc::Art*> nodes;
};

} // namespace

// Art in a locked or hidden layer can count here, while selectedObjects leaves it out.
bool anythingSelected(doc::Document& document) {
    return !doc::followerOf<SelectedArt>(document).nodes.empty();
}

std::optional<doc::ArtRect> selectionBounds(const doc::Document& document) {
    std::optional<doc::ArtRect> all;
    for (const doc::Art* art : selectedObjects(document)) {
        const auto bounds = document.bounds(art);
        if (!bounds) continue;
        if (!all) {
            all = bounds;
            continue;
        }
        // Heights grow upwards, so bottom takes the smaller value and top the larger: spans of 10
        // to 50 and 30 to 80 give 10 to 80.
        all->left = std::min(all->left, bounds->left);
        all->right = std::max(all->right, bounds->right);
        all->bottom = std::min(all->bottom, bounds->bottom);
        all->top = std::max(all->top, bounds->top);
    }
    return all;
}

// Calls no beginStep, unlike the lock and hide commands, so where the undo step begins is up to
// the caller.
bool moveSelection(doc::Document& document, float dx, float dy) {
    const std::vector<doc::Art*> objects = selectedObjects(document);
    for (doc::Art* art : objects)
        document.transform(art, doc::Matrix::translation(dx, dy));
    return !objects.empty();
}

namespace {

// Sets `attribute` on the selected objects, which then leave the selection.
bool setOnSelection(doc::Document& document, uint32_t attribute) {
    const std::vector<doc::Art*> objects = selectedObjects(document);
    if (objects.empty()) return false;
    document.beginStep();
    for (doc::Art* art : objects) {
        // Needed because selectedObjects does not look at Locked or Hidden: art left selected
        // would still move with later commands.
        deselectWhole(document, *art);
        document.setAttributes(art, attribute, attribute);
    }
    return true;
}

// Marked nodes may lie deep in an object, owned parts included, but it is whole objects that get
// selected afterwards. Layers that are not editable or not visible are passed over with all they
// hold.
bool clearEverywhere(doc::Document& document, uint32_t attribute) {
    std::vector<doc::Art*> marked;
    forEachObject(document, [&](doc::Art& object) {
        forEachNode(object, [&](doc::Art& node) {
            if (node.has(attribute)) marked.push_back(&node);
        });
    });
    if (marked.empty()) return false;
    document.beginStep();
    document.deselectAll();
    // All marks go before any selecting, since isHittable also depends on enclosing groups. An
    // object both locked and hidden stays unselected after unlockAll, because Hidden still makes
    // it unhittable.
    for (doc::Art* art : marked)
        document.setAttributes(art, attribute, 0);
    // What comes back is selected, so the user sees what the command brought back.
    for (doc::Art* art : marked)
        if (geometry::isHittable(objectOf(*art))) selectWhole(document, objectOf(*art));
    return true;
}

} // namespace

bool lockSelection(doc::Document& document) {
    return setOnSelection(document, doc::attr::Locked);
}

bool hideSelection(doc::Document& document) {
    return setOnSelection(document, doc::attr::Hidden);
}

bool unlockAll(doc::Document& document) {
    return clearEverywhere(document, doc::attr::Locked);
}

bool showAll(doc::Document& document) {
    return clearEverywhere(document, doc::attr::Hidden);
}

} // namespace gw::editing
