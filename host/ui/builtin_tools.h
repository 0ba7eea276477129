#pragma once
// The host's own tools as the window offers them, one row each: everything that tells one
// from another lives here, so nothing else compares tool names.

#include "host/ui/canvas_tool.h"

#include <QIcon>

#include <memory>
#include <span>

namespace gw::ui {

struct BuiltInTool {
    const char* name; // as the host's objects and the modules know it
    char shortcut;    // the key designers already know
    QIcon (*icon)();
    const char* hint; // the status bar's, translated where shown
    std::unique_ptr<CanvasTool> (*make)();
};

std::span<const BuiltInTool> builtInTools();
// Null for a module's tool.
const BuiltInTool* builtInToolFor(const Tool& tool);

} // namespace gw::ui
