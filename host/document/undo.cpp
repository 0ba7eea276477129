/*
 * Keeps a document's history as two stacks of steps and moves steps between them. Undo and redo
 * are one operation with the stacks exchanged: replayLatest takes the newest step that has
 * records, revert applies the opposite of each record and returns the record that would cancel it,
 * and these form the step pushed on the other stack. An empty step can sit on the undo stack, so
 * canUndo and contentState look past it. Records own the art and layers they have taken out of the
 * drawing.
 */
#include "host/document/document_internal.h"

#include <algorithm>
#include <type_traits>

namespace gw::doc {

using E = DocumentEdit;

// An empty step on top is reused, so two calls with no edit between them leave one step, not two.
void Document::beginStep() {
    if (undo_->steps.empty() || !undo_->steps.back().records.empty()) undo_->steps.emplace_back();
    undo_->stepOpen = true;
}

bool Document::canUndo() const {
    return std::any_of(undo_->steps.begin(), undo_->steps.end(),
                       [](auto& s) { return !s.records.empty(); });
}

// With a base of 4 and steps holding states 5 and 6, undo takes this from 6 to 5 and redo back to
// 6, because a replayed step keeps its number.
uint64_t Document::contentState() const {
    for (auto it = undo_->steps.rbegin(); it != undo_->steps.rend(); ++it)
        if (!it->records.empty()) return it->contentState;
    return undo_->baseContentState;
}

bool Document::canRedo() const {
    return !undo_->redoSteps.empty();
}

std::size_t DocumentEdit::layerIndex(const Document& d, const Layer* layer) {
    auto it =
        std::find_if(d.layers_.begin(), d.layers_.end(), [&](auto& l) { return l.get() == layer; });
    return static_cast<std::size_t>(it - d.layers_.begin());
}

UndoRecord DocumentEdit::revert(Document& d, UndoRecord& record) {
    return std::visit(
        [&d](auto& r) -> UndoRecord {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, InsertedArt>) {
                // Parent and index have to be read first: detach takes the art out of the place
                // they describe.
                Art* parent = r.art->parent_;
                const std::size_t index = r.art->index_;
                return RemovedArt{detach(d, r.art), parent, index};
            } else if constexpr (std::is_same_v<R, RemovedArt>) {
                Art* raw = r.art.get();
                attach(d, r.parent, r.index, std::move(r.art));
                return InsertedArt{raw};
            } else if constexpr (std::is_same_v<R, MovedArt>) {
                MovedArt back{r.art, r.art->parent_, r.art->index_};
                auto owned = detach(d, r.art);
                attach(d, r.oldParent, r.oldIndex, std::move(owned));
                return back;
            } else if constexpr (std::is_same_v<R, ChangedArt>) {
                if (d.source) d.source->beforeContentChange(*r.art);
                if (r.art->content_.attributes != r.before.attributes) ++d.matchVersion_;
                // The swap leaves the replaced content in the record, which thereby becomes its
                // own inverse. Layer titles and resources work alike.
                std::swap(r.art->content_, r.before);
                notify(d, ChangeKind::Modified, r.art);
                return std::move(r);
            } else if constexpr (std::is_same_v<R, InsertedLayer>) {
                const std::size_t index = layerIndex(d, r.layer);
                return RemovedLayer{detachLayer(d, r.layer), index};
            } else if constexpr (std::is_same_v<R, RemovedLayer>) {
                Layer* raw = r.layer.get();
                attachLayer(d, r.index, std::move(r.layer));
                return InsertedLayer{raw};
            } else if constexpr (std::is_same_v<R, RetitledLayer>) {
                std::swap(r.layer->title_, r.before);
                notify(d, ChangeKind::Modified, r.layer->group());
                return std::move(r);
            } else {
                static_assert(std::is_same_v<R, ChangedResources>);
                std::swap(d.resources_, r.before);
                notify(d, ChangeKind::Resources, nullptr);
                return std::move(r);
            }
        },
        record);
}

bool DocumentEdit::replayLatest(Document& d, std::vector<UndoStep>& from,
                                std::vector<UndoStep>& to) {
    while (!from.empty() && from.back().records.empty())
        from.pop_back();
    if (from.empty()) return false;
    UndoStep step = std::move(from.back());
    from.pop_back();
    UndoStep inverse;
    inverse.contentState = step.contentState;
    inverse.records.reserve(step.records.size());
    d.undo_->replaying = true;
    // Newest record first: art that was inserted and then moved must be moved back before it is
    // removed. The inverse list comes out reversed, and the next replay turns it round again.
    for (auto it = step.records.rbegin(); it != step.records.rend(); ++it)
        inverse.records.push_back(revert(d, *it));
    d.undo_->replaying = false;
    d.undo_->stepOpen = false;
    // Replaying may have taken the current layer out; the last layer then takes over, or null if
    // none is left.
    if (!d.contains(d.currentLayer_))
        d.currentLayer_ = d.layers_.empty() ? nullptr : d.layers_.back().get();
    to.push_back(std::move(inverse));
    return true;
}

bool Document::undo() {
    return E::replayLatest(*this, undo_->steps, undo_->redoSteps);
}

bool Document::redo() {
    return E::replayLatest(*this, undo_->redoSteps, undo_->steps);
}

// Art and layers owned by records pass to the graveyards, so clearing the steps does not destroy
// them.
void DocumentEdit::discard(Document& d, std::vector<UndoStep>& steps) {
    for (auto& step : steps)
        for (auto& record : step.records) {
            if (auto* removed = std::get_if<RemovedArt>(&record))
                d.graveyard_.push_back(std::move(removed->art));
            if (auto* removed = std::get_if<RemovedLayer>(&record))
                d.layerGraveyard_.push_back(std::move(removed->layer));
        }
    steps.clear();
}

void Document::clearUndo() {
    // Has to come before the discards, since contentState reads the steps they empty.
    undo_->baseContentState = contentState(); // the drawing itself does not change
    E::discard(*this, undo_->steps);
    E::discard(*this, undo_->redoSteps);
    undo_->stepOpen = false;
}

// Switching recording off drops both stacks; switching it on leaves them as they are.
void Document::setRecordingUndo(bool on) {
    if (!on) clearUndo();
    undo_->recording = on;
}

} // namespace gw::doc
