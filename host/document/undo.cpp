#include "host/document/document_internal.h"

#include <algorithm>
#include <type_traits>

namespace gw::doc {

using E = DocumentEdit;

void Document::beginStep() {
    if (undo_->steps.empty() || !undo_->steps.back().empty()) undo_->steps.emplace_back();
    undo_->stepOpen = true;
}

bool Document::canUndo() const {
    return std::any_of(undo_->steps.begin(), undo_->steps.end(),
                       [](auto& s) { return !s.empty(); });
}

void DocumentEdit::revert(Document& d, UndoRecord& record) {
    std::visit(
        [&d](auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, InsertedArt>) {
                d.graveyard_.push_back(detach(d, r.art));
            } else if constexpr (std::is_same_v<R, RemovedArt>) {
                attach(d, r.parent, r.index, std::move(r.art));
            } else if constexpr (std::is_same_v<R, MovedArt>) {
                auto owned = detach(d, r.art);
                attach(d, r.oldParent, r.oldIndex, std::move(owned));
            } else if constexpr (std::is_same_v<R, ChangedArt>) {
                std::swap(r.art->content_, r.before);
                notify(d, ChangeKind::Modified, r.art);
            } else if constexpr (std::is_same_v<R, InsertedLayer>) {
                d.layerGraveyard_.push_back(detachLayer(d, r.layer));
            } else if constexpr (std::is_same_v<R, RemovedLayer>) {
                attachLayer(d, r.index, std::move(r.layer));
            } else if constexpr (std::is_same_v<R, RetitledLayer>) {
                std::swap(r.layer->title_, r.before);
                notify(d, ChangeKind::Modified, r.layer->group());
            } else if constexpr (std::is_same_v<R, ChangedResources>) {
                std::swap(d.resources_, r.before);
                notify(d, ChangeKind::Resources, nullptr);
            }
        },
        record);
}

bool Document::undo() {
    auto& steps = undo_->steps;
    while (!steps.empty() && steps.back().empty())
        steps.pop_back();
    if (steps.empty()) return false;
    auto step = std::move(steps.back());
    steps.pop_back();
    undo_->replaying = true;
    for (auto it = step.rbegin(); it != step.rend(); ++it)
        E::revert(*this, *it);
    undo_->replaying = false;
    undo_->stepOpen = false;
    if (!contains(currentLayer_)) currentLayer_ = layers_.empty() ? nullptr : layers_.back().get();
    // Nodes the undone step had removed are back in the tree; anything it held besides goes to
    // the graveyard so its address is never handed out again.
    for (auto& record : step) {
        if (auto* removed = std::get_if<RemovedArt>(&record); removed && removed->art)
            graveyard_.push_back(std::move(removed->art));
        if (auto* removed = std::get_if<RemovedLayer>(&record); removed && removed->layer)
            layerGraveyard_.push_back(std::move(removed->layer));
    }
    return true;
}

void Document::clearUndo() {
    for (auto& step : undo_->steps)
        for (auto& record : step) {
            if (auto* removed = std::get_if<RemovedArt>(&record))
                graveyard_.push_back(std::move(removed->art));
            if (auto* removed = std::get_if<RemovedLayer>(&record))
                layerGraveyard_.push_back(std::move(removed->layer));
        }
    undo_->steps.clear();
    undo_->stepOpen = false;
}

} // namespace gw::doc
