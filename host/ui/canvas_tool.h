#pragma once
// What a tool does with the mouse on the canvas. The canvas owns the gesture plumbing (panning,
// held keys, repainting, telling listeners); a tool says what an input meant.

#include "host/document/document.h"

#include <QCursor>
#include <QPoint>

#include <memory>

class QPainter;

namespace gw {
class Host;
class ToolEvents;
struct Tool;
} // namespace gw

namespace gw::ui {

struct ToolInput {
    doc::Document& document;
    doc::DocumentView& view;
    QPoint at; // view pixels
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButtons buttons; // held while the cursor moves
};

// What the canvas does once a tool has taken an input.
enum class ToolResult {
    Nothing,
    OverlayChanged,   // only what the tool draws over the artwork
    SelectionChanged, // repaint, and the panels show the new selection
    ArtChanging,      // repaint; the edit is not done, so nobody is told yet
    ArtEdited,        // the edit is done: the host tells its listeners once
    ModuleMessaged,   // a module's tool heard of it: its cursor and Info values may differ
};

class CanvasTool {
  public:
    virtual ~CanvasTool() = default;

    // The left button; the canvas keeps other buttons for panning.
    virtual ToolResult press(const ToolInput& input) = 0;
    // The cursor moved, with or without a button held.
    virtual ToolResult move(const ToolInput& input) = 0;
    virtual ToolResult release(const ToolInput& input) = 0;
    virtual QCursor cursor() const = 0;
    // Drawn over the artwork and annotations, in view pixels.
    virtual void paintOverlay(QPainter& /*painter*/) const {}
};

// The canvas behaviour of `tool`: a module's tool, a built-in one, or null for none.
std::unique_ptr<CanvasTool> makeCanvasTool(Host& host, ToolEvents& events, const Tool* tool);

} // namespace gw::ui
