#include "host/runtime/tool_events.h"

#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "hostapi/ai_suites.h"

namespace gw {

HostErr ToolEvents::choose(Tool* tool) {
    HostObjects& objects = host_.objects();
    Tool* before = objects.selectedTool;
    if (tool == before) return kNoErr;
    // A press cannot outlive the tool it began with.
    buttonDown_ = false;
    objects.selectedTool = tool;
    HostErr result = kNoErr;
    if (before) result = send(before, kDeselectSelector, nullptr, {});
    if (tool) result = send(tool, kSelectSelector, nullptr, {});
    return result;
}

Tool* ToolEvents::current() const {
    return host_.objects().selectedTool;
}

HostErr ToolEvents::move(doc::DocumentView& view, doc::ViewPoint at) {
    Tool* tool = current();
    if (buttonDown_) return send(tool, kMouseDragSelector, &view, at);
    if (!tool || !(tool->options & kToolWantsToTrackCursor)) return kNoErr;
    return send(tool, kTrackCursorSelector, &view, at);
}

HostErr ToolEvents::down(doc::DocumentView& view, doc::ViewPoint at) {
    buttonDown_ = true;
    return send(current(), kMouseDownSelector, &view, at);
}

HostErr ToolEvents::up(doc::DocumentView& view, doc::ViewPoint at) {
    // A release without a press still reaches the tool: two-click mode counts releases.
    buttonDown_ = false;
    return send(current(), kMouseUpSelector, &view, at);
}

HostErr ToolEvents::editOptions(Tool* tool) {
    return send(tool, kEditOptionsSelector, nullptr, {});
}

HostErr ToolEvents::increaseDiameter() {
    return send(current(), kIncreaseDiameterSelector, nullptr, {});
}

HostErr ToolEvents::send(Tool* tool, const char* selector, doc::DocumentView* view,
                         doc::ViewPoint at) {
    if (!tool || !tool->owner) return kNoErr;
    ToolMessage message{};
    message.tool = reinterpret_cast<ToolHandle>(tool);
    if (view) {
        const doc::ArtPoint cursor = view->viewToArt(at);
        message.cursor = {cursor.x, cursor.y};
    }
    return host_.send(*tool->owner, kToolCaller, selector, &message.d);
}

} // namespace gw
