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
    tracked_.reset();
    objects.selectedTool = tool;
    HostErr result = kNoErr;
    if (before) result = send(before, kDeselectSelector, nullptr, {});
    if (tool) result = send(tool, kSelectSelector, nullptr, {});
    return result;
}

Tool* ToolEvents::current() const {
    return host_.objects().selectedTool;
}

HostErr ToolEvents::reselect() {
    Tool* tool = current();
    if (!tool) return kNoErr;
    choose(nullptr);
    return choose(tool);
}

HostErr ToolEvents::move(doc::DocumentView& view, doc::ViewPoint at) {
    Tool* tool = current();
    tracked_ = Tracked{&view, at};
    if (buttonDown_) return send(tool, kMouseDragSelector, &view, at);
    if (!tool || !(tool->options & kToolWantsToTrackCursor)) return kNoErr;
    return send(tool, kTrackCursorSelector, &view, at);
}

HostErr ToolEvents::down(doc::DocumentView& view, doc::ViewPoint at) {
    // A pointer that jumped (a tablet, a warp) gets the movement a mouse would have reported,
    // so the tool snaps where the press is and not where it last saw the cursor.
    if (!buttonDown_ && !(tracked_ && tracked_->view == &view && tracked_->at == at))
        move(view, at);
    buttonDown_ = true;
    return send(current(), kMouseDownSelector, &view, at);
}

HostErr ToolEvents::up(doc::DocumentView& view, doc::ViewPoint at) {
    // A release without a press still reaches the tool: two-click mode counts releases.
    buttonDown_ = false;
    tracked_ = Tracked{&view, at};
    return send(current(), kMouseUpSelector, &view, at);
}

HostErr ToolEvents::keysChanged(doc::DocumentView& view) {
    if (!tracked_ || tracked_->view != &view) return kNoErr;
    return move(view, tracked_->at);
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
