/*
 * Chooses a canvas tool: a module tool when the tool has an owner, otherwise its built-in row's,
 * or null without a match.
 */
#include "host/ui/canvas_tool.h"

#include "host/runtime/host_objects.h"
#include "host/ui/builtin_tools.h"
#include "host/ui/module_canvas_tool.h"

namespace gw::ui {

std::unique_ptr<CanvasTool> makeCanvasTool(Host& host, ToolEvents& events, const Tool* tool) {
    if (!tool) return nullptr;
    if (tool->owner) return std::make_unique<ModuleCanvasTool>(host, events);
    const BuiltInTool* row = builtInToolFor(*tool);
    return row ? row->make() : nullptr;
}

} // namespace gw::ui
