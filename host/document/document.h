#pragma once
// One open drawing: layers, the art tree, styles, text resources, artboards, views and undo.
//
// A node stays at its address until the document is destroyed, even after it is removed (undo
// keeps it), so `contains` can refuse a stale pointer and a new node never reuses the address of
// a dead one. Handles given out to modules are node keys, looked up in a table of their own.

#include "host/document/art.h"
#include "host/document/style.h"
#include "host/document/text.h"
#include "host/document/types.h"
#include "host/document/view.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace gw::doc {

// Paint order codes for creating art and layers.
enum class Placement : int16_t {
    Above = 1,          // just in front of the reference, same parent
    Below = 2,          // just behind the reference
    InsideOnTop = 3,    // frontmost child of the reference
    InsideOnBottom = 4, // backmost child of the reference
    AboveAll = 5,       // layers: above all layers
    BelowAll = 6,       // layers: below all layers
};

enum class RulerUnits : int {
    Inches = 1,
    Centimeters = 2,
    Points = 3,
    Picas = 4,
    Millimeters = 5,
    Pixels = 6
};

struct Artboard {
    std::string name;
    ArtRect bounds;
    ArtPoint rulerOrigin; // from the top-left corner, y counted downwards
    bool operator==(const Artboard&) const = default;
};

// The page corner that artwork coordinates (y up) count from. Top-left makes the numbers a
// person reads with y down equal the drawing's own; bottom-left is the older y-up convention.
enum class PageOrigin { TopLeft, BottomLeft };

// The one artboard of a width × height page: bounds in artwork coordinates, and the ruler
// origin at the corner the convention counts from.
Artboard pageArtboard(float width, float height, PageOrigin origin);

// Art matches when its type equals `type` (-1 any) and (attributes & mask) == value.
struct MatchSpec {
    int16_t type = -1;
    uint32_t mask = 0;
    uint32_t value = 0;
    bool operator==(const MatchSpec&) const = default;
};

// What the per-handle queries need (is it live, its type, its bounds), kept apart from the
// content: a module's search asks it of every node on every cursor move, so it must stay in cache.
struct NodeEntry {
    NodeEntry(Art* node, ArtType nodeType) : art(node), type(nodeType) {}
    Art* art;
    ArtType type;
    bool live = false;

  private:
    friend class Document;
    friend struct DocumentEdit;
    // The bounds hold until the node or something under it changes (text frames: also the
    // document-wide styles they are measured by). Unknown bounds imply unknown bounds all the way
    // up, so forgetting can stop at the first unknown ancestor.
    mutable bool boundsKnown = false;
    mutable std::optional<ArtRect> bounds;
};

enum class ChangeKind {
    Inserted,  // the node is now in the tree (also when undo brings it back)
    Removed,   // the node is about to leave the tree; still readable during the call
    Modified,  // its content changed (geometry, style, attributes, name or text)
    Resources, // a document-wide setting changed; art is null
};

struct ArtChange {
    ChangeKind kind;
    const Art* art;
};

// Document-wide settings; undo restores them as one value.
struct DocumentResources {
    std::vector<NamedGraphicStyle> graphicStyles;
    std::vector<CharStyle> charStyles; // the normal style is always first
    std::vector<Artboard> artboards;
    int activeArtboard = 0;
    RulerUnits rulerUnits = RulerUnits::Points;
    ArtRect documentRect;
    PathStyle currentPathStyle; // the style new art is given
    bool operator==(const DocumentResources&) const = default;
};

// Opaque here; the file format that made the document fills it in. The document tells it
// before art changes, so it can keep what it needs of the art as read only for changed art.
struct DocumentSource {
    virtual ~DocumentSource() = default;
    virtual void beforeContentChange(const Art& art) const { (void)art; }
    // Children are about to be added to, removed from or reordered in `parent`.
    virtual void beforeChildrenChange(const Art& parent) const { (void)parent; }
};

// How deep art may stand below its layer group, owned parts counted. Deeper creation and moves
// are refused, so every walk of the tree (painting, bounds, export, the dump) may recurse.
constexpr std::size_t kMaxArtDepth = 512;

// The bounds of a point text's glyphs, from whoever has the fonts (the painting layer, once an
// application runs); nullopt where it cannot tell. Text that names a font is measured by it;
// text in the host's own font keeps the estimate it always had, so nothing shown of it moves.
using TextMeasure = std::optional<ArtRect> (*)(const Document& document, const Art& frame);
void setTextMeasure(TextMeasure measure);

class Document {
  public:
    Document(); // no layers, one view
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // A page of width × height points with one artboard and one layer "Layer 1".
    static std::unique_ptr<Document> createBlank(float width, float height,
                                                 PageOrigin origin = PageOrigin::BottomLeft);

    std::string filePath; // where it was opened from or last saved to
    // Relative picture hrefs in the file it was read from name files from here.
    std::string picturesFolder;
    // What the reader kept of that file for the writer: what the document does not model.
    std::shared_ptr<const DocumentSource> source;

    // ---- layers, bottom layer first -------------------------------------------------------
    const std::vector<std::unique_ptr<Layer>>& layers() const { return layers_; }
    Layer* insertLayer(Layer* reference, Placement placement, std::string_view title = {});
    bool removeLayer(Layer* layer); // refuses the last layer
    void setLayerTitle(Layer* layer, std::string_view title);
    void setLayerEditable(Layer* layer, bool editable);
    void setLayerVisible(Layer* layer, bool visible);
    Layer* layerByTitle(std::string_view title) const;
    Layer* currentLayer() const;
    void setCurrentLayer(Layer* layer);
    bool contains(const Layer* layer) const;

    // ---- the live-node set ---------------------------------------------------------------------
    // True while the node is part of the document, owned parts included (result groups, frame
    // paths and what they hold). O(1). Any pointer may be asked, even one of a closed document:
    // it is looked up, never followed; keys need the node table below instead.
    bool contains(const Art* art) const { return live_.contains(art); }
    // The node with this key while it is part of this document; null for any other key. O(1)
    // without touching the node itself.
    const NodeEntry* liveNode(uint64_t key) const {
        const uint64_t index = key & 0xffffffffu;
        if (key >> 32 != serial_ || index >= nodes_.size() || !nodes_[index].live) return nullptr;
        return &nodes_[index];
    }

    // ---- creating and removing art (null / false on a refused request) -------------------------
    // Types: Group, Path, CompoundPath, PluginArt (with an empty result group) and TextFrame
    // (point text at the origin). Placement 1..4; InsideOn* needs a container reference
    // (group, compound path, layer group); Above/Below need a reference with a parent.
    Art* createArt(ArtType type, Placement placement, Art* reference);
    // Area and path text come with an empty frame path to fill through setPath.
    Art* createTextFrame(TextKind kind, Placement placement, Art* reference, ArtPoint anchor = {},
                         int orientation = 0);
    bool removeArt(Art* art); // refuses layer groups, result groups and frame paths
    // Moves art to a new place in the tree (undoable); refuses moving into its own subtree.
    bool moveArt(Art* art, Placement placement, Art* reference);
    // Whether art of `height` levels (1: a leaf) put at `placement` of `reference` would stand
    // deeper than kMaxArtDepth: the reason such a creation or move is refused.
    bool nestsTooDeep(Placement placement, Art* reference, std::size_t height = 1) const;

    // ---- changing art ------------------------------------------------------------------------
    void setName(Art* art, std::string_view name);
    void setSvgId(Art* art, std::string_view id);
    // Only the bits in mask; a change of the selected bit alone is not an undo step.
    void setAttributes(Art* art, uint32_t mask, uint32_t value);
    // A new fill or stroke colour (or none) also ends a gradient shown in place of the old one.
    void setStyle(Art* art, const PathStyle& style);
    void setAppearance(Art* art, const Appearance& appearance);

    void setPath(Art* path, std::vector<Anchor> anchors, bool closed);
    void setAnchorCount(Art* path, std::size_t count); // new anchors copy the last one
    bool setAnchors(Art* path, std::size_t first, std::span<const Anchor> anchors);
    void setClosed(Art* path, bool closed);
    void setAnchorSelection(Art* path, std::size_t index, AnchorSelection state);

    // Points and handles move; point text's matrix composes (area and path text follow their
    // path); what the appearance places moves with the art; strokes scale by strokeScale. Refused
    // (false, nothing changed) when a point, text placement or stroke would leave what the model
    // can represent.
    bool transform(Art* art, const Matrix& m, double strokeScale = 1);

    void setTextContents(Art* frame, std::string_view utf8);
    void setTextData(Art* frame, const TextData& text); // whole text record at once
    void setPluginSource(Art* pluginArt, std::string_view pluginSource);

    // Geometric bounds (no stroke); nullopt for empty groups and paths without anchors.
    std::optional<ArtRect> bounds(const Art* art) const;
    std::optional<ArtRect> bounds(const NodeEntry& node) const {
        if (!node.boundsKnown) measure(node);
        return node.bounds;
    }
    // Measured now with nothing taken from the cache: what bounds() must agree with.
    std::optional<ArtRect> freshBounds(const Art* art) const;

    // ---- selection (not recorded for undo, like a host) -----------------------------------------
    void deselectAll();

    // ---- finding art -----------------------------------------------------------------------
    // Document order: layers bottom first, each tree depth-first, parent before children, back to
    // front. Layer groups and owned parts (result groups, frame paths) are not matched.
    std::vector<Art*> matchArt(std::span<const MatchSpec> specs) const;
    void matchArt(std::span<const MatchSpec> specs, std::vector<Art*>& out) const;
    Art* findById(std::string_view svgId) const; // first in document order, owned parts included
    // Visits every node in document order, owned parts included (after their owner).
    void forEachArt(const std::function<void(Art*)>& visit) const;

    // ---- styles, artboards, units ------------------------------------------------------------
    const DocumentResources& resources() const { return resources_; }
    void setResources(const DocumentResources& resources); // whole record, undoable

    const NamedGraphicStyle* graphicStyle(std::string_view name) const;
    bool addGraphicStyle(const NamedGraphicStyle& style); // false when the name is taken
    bool applyGraphicStyle(Art* art, std::string_view name);
    void setCurrentPathStyle(const PathStyle& style);
    const std::vector<Artboard>& artboards() const { return resources_.artboards; }
    int activeArtboard() const { return resources_.activeArtboard; }
    RulerUnits rulerUnits() const { return resources_.rulerUnits; }
    void setRulerUnits(RulerUnits units);
    ArtRect documentRect() const { return resources_.documentRect; }

    // ---- text engine -------------------------------------------------------------------------
    const CharStyle* charStyle(std::string_view name) const;
    const CharStyle& normalCharStyle() const { return resources_.charStyles.front(); }
    TextStatus createCharStyle(std::string_view name);
    TextStatus setCharFeatures(std::string_view name, const CharFeatures& features); // replaces
    // The frame's whole text; frame null when art is not a live text frame.
    TextRange textRange(Art* frame) const;
    // Inserts ISO 8859-1 text at the range's end; the range grows to cover it.
    TextStatus insertLatin1(TextRange& range, std::string_view latin1);
    TextStatus insertUtf8(TextRange& range, std::string_view utf8);
    // One style per frame in this engine: a style applied to any range styles the whole frame.
    TextStatus applyCharStyle(const TextRange& range, std::string_view name);
    float fontSize(const Art* frame) const; // effective: override, style, normal style
    float leading(const Art* frame) const;

    // ---- undo ----------------------------------------------------------------------------------
    // Everything from one beginStep to the next is one step; changes made before any beginStep
    // form a step of their own. undo() reverts the latest step whole; redo() applies the latest
    // undone step again, with the same nodes. Any new change forgets the undone steps.
    void beginStep();
    bool canUndo() const;
    bool undo();
    bool canRedo() const;
    bool redo();
    void clearUndo(); // after loading: the loaded state is the start
    // Off while a file is read into the document: nothing is recorded (the history is cleared
    // first, so no step can replay over unrecorded changes), and removed nodes keep their
    // addresses all the same.
    void setRecordingUndo(bool on);

    // ---- change tracking -----------------------------------------------------------------------
    uint64_t version() const { return version_; } // grows with every change
    // Names what the drawing holds, for an unsaved mark without comparing whole drawings: undo
    // and redo come back to the value a state had; any other change, recorded or not, gives a
    // value not seen before. Selection is not content and leaves it.
    uint64_t contentState() const;
    // Grows with every change that can alter which art a match finds: art inserted, removed or
    // moved, attributes changed. Geometry, style and text edits leave it.
    uint64_t matchVersion() const { return matchVersion_; }
    uint32_t serial() const { return serial_; } // unique among the documents of the process
    using Listener = std::function<void(const ArtChange&)>;
    int addListener(Listener listener);
    void removeListener(int id);

    // ---- views, view 0 first ---------------------------------------------------------------
    const std::vector<std::unique_ptr<DocumentView>>& views() const { return views_; }
    DocumentView* addView();
    bool removeView(DocumentView* view); // refuses the last view

  private:
    friend struct DocumentEdit;
    struct UndoLog;
    void measure(const NodeEntry& node) const; // its bounds, cached until the next change

    std::vector<std::unique_ptr<Layer>> layers_;
    Layer* currentLayer_ = nullptr;
    DocumentResources resources_;
    std::unordered_set<const Art*> live_;
    std::vector<NodeEntry> nodes_; // by the low half of a key; every node that ever joined
    uint32_t serial_;
    std::vector<std::unique_ptr<Art>> graveyard_; // forgotten nodes: addresses stay reserved
    std::vector<std::unique_ptr<Layer>> layerGraveyard_;
    std::unique_ptr<UndoLog> undo_;
    uint64_t version_ = 0;
    uint64_t matchVersion_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
    std::vector<std::unique_ptr<DocumentView>> views_;
};

} // namespace gw::doc
