#pragma once
// Internals shared by the document's source files; not part of the model's interface.

#include "host/document/document.h"

#include <variant>

namespace gw::doc {

struct InsertedArt {
    Art* art;
};
struct RemovedArt {
    std::unique_ptr<Art> art;
    Art* parent;
    std::size_t index;
};
struct MovedArt {
    Art* art;
    Art* oldParent;
    std::size_t oldIndex;
};
struct ChangedArt {
    Art* art;
    ArtContent before;
};
struct InsertedLayer {
    Layer* layer;
};
struct RemovedLayer {
    std::unique_ptr<Layer> layer;
    std::size_t index;
};
struct RetitledLayer {
    Layer* layer;
    std::string before;
};
struct ChangedResources {
    DocumentResources before;
};

using UndoRecord = std::variant<InsertedArt, RemovedArt, MovedArt, ChangedArt, InsertedLayer,
                                RemovedLayer, RetitledLayer, ChangedResources>;

struct UndoStep {
    std::vector<UndoRecord> records;
    uint64_t contentState = 0; // the drawing's state once the step is done, kept through undo/redo
};

struct Document::UndoLog {
    std::vector<UndoStep> steps;
    std::vector<UndoStep> redoSteps; // latest undone last; any new record clears it
    bool stepOpen = false;
    bool replaying = false; // undo or redo in progress: record nothing
    bool recording = true;
    uint64_t baseContentState = 0; // the state below every step
    uint64_t lastContentState = 0;
};

// Tree surgery that keeps indices, the live-node set and listeners right.
struct DocumentEdit {
    static void record(Document& d, UndoRecord r);
    // A change outside the history is a state no undo comes back to.
    static void changedUnrecorded(Document& d);
    // Whether a change made now goes into the history; callers skip building records otherwise.
    static bool recording(const Document& d) { return d.undo_->recording && !d.undo_->replaying; }
    static void notify(Document& d, ChangeKind kind, const Art* art);
    // The node's bounds and its ancestors' are measured again when next asked.
    static void forgetBounds(Document& d, const Art* art);
    static void notifySubtree(Document& d, ChangeKind kind, const Art* art);

    static void attach(Document& d, Art* parent, std::size_t index, std::unique_ptr<Art> art);
    static std::unique_ptr<Art> detach(Document& d, Art* art);
    static void attachLayer(Document& d, std::size_t index, std::unique_ptr<Layer> layer);
    static std::unique_ptr<Layer> detachLayer(Document& d, Layer* layer);

    static void setLive(Document& d, Art* art, bool live);
    static std::unique_ptr<Art> newArt(Document& d, ArtType type);
    static std::unique_ptr<Layer> newLayer(std::string_view title);

    // Records the node's content, lets change() edit it, tells the listeners.
    template <class Change> static void modify(Document& d, Art* art, Change change) {
        if (d.source) d.source->beforeContentChange(*art);
        if (recording(d))
            record(d, ChangedArt{art, art->content_});
        else
            changedUnrecorded(d);
        const uint32_t attributes = art->content_.attributes;
        change(art->content_);
        if (art->content_.attributes != attributes) ++d.matchVersion_;
        notify(d, ChangeKind::Modified, art);
    }
    static ArtContent& content(Art* art) { return art->content_; }
    // Undoes one record and returns the record that does it again.
    static UndoRecord revert(Document& d, UndoRecord& record);
    // Reverts the latest step of `from` whole and pushes its inverse onto `to`.
    static bool replayLatest(Document& d, std::vector<UndoStep>& from, std::vector<UndoStep>& to);
    // Drops the steps; the nodes only they held go to the graveyard.
    static void discard(Document& d, std::vector<UndoStep>& steps);
    static std::size_t layerIndex(const Document& d, const Layer* layer);
    static void changeResources(Document& d, const DocumentResources& next);
    static bool isOwnedPart(const Art* art);
    static bool isContainer(const Art* art);
};

} // namespace gw::doc
