/*
 * Adapts the host's selection and eyedropper gestures to the canvas's press, move and release
 * calls, and lists both tools in one table. A row joins a tool's name, shortcut, icon and hint to
 * a function that makes a fresh canvas tool, so the window and the canvas draw on the same entry.
 * Lookup goes by name, and only for tools that no module owns. The table must keep the order of
 * the host's own name list, which is checked at compile time.
 */
#include "host/ui/builtin_tools.h"

#include "host/editing/eyedropper.h"
#include "host/runtime/host_objects.h"
#include "host/ui/canvas_overlays.h"
#include "host/ui/selection_tool.h"
#include "host/ui/tool_icons.h"

#include <QObject>

#include <iterator>
#include <string_view>

namespace gw::ui {

namespace {

class SelectionCanvasTool : public CanvasTool {
  public:
    ToolResult press(const ToolInput& input) override {
        const bool shift = input.modifiers & Qt::ShiftModifier;
        return resultOf(gesture_.press(input.document, input.view, input.at, shift), false);
    }
    ToolResult move(const ToolInput& input) override {
        // Hovering without the left button never reaches the gesture, so it costs no repaint.
        if (!(input.buttons & Qt::LeftButton)) return ToolResult::Nothing;
        return resultOf(gesture_.drag(input.document, input.view, input.at), false);
    }
    ToolResult release(const ToolInput& input) override {
        const bool alt = input.modifiers & Qt::AltModifier;
        return resultOf(gesture_.release(input.document, input.view, input.at, alt), true);
    }
    QCursor cursor() const override { return Qt::ArrowCursor; }
    void paintOverlay(QPainter& painter) const override {
        paintMarquee(painter, gesture_.marquee());
    }

  private:
    // The gesture reports ArtMoved both while dragging and at the end. `released` tells them
    // apart: a drag gives ArtChanging and the release ArtEdited, so listeners hear of a whole move
    // once.
    static ToolResult resultOf(SelectionTool::Outcome outcome, bool released) {
        switch (outcome) {
        case SelectionTool::Outcome::Nothing:
            return ToolResult::OverlayChanged; // the marquee follows the cursor
        case SelectionTool::Outcome::SelectionChanged:
            return ToolResult::SelectionChanged;
        case SelectionTool::Outcome::ArtMoved:
            return released ? ToolResult::ArtEdited : ToolResult::ArtChanging;
        }
        return ToolResult::Nothing;
    }

    // Carries the state of one gesture from press to release, so the same tool object has to
    // receive all of its events.
    SelectionTool gesture_;
};

class EyedropperCanvasTool : public CanvasTool {
  public:
    // The whole job is done on the press. Unless art was restyled the result is Nothing, which
    // spares a repaint and a change notice.
    ToolResult press(const ToolInput& input) override {
        const doc::ViewPoint at{input.at.x(), input.at.y()};
        return editing::pickStyle(input.document, input.view, at) ==
                       editing::EyedropperResult::ArtRestyled
                   ? ToolResult::ArtEdited
                   : ToolResult::Nothing;
    }
    ToolResult move(const ToolInput&) override { return ToolResult::Nothing; }
    ToolResult release(const ToolInput&) override { return ToolResult::Nothing; }
    QCursor cursor() const override { return Qt::PointingHandCursor; }
};

template <class T> std::unique_ptr<CanvasTool> make() {
    return std::make_unique<T>();
}

// Rows stand in the order of kHostToolNames. The hints are only marked for translation here, under
// the "QObject" context, which the lookup has to use as well.
constexpr BuiltInTool kBuiltInTools[] = {
    {kSelectionToolName, 'V', selectionToolIcon,
     QT_TRANSLATE_NOOP("QObject", "Click to select, Shift-click to add or remove, drag to move; "
                                  "drag on empty canvas for a marquee (with Alt: anchor points "
                                  "only)"),
     make<SelectionCanvasTool>},
    {kEyedropperToolName, 'I', eyedropperToolIcon,
     QT_TRANSLATE_NOOP("QObject", "Click art to give its fill and stroke to the selection"),
     make<EyedropperCanvasTool>},
};

// The sizes are compared first, so the loop's index fits both arrays. The string_view makes the
// comparison one of characters, not of pointers.
constexpr bool rowsFollowTheHostsTools() {
    if (std::size(kBuiltInTools) != kHostToolNames.size()) return false;
    for (std::size_t i = 0; i < kHostToolNames.size(); ++i)
        if (std::string_view(kBuiltInTools[i].name) != kHostToolNames[i]) return false;
    return true;
}
static_assert(rowsFollowTheHostsTools(), "one row for each of the host's own tools, in order");

} // namespace

std::span<const BuiltInTool> builtInTools() {
    return kBuiltInTools;
}

const BuiltInTool* builtInToolFor(const Tool& tool) {
    // Tested before the names, so a module's tool that shares a built-in name does not get the
    // built-in behaviour.
    if (tool.owner) return nullptr;
    for (const BuiltInTool& row : kBuiltInTools)
        if (tool.name == row.name) return &row;
    return nullptr;
}

} // namespace gw::ui
