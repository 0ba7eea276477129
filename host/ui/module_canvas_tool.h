#pragma once
// A module's tool on the canvas: every input goes to the module as a tool message, and the
// cursor is the resource the module last asked for.

#include "host/ui/canvas_tool.h"

#include <map>

namespace gw::ui {

class ModuleCanvasTool : public CanvasTool {
  public:
    ModuleCanvasTool(Host& host, ToolEvents& events) : host_(host), events_(events) {}

    ToolResult press(const ToolInput& input) override;
    ToolResult move(const ToolInput& input) override;
    ToolResult release(const ToolInput& input) override;
    QCursor cursor() const override;

  private:
    Host& host_;
    ToolEvents& events_;
    mutable std::map<int, QCursor> cursors_; // converted once per resource
};

} // namespace gw::ui
