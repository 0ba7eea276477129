/*
 * Builds and edits the tree of layers and art, and searches it. An edit first checks its request,
 * turning a placement into a parent and an index, and returns null or false before touching the
 * tree if it is refused. It then attaches or detaches the node through DocumentEdit and records
 * what undo needs: a pointer to what was added or moved, or ownership of what was removed.
 * Searches walk the layers from the bottom up.
 */
#include "host/document/document_internal.h"

#include <algorithm>
#include <atomic>

namespace gw::doc {

using E = DocumentEdit;

namespace {

// Atomic, so documents made at the same time on different threads get different serials.
// `liveNode` compares the upper half of a key with this number.
uint32_t nextDocumentSerial() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

} // namespace

// The rest of the class relies on both entries: `normalCharStyle` takes the first character style,
// and `addView` copies the first view.
Document::Document() : serial_(nextDocumentSerial()), undo_(std::make_unique<UndoLog>()) {
    resources_.charStyles.push_back({kNormalCharStyleName, {kNormalFontSize, kNormalLeading}});
    views_.push_back(std::make_unique<DocumentView>());
}

Document::~Document() = default;

// Bounds are left, top, right, bottom with y up. A 612 × 792 page runs from 0 down to -792 for
// TopLeft, and from 792 down to 0 for BottomLeft, whose ruler origin then lies 792 below the top.
Artboard pageArtboard(float width, float height, PageOrigin origin) {
    if (origin == PageOrigin::TopLeft) return {"Artboard 1", {0, 0, width, -height}, {0, 0}};
    return {"Artboard 1", {0, height, width, 0}, {0, height}};
}

std::unique_ptr<Document> Document::createBlank(float width, float height, PageOrigin origin) {
    auto document = std::make_unique<Document>();
    const Artboard board = pageArtboard(width, height, origin);
    const ArtRect page = board.bounds;
    // Changing a copy of the resources keeps the normal character style that the constructor put
    // there.
    auto resources = document->resources_;
    resources.documentRect = page;
    resources.artboards = {board};
    document->setResources(resources);
    document->insertLayer(nullptr, Placement::AboveAll, "Layer 1");
    // Must follow the setup above, or undo could take away the page's first layer.
    document->clearUndo();
    document->views_.front()->fitRect(page);
    return document;
}

// ---- layers -------------------------------------------------------------------------------------

Layer* Document::insertLayer(Layer* reference, Placement placement, std::string_view title) {
    std::size_t index = 0;
    switch (placement) {
    case Placement::AboveAll:
        index = layers_.size();
        break;
    case Placement::BelowAll:
        index = 0;
        break;
    case Placement::Above:
    case Placement::Below: {
        if (!contains(reference)) return nullptr;
        // Layers are stored bottom first, so Above is the slot after the reference, and Below is
        // the reference's own slot, which moves it up by one.
        index = E::layerIndex(*this, reference) + (placement == Placement::Above ? 1 : 0);
        break;
    }
    default:
        return nullptr;
    }
    // The default title comes from the number of layers: with two present it is "Layer 3". Nothing
    // checks that the title is unused.
    auto layer = E::newLayer(title.empty() ? "Layer " + std::to_string(layers_.size() + 1)
                                           : std::string(title));
    Layer* raw = layer.get();
    E::attachLayer(*this, index, std::move(layer));
    E::record(*this, InsertedLayer{raw});
    return raw;
}

bool Document::removeLayer(Layer* layer) {
    if (!contains(layer) || layers_.size() < 2) return false;
    // The index is read before detaching, while the layer still has one; undo needs it to put the
    // layer back. The record then owns the layer.
    const std::size_t index = E::layerIndex(*this, layer);
    auto owned = E::detachLayer(*this, layer);
    E::record(*this, RemovedLayer{std::move(owned), index});
    return true;
}

void Document::setLayerTitle(Layer* layer, std::string_view title) {
    if (!contains(layer) || layer->title_ == title) return;
    // Recorded before the assignment, as the step has to hold the old title. Setting the same
    // title again returned above and makes no step.
    E::record(*this, RetitledLayer{layer, layer->title_});
    layer->title_ = title;
    E::notify(*this, ChangeKind::Modified, layer->group());
}

void Document::setLayerEditable(Layer* layer, bool editable) {
    if (contains(layer)) setAttributes(layer->group(), attr::Locked, editable ? 0 : attr::Locked);
}

void Document::setLayerVisible(Layer* layer, bool visible) {
    if (contains(layer)) setAttributes(layer->group(), attr::Hidden, visible ? 0 : attr::Hidden);
}

Layer* Document::layerByTitle(std::string_view title) const {
    // Titles may repeat; the bottommost layer with the title wins.
    for (auto& layer : layers_)
        if (layer->title_ == title) return layer.get();
    return nullptr;
}

Layer* Document::currentLayer() const {
    return currentLayer_;
}

void Document::setCurrentLayer(Layer* layer) {
    // A null or foreign layer is ignored and the current one stays.
    if (contains(layer)) currentLayer_ = layer;
}

bool Document::contains(const Layer* layer) const {
    // Compares addresses only, so a stale pointer may be asked about.
    return layer &&
           std::any_of(layers_.begin(), layers_.end(), [&](auto& l) { return l.get() == layer; });
}

// ---- creating and removing art --------------------------------------------------------------

namespace {

// The child slot where a node is to go; children run from back to front.
struct Place {
    Art* parent = nullptr;
    std::size_t index = 0;
};

// Turns a placement into a slot, or nullopt if it cannot be used. With the reference at index 2,
// Above gives 3 and Below gives 2. AboveAll and BelowAll are for layers and are refused here.
std::optional<Place> resolvePlacement(const Document& d, Placement placement, Art* reference) {
    if (!reference || !d.contains(reference)) return std::nullopt;
    switch (placement) {
    case Placement::InsideOnTop:
    case Placement::InsideOnBottom:
        if (!DocumentEdit::isContainer(reference)) return std::nullopt;
        return Place{reference,
                     placement == Placement::InsideOnTop ? reference->children().size() : 0};
    case Placement::Above:
    case Placement::Below:
        // Siblings need a parent with a child list that holds the reference. A layer group has no
        // such parent, and an owned part hangs from its owner outside the children.
        if (!reference->parent() || reference->isLayerGroup() ||
            DocumentEdit::isOwnedPart(reference))
            return std::nullopt;
        return Place{reference->parent(),
                     reference->indexInParent() + (placement == Placement::Above ? 1 : 0)};
    default:
        return std::nullopt;
    }
}

// A layer group has depth 0, its direct children depth 1.
std::size_t depthOf(const Art* art) {
    std::size_t depth = 0;
    for (const Art* up = art; up->parent(); up = up->parent())
        ++depth;
    return depth;
}

// Levels of the subtree, owned parts included; iterative, as the tree it measures may come
// from anywhere.
std::size_t heightOf(const Art* art) {
    std::size_t height = 0;
    // A leaf counts as 1 level, a text frame with a frame path as 2.
    std::vector<std::pair<const Art*, std::size_t>> open{{art, 1}};
    while (!open.empty()) {
        const auto [node, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (auto& child : node->children())
            open.emplace_back(child.get(), level + 1);
        if (const Art* owned = node->resultGroup() ? node->resultGroup() : node->framePath())
            open.emplace_back(owned, level + 1);
    }
    return height;
}

bool acceptsChild(const Art* parent, ArtType type) {
    // A compound path is made of paths only.
    return parent->type() != ArtType::CompoundPath || type == ArtType::Path;
}

} // namespace

bool Document::nestsTooDeep(Placement placement, Art* reference, std::size_t height) const {
    auto place = resolvePlacement(*this, placement, reference);
    // A parent at depth 511 takes a leaf (511 + 1 = 512) but not plug-in art (511 + 2 = 513). A
    // placement that cannot be resolved gives false, so callers check that separately.
    return place && depthOf(place->parent) + height > kMaxArtDepth;
}

Art* Document::createArt(ArtType type, Placement placement, Art* reference) {
    if (type == ArtType::TextFrame) return createTextFrame(TextKind::Point, placement, reference);
    if (type != ArtType::Group && type != ArtType::Path && type != ArtType::CompoundPath &&
        type != ArtType::PluginArt)
        return nullptr;
    auto place = resolvePlacement(*this, placement, reference);
    if (!place || !acceptsChild(place->parent, type)) return nullptr;
    // Plug-in art brings its result group, a second level.
    if (nestsTooDeep(placement, reference, type == ArtType::PluginArt ? 2 : 1)) return nullptr;
    auto art = E::newArt(*this, type);
    // Taken before the move, which leaves `art` empty.
    Art* raw = art.get();
    E::attach(*this, place->parent, place->index, std::move(art));
    E::record(*this, InsertedArt{raw});
    return raw;
}

Art* Document::createTextFrame(TextKind kind, Placement placement, Art* reference, ArtPoint anchor,
                               int orientation) {
    auto place = resolvePlacement(*this, placement, reference);
    if (!place || !acceptsChild(place->parent, ArtType::TextFrame)) return nullptr;
    // Every kind but point text has a frame path below it, hence two levels.
    if (nestsTooDeep(placement, reference, kind == TextKind::Point ? 1 : 2)) return nullptr;
    auto art = E::newArt(*this, ArtType::TextFrame);
    TextData& text = art->content_.text.edit();
    text.kind = kind;
    text.orientation = orientation;
    if (kind == TextKind::Point) text.matrix = Matrix::translation(anchor.x, anchor.y);
    // The frame path is held by `owned_` and not in the child list, so its parent is set by hand.
    // It starts without fill and stroke, and the anchor is not used for these kinds.
    if (kind != TextKind::Point) {
        art->owned_ = E::newArt(*this, ArtType::Path);
        art->owned_->parent_ = art.get();
        art->owned_->content_.style.fill = false;
        art->owned_->content_.style.stroke = false;
    }
    Art* raw = art.get();
    E::attach(*this, place->parent, place->index, std::move(art));
    E::record(*this, InsertedArt{raw});
    return raw;
}

bool Document::removeArt(Art* art) {
    if (!contains(art) || art->isLayerGroup() || E::isOwnedPart(art)) return false;
    // Parent and index are read while the art is still attached; undo puts it back by them. The
    // record takes ownership, so the node keeps its address.
    Art* parent = art->parent();
    const std::size_t index = art->indexInParent();
    auto owned = E::detach(*this, art);
    E::record(*this, RemovedArt{std::move(owned), parent, index});
    return true;
}

bool Document::moveArt(Art* art, Placement placement, Art* reference) {
    if (!contains(art) || art->isLayerGroup() || E::isOwnedPart(art)) return false;
    auto place = resolvePlacement(*this, placement, reference);
    if (!place || !acceptsChild(place->parent, art->type())) return false;
    // Walks up from the new parent: meeting the art itself means the target lies in its own
    // subtree, and the move would cut that branch off in a loop.
    for (const Art* up = place->parent; up; up = up->parent())
        if (up == art) return false;
    if (nestsTooDeep(placement, reference, heightOf(art))) return false;
    Art* oldParent = art->parent();
    const std::size_t oldIndex = art->indexInParent();
    std::size_t index = place->index;
    // Detaching shifts later siblings down by one. Moving A above C in A, B, C resolves to index
    // 3; once A is out only B and C remain, so the right index is 2.
    if (place->parent == oldParent && index > oldIndex) --index;
    auto owned = E::detach(*this, art);
    E::attach(*this, place->parent, index, std::move(owned));
    E::record(*this, MovedArt{art, oldParent, oldIndex});
    return true;
}

// ---- selection, finding ------------------------------------------------------------------------

void Document::deselectAll() {
    forEachArt([&](Art* art) {
        const bool anchorsSelected =
            std::any_of(art->anchorSelection().begin(), art->anchorSelection().end(),
                        [](AnchorSelection s) { return s != AnchorSelection::None; });
        // Untouched art is skipped, so listeners hear only of nodes that really lose a selection.
        if (!art->has(attr::Selected) && !anchorsSelected) return;
        auto& content = E::content(art);
        // Tested before the bit is cleared. Selected anchors alone do not raise the match version,
        // because matching looks at type and attributes only.
        if (content.attributes & attr::Selected) ++matchVersion_;
        content.attributes &= ~attr::Selected;
        std::fill(content.path.selection.begin(), content.path.selection.end(),
                  AnchorSelection::None);
        E::notify(*this, ChangeKind::Modified, art);
    });
}

namespace {

// One fitting spec is enough, and an empty list matches nothing. A mask of Selected and Locked
// with the value Selected finds art that is selected and not locked.
bool matches(const Art* art, std::span<const MatchSpec> specs) {
    return std::any_of(specs.begin(), specs.end(), [&](const MatchSpec& s) {
        return (s.type == -1 || s.type == static_cast<int16_t>(art->type())) &&
               (art->attributes() & s.mask) == s.value;
    });
}

// Tests the children and never the node it starts from, which keeps layer groups out. Owned parts
// are not reached, and art that fits several specs is still listed once.
void collectMatches(const Art* node, std::span<const MatchSpec> specs, std::vector<Art*>& out) {
    for (auto& child : node->children()) {
        if (matches(child.get(), specs)) out.push_back(child.get());
        collectMatches(child.get(), specs, out);
    }
}

// `visit` must not add, remove or reorder art: the loops over the child lists above it are still
// running.
void visitAll(Art* node, const std::function<void(Art*)>& visit) {
    visit(node);
    for (auto& child : node->children())
        visitAll(child.get(), visit);
    if (Art* owned = node->resultGroup() ? node->resultGroup() : node->framePath())
        visitAll(owned, visit);
}

} // namespace

std::vector<Art*> Document::matchArt(std::span<const MatchSpec> specs) const {
    std::vector<Art*> out;
    matchArt(specs, out);
    return out;
}

void Document::matchArt(std::span<const MatchSpec> specs, std::vector<Art*>& out) const {
    // Adds to `out` without clearing it, so a caller that reuses the vector empties it first.
    for (auto& layer : layers_)
        collectMatches(layer->group(), specs, out);
}

void Document::forEachArt(const std::function<void(Art*)>& visit) const {
    for (auto& layer : layers_)
        visitAll(layer->group(), visit);
}

Art* Document::findById(std::string_view svgId) const {
    // An empty id is refused, as it would otherwise match art that has no id.
    if (svgId.empty()) return nullptr;
    Art* found = nullptr;
    forEachArt([&](Art* art) {
        // The walk cannot be stopped early, so the test on `found` keeps the first hit.
        if (!found && art->svgId() == svgId) found = art;
    });
    return found;
}

// ---- listeners, views -----------------------------------------------------------------------

int Document::addListener(Listener listener) {
    // The id is stored first and counted up on return, so each listener gets its own. Removing an
    // unknown id does nothing.
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Document::removeListener(int id) {
    std::erase_if(listeners_, [&](auto& entry) { return entry.first == id; });
}

DocumentView* Document::addView() {
    // The new view starts as a copy of view 0. The pointer returned outlives growth of the list,
    // since the views are held by pointer.
    auto view = std::make_unique<DocumentView>(*views_.front());
    views_.push_back(std::move(view));
    return views_.back().get();
}

bool Document::removeView(DocumentView* view) {
    if (views_.size() < 2) return false;
    // Compares addresses only; a view of another document removes nothing and gives false.
    return std::erase_if(views_, [&](auto& v) { return v.get() == view; }) > 0;
}

} // namespace gw::doc
