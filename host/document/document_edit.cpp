/*
 * Low-level edits of the document's tree and resources, which keep the undo log, node table,
 * version counters and listeners in step. Attaching makes a subtree live and then announces it,
 * while detaching announces it first and then takes it down, so listeners meet a node that is live
 * and linked both times. The attach and detach functions write no undo record themselves; that is
 * left to record(), which sorts a change by whether the log is recording, idle or replaying.
 */
#include "host/document/document_internal.h"

namespace gw::doc {

void DocumentEdit::record(Document& d, UndoRecord r) {
    auto& log = *d.undo_;
    if (log.replaying) return;
    if (!log.recording) {
        changedUnrecorded(d);
        // Unrecorded, but a removed node's address stays reserved as ever.
        if (auto* removed = std::get_if<RemovedArt>(&r))
            d.graveyard_.push_back(std::move(removed->art));
        if (auto* removed = std::get_if<RemovedLayer>(&r))
            d.layerGraveyard_.push_back(std::move(removed->layer));
        return;
    }
    // A new change makes the undone steps unreachable, so they go before the record is stored.
    discard(d, log.redoSteps);
    // The first record opens a step and later ones join it while stepOpen holds, so they are
    // undone together.
    if (!log.stepOpen || log.steps.empty()) {
        log.steps.emplace_back();
        log.stepOpen = true;
    }
    log.steps.back().records.push_back(std::move(r));
    // Each record takes a fresh number and the step keeps the last one: three records after state
    // 4 leave the step at 7.
    log.steps.back().contentState = ++log.lastContentState;
}

// The counter only rises, so the new base number differs from any state number handed out before
// it.
void DocumentEdit::changedUnrecorded(Document& d) {
    auto& log = *d.undo_;
    if (!log.replaying) log.baseContentState = ++log.lastContentState;
}

void DocumentEdit::notify(Document& d, ChangeKind kind, const Art* art) {
    ++d.version_;
    // Only changes to which nodes exist count here; modify() adds the case of changed attributes.
    if (kind == ChangeKind::Inserted || kind == ChangeKind::Removed) ++d.matchVersion_;
    if (art) forgetBounds(d, art);
    // Text is measured by the document's character styles; nothing else depends on them.
    if (kind == ChangeKind::Resources)
        for (const NodeEntry& node : d.nodes_)
            if (node.live && node.type == ArtType::TextFrame) forgetBounds(d, node.art);
    // A copy, so a listener may remove itself while being called.
    auto listeners = d.listeners_;
    for (auto& [id, listener] : listeners)
        listener(ArtChange{kind, art});
}

// Goes parent first, then children, then the owned group, with one notification per node.
void DocumentEdit::notifySubtree(Document& d, ChangeKind kind, const Art* art) {
    notify(d, kind, art);
    for (auto& child : art->children_)
        notifySubtree(d, kind, child.get());
    if (art->owned_) notifySubtree(d, kind, art->owned_.get());
}

// The upper 32 bits of a key name the document and the lower 32 the slot in nodes_. A node whose
// key belongs elsewhere has no entry here, so nothing is looked up for it.
void DocumentEdit::forgetBounds(Document& d, const Art* art) {
    auto entry = [&](const Art* a) -> NodeEntry* {
        return a->key_ >> 32 == d.serial_ ? &d.nodes_[a->key_ & 0xffffffffu] : nullptr;
    };
    if (NodeEntry* node = entry(art)) node->boundsKnown = false;
    for (const Art* up = art->parent_; up; up = up->parent_) {
        NodeEntry* node = entry(up);
        // Stopping early relies on a rule: above an ancestor whose bounds are already forgotten,
        // the rest are forgotten too. Code that marks bounds as known must keep to it.
        if (!node || !node->boundsKnown) break;
        node->boundsKnown = false;
    }
}

void DocumentEdit::setLive(Document& d, Art* art, bool live) {
    // A node gets its slot the first time it goes live here and keeps it when removed, so bringing
    // it back reuses the entry. With serial 3 and five nodes, the next key is 3 << 32 | 5.
    if (live && art->key_ >> 32 != d.serial_) {
        art->key_ = uint64_t{d.serial_} << 32 | d.nodes_.size();
        d.nodes_.push_back({art, art->type_});
    }
    d.nodes_[art->key_ & 0xffffffffu].live = live;
    if (live)
        d.live_.insert(art);
    else
        d.live_.erase(art);
    for (auto& child : art->children_)
        setLive(d, child.get(), live);
    if (art->owned_) setLive(d, art->owned_.get(), live);
}

void DocumentEdit::attach(Document& d, Art* parent, std::size_t index, std::unique_ptr<Art> art) {
    if (d.source) d.source->beforeChildrenChange(*parent);
    Art* raw = art.get();
    raw->parent_ = parent;
    auto& siblings = parent->children_;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(art));
    // Siblings from the insertion point on have shifted by one; detach() trusts index_ to find a
    // node without searching.
    for (std::size_t i = index; i < siblings.size(); ++i)
        siblings[i]->index_ = i;
    // Must precede the notification: it assigns the key through which forgetBounds() finds the
    // entry.
    setLive(d, raw, true);
    notifySubtree(d, ChangeKind::Inserted, raw);
}

std::unique_ptr<Art> DocumentEdit::detach(Document& d, Art* art) {
    if (d.source) d.source->beforeChildrenChange(*art->parent_);
    // Runs while parent_ is still set, because forgetBounds() climbs through it to reach the
    // ancestors' bounds.
    notifySubtree(d, ChangeKind::Removed, art);
    setLive(d, art, false);
    auto& siblings = art->parent_->children_;
    const std::size_t index = art->index_;
    std::unique_ptr<Art> owned = std::move(siblings[index]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < siblings.size(); ++i)
        siblings[i]->index_ = i;
    art->parent_ = nullptr;
    return owned;
}

void DocumentEdit::attachLayer(Document& d, std::size_t index, std::unique_ptr<Layer> layer) {
    Art* group = layer->group_.get();
    d.layers_.insert(d.layers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    setLive(d, group, true);
    notifySubtree(d, ChangeKind::Inserted, group);
    // Fills the gap when there is no current layer, as after the last one was detached.
    if (!d.currentLayer_) d.currentLayer_ = group->layerOfGroup_;
}

std::unique_ptr<Layer> DocumentEdit::detachLayer(Document& d, Layer* layer) {
    notifySubtree(d, ChangeKind::Removed, layer->group());
    setLive(d, layer->group(), false);
    std::unique_ptr<Layer> owned;
    // Layers carry no index, so the owner is found by pointer; a layer not in the list yields
    // null.
    for (auto it = d.layers_.begin(); it != d.layers_.end(); ++it) {
        if (it->get() == layer) {
            owned = std::move(*it);
            d.layers_.erase(it);
            break;
        }
    }
    if (d.currentLayer_ == layer)
        d.currentLayer_ = d.layers_.empty() ? nullptr : d.layers_.back().get();
    return owned;
}

// The node starts without a place in the tree or the node table; attach() supplies both.
std::unique_ptr<Art> DocumentEdit::newArt(Document& d, ArtType type) {
    std::unique_ptr<Art> art(new Art(type));
    if (type == ArtType::Path || type == ArtType::CompoundPath || type == ArtType::TextFrame)
        art->content_.style = d.resources_.currentPathStyle;
    if (type == ArtType::PluginArt) {
        art->owned_.reset(new Art(ArtType::Group));
        // The owned group points to its plugin art as parent but is not among its children, which
        // is what isOwnedPart() tests. The link also lets a change inside the group reach the
        // bounds above.
        art->owned_->parent_ = art.get();
    }
    return art;
}

std::unique_ptr<Layer> DocumentEdit::newLayer(std::string_view title) {
    std::unique_ptr<Layer> layer(new Layer());
    layer->title_ = title;
    layer->group_.reset(new Art(ArtType::Group));
    layer->group_->layerOfGroup_ = layer.get();
    return layer;
}

void DocumentEdit::changeResources(Document& d, const DocumentResources& next) {
    // The old set has to be copied into the record before the assignment overwrites it.
    record(d, ChangedResources{d.resources_});
    d.resources_ = next;
    notify(d, ChangeKind::Resources, nullptr);
}

bool DocumentEdit::isOwnedPart(const Art* art) {
    return art->parent_ && art->parent_->owned_.get() == art;
}

bool DocumentEdit::isContainer(const Art* art) {
    return art->type_ == ArtType::Group || art->type_ == ArtType::CompoundPath;
}

} // namespace gw::doc
