#pragma once
// The one place where a pointer on a view and the tool keys become the "AI Tool" messages a
// host sends: the window's canvas and the session runner both go through it, so a script and a
// person drive the tool alike. Only tools of modules get messages; the host's own tools (the
// Selection Tool, the eyedropper) are the front end's business.

#include "host/document/view.h"
#include "hostapi/types.h"

#include <optional>

namespace gw {

class Host;
struct Tool;

class ToolEvents {
  public:
    explicit ToolEvents(Host& host) : host_(host) {}

    // Makes `tool` the current tool: "AI Deselect" to the one before, then "AI Select" to this
    // one. Choosing the current tool again sends nothing; null chooses no tool.
    HostErr choose(Tool* tool);
    Tool* current() const;
    // The drawing under the current tool was replaced: "AI Deselect" and "AI Select" again, so
    // the tool keeps nothing it saw of the old one.
    HostErr reselect();

    // The cursor at a view pixel: "AI Mouse Drag" while the button is down, otherwise
    // "AI Track Cursor" for a tool that asked to track the cursor.
    HostErr move(doc::DocumentView& view, doc::ViewPoint at);
    // "AI Mouse Down", after the move to `at` when the cursor was last somewhere else.
    HostErr down(doc::DocumentView& view, doc::ViewPoint at);
    HostErr up(doc::DocumentView& view, doc::ViewPoint at); // "AI Mouse Up"
    bool buttonDown() const { return buttonDown_; }
    // The held modifier keys changed: the tool hears the cursor again where it last was on
    // `view`, as a movement there would tell it, so a key counts without moving the mouse.
    HostErr keysChanged(doc::DocumentView& view);
    // The cursor left the views: a key change has no cursor position to report.
    void cursorLeft() { tracked_.reset(); }

    // "AI Edit Options" to `tool` (a double-click on it in the toolbox).
    HostErr editOptions(Tool* tool);
    // "AI Increase Diameter" to the current tool (the "]" key).
    HostErr increaseDiameter();

  private:
    HostErr send(Tool* tool, const char* selector, doc::DocumentView* view, doc::ViewPoint at);

    struct Tracked {
        doc::DocumentView* view;
        doc::ViewPoint at;
    };

    Host& host_;
    bool buttonDown_ = false;
    std::optional<Tracked> tracked_; // where the tool last heard the cursor was
};

} // namespace gw
