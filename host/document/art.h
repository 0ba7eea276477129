#pragma once
// Nodes of the art tree and the layers that hold them. Read-only here: every change goes
// through Document so that undo, the live-node set and change listeners stay truthful.

#include "host/document/appearance.h"
#include "host/document/out_of_line.h"
#include "host/document/style.h"
#include "host/document/types.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gw::doc {

class Document;
class Layer;

enum class ArtType : int16_t {
    Group = 1,
    Path = 2,
    CompoundPath = 3,
    PluginArt = 10, // visible form is its result group
    TextFrame = 12,
};

// The type's name as logs and dumps show it: "group", "path", "compound-path", ...
const char* artTypeName(ArtType type);

// Attribute bits of an art object.
namespace attr {
inline constexpr uint32_t Selected = 1;
inline constexpr uint32_t Locked = 2;
inline constexpr uint32_t Hidden = 4;
} // namespace attr

// A handle equal to its anchor point is retracted.
struct Anchor {
    ArtPoint point;
    ArtPoint in;
    ArtPoint out;
    bool corner = false;
    bool operator==(const Anchor&) const = default;
};

// Per-anchor selection state.
enum class AnchorSelection : uint8_t {
    None = 0,
    Anchor = 1,
    InHandle = 2,
    OutHandle = 3,
    BothHandles = 4
};

// Segment i runs from anchors[i].point via anchors[i].out and anchors[i+1].in to
// anchors[i+1].point; a closed path has segment n-1 back to anchor 0.
struct PathData {
    std::vector<Anchor> anchors;
    std::vector<AnchorSelection> selection; // same length as anchors
    bool closed = false;
    bool operator==(const PathData&) const = default;
};

enum class TextKind : int { Point = 0, Area = 1, OnPath = 2 };

enum class FontStyle : int { Normal = 0, Italic = 1, Oblique = 2 };

// Names of fonts, first choice first, as written, or the generic serif, sans-serif, monospace,
// cursive and fantasy. Copies share one list: every text under a group that names a font, and
// every undo record of it, holds the group's list, however long the file made it.
class FontFamilies {
  public:
    FontFamilies() = default;
    FontFamilies(std::vector<std::string> names)
        : names_(names.empty()
                     ? nullptr
                     : std::make_shared<const std::vector<std::string>>(std::move(names))) {}
    FontFamilies(std::initializer_list<std::string> names)
        : FontFamilies(std::vector<std::string>(names)) {}

    const std::vector<std::string>& names() const { return names_ ? *names_ : none(); }
    bool empty() const { return names_ == nullptr; }
    auto begin() const { return names().begin(); }
    auto end() const { return names().end(); }

    bool operator==(const FontFamilies& other) const {
        return names_ == other.names_ || names() == other.names();
    }
    bool operator==(const std::vector<std::string>& other) const { return names() == other; }

  private:
    static const std::vector<std::string>& none() {
        static const std::vector<std::string> value;
        return value;
    }
    std::shared_ptr<const std::vector<std::string>> names_;
};

// The font a text asks for. No families means the host's own sans font, as text made in the
// host has.
struct TextFont {
    FontFamilies families;
    int weight = 400; // 1 to 1000; 400 normal, 700 bold
    FontStyle style = FontStyle::Normal;
    float stretch = 100; // width in percent of the normal face: 75 condensed, 125 expanded
    bool operator==(const TextFont&) const = default;
};

struct TextData {
    TextKind kind = TextKind::Point;
    std::string contents;          // UTF-8; '\r' separates paragraphs
    std::string charStyle;         // character style name; empty means the normal style
    std::optional<float> fontSize; // local override of the style's size
    // Glyph space (y up) to artwork; for point text its origin is the baseline start.
    Matrix matrix;
    int orientation = 0;  // 0 horizontal, 1 vertical
    float pathOffset = 0; // text on a path: start offset along the path, points
    TextFont font;
    bool operator==(const TextData&) const = default;
};

// Everything of a node except its place in the tree; undo restores it as one value. What only
// some art uses is held out of line, so a plain path does not carry room for it.
struct ArtContent {
    PathStyle style;
    PathData path; // Path only
    // Null for plain paint, as most art has; shared, so that undo records stay small.
    std::shared_ptr<const Appearance> appearance;
    std::string svgId;
    OutOfLine<std::string> name;
    OutOfLine<TextData> text;            // TextFrame only
    OutOfLine<std::string> pluginSource; // PluginArt only: the id of what a <use> referenced
    uint32_t attributes = 0;
    bool operator==(const ArtContent&) const = default;
};

class Art {
  public:
    ArtType type() const { return type_; }
    const ArtContent& content() const { return content_; }

    // Owner in the tree: the group, compound path or layer group holding it; for a result
    // group its plug-in art, for a frame path its text frame; null for a layer group.
    Art* parent() const { return parent_; }
    Layer* layer() const; // the layer it belongs to
    bool isLayerGroup() const { return layerOfGroup_ != nullptr; }

    // Children in paint order, back to front (groups, compound paths, layer groups).
    const std::vector<std::unique_ptr<Art>>& children() const { return children_; }
    std::size_t indexInParent() const { return index_; } // among the parent's children

    // The host's sibling order runs top-down: first child is the frontmost.
    Art* topmostChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    Art* nextBelow() const; // the sibling painted just behind this one, or null

    Art* resultGroup() const {
        return owned_.get() && type_ == ArtType::PluginArt ? owned_.get() : nullptr;
    }
    Art* framePath() const {
        return owned_.get() && type_ == ArtType::TextFrame ? owned_.get() : nullptr;
    }

    const std::string& name() const { return *content_.name; }
    const std::string& svgId() const { return content_.svgId; }
    uint32_t attributes() const { return content_.attributes; }
    bool has(uint32_t attribute) const { return (content_.attributes & attribute) != 0; }
    const PathStyle& style() const { return content_.style; }
    const Appearance& appearance() const;

    const std::vector<Anchor>& anchors() const { return content_.path.anchors; }
    const std::vector<AnchorSelection>& anchorSelection() const { return content_.path.selection; }
    bool closed() const { return content_.path.closed; }
    std::size_t segmentCount() const; // n-1 open, n closed (0 for fewer than two anchors open)

    const TextData& text() const { return *content_.text; }
    const std::string& pluginSource() const { return *content_.pluginSource; }

    // Its number among the nodes of every document, given when it first joins one (0 before);
    // never reused, so a key kept past a close finds nothing.
    uint64_t key() const { return key_; }

  private:
    friend class Document;
    friend struct DocumentEdit;
    explicit Art(ArtType type) : type_(type) {}

    ArtContent content_;
    Art* parent_ = nullptr;
    std::size_t index_ = 0;
    Layer* layerOfGroup_ = nullptr; // set on a layer group only
    std::vector<std::unique_ptr<Art>> children_;
    std::unique_ptr<Art> owned_; // result group or frame path
    uint64_t key_ = 0;
    ArtType type_;
};

// A layer's state lives in its layer group's attributes: locked = not editable, hidden = not
// visible, so ancestor checks on art see the layer like any other group.
class Layer {
  public:
    const std::string& title() const { return title_; }
    Art* group() const { return group_.get(); } // the layer's first art
    bool editable() const { return !group_->has(attr::Locked); }
    bool visible() const { return !group_->has(attr::Hidden); }

  private:
    friend class Document;
    friend struct DocumentEdit;
    Layer() = default;

    std::string title_;
    std::unique_ptr<Art> group_;
};

} // namespace gw::doc
