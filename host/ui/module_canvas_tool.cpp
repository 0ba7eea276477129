/*
 * Forwards presses, moves and releases on the canvas to the shared ToolEvents, with the view and
 * the pixel position, and reports each as ModuleMessaged. The cursor takes another path: its id
 * comes from the host's objects and its image from the resources of the current tool's owner.
 */
#include "host/ui/module_canvas_tool.h"

#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/tool_events.h"
#include "host/ui/module_cursor.h"

namespace gw::ui {

namespace {

doc::ViewPoint viewPoint(QPoint at) {
    return {at.x(), at.y()};
}

} // namespace

ToolResult ModuleCanvasTool::press(const ToolInput& input) {
    events_.down(input.view, viewPoint(input.at));
    return ToolResult::ModuleMessaged;
}

ToolResult ModuleCanvasTool::move(const ToolInput& input) {
    events_.move(input.view, viewPoint(input.at));
    return ToolResult::ModuleMessaged;
}

ToolResult ModuleCanvasTool::release(const ToolInput& input) {
    events_.up(input.view, viewPoint(input.at));
    return ToolResult::ModuleMessaged;
}

QCursor ModuleCanvasTool::cursor() const {
    // The module changes its cursor while it handles messages, so it is looked up each time.
    const Tool* tool = events_.current();
    const int id = host_.objects().cursor;
    // A gap anywhere in this chain gives null, and so the cross cursor below; an id of 0 does the
    // same.
    const auto* resources =
        tool && tool->owner && tool->owner->resources ? &*tool->owner->resources : nullptr;
    const resources::Cursor* found = resources && id ? resources->cursor(id) : nullptr;
    if (!found) return Qt::CrossCursor;
    // The conversion runs the first time an id is looked up here; later calls return the stored
    // cursor.
    auto cached = cursors_.find(id);
    if (cached == cursors_.end()) cached = cursors_.emplace(id, cursorFromResource(*found)).first;
    return cached->second;
}

} // namespace gw::ui
