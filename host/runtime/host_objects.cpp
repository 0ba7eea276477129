/*
 * Keeps the records that modules add in lists of separately allocated objects, so a record's
 * address stays fixed while its list grows and can serve as its handle. Lookups search those lists
 * and give null for what they do not find. The constructor adds the host's own tools first, which
 * gives them the lowest numbers.
 */
#include "host/runtime/host_objects.h"

#include "host/runtime/unicode_string.h"

#include <algorithm>
#include <cstdlib>

namespace gw {

namespace {

// The handle is only compared, not dereferenced, so a stale or foreign pointer can be passed in.
template <class T>
T* findByAddress(const std::vector<std::unique_ptr<T>>& list, const void* handle) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<T>& item) { return item.get() == handle; });
    return it == list.end() ? nullptr : it->get();
}

} // namespace

HostObjects::HostObjects() {
    // The host's own tools; modules place theirs next to them by number.
    for (const char* name : kHostToolNames) {
        Tool tool;
        tool.name = tool.title = tool.tooltip = name;
        // Each host tool gets a group and a toolset of its own.
        tool.group = newGroup();
        tool.toolset = newToolset();
        addTool(std::move(tool));
    }
}

// The map owns only the size and name of each block; the memory at its key must come from malloc
// or its kin.
HostObjects::~HostObjects() {
    for (auto& [address, block] : blocks)
        std::free(address);
}

Tool& HostObjects::addTool(Tool tool) {
    // The number equals the tool's index, which toolNumbered relies on; removing or reordering
    // tools would break that.
    tool.number = static_cast<int32_t>(tools_.size());
    tools_.push_back(std::make_unique<Tool>(std::move(tool)));
    return *tools_.back();
}

Tool* HostObjects::tool(ToolHandle handle) const {
    return findByAddress(tools_, handle);
}

Tool* HostObjects::toolNamed(const std::string& name) const {
    // With duplicate names the tool added first wins.
    for (const auto& tool : tools_)
        if (tool->name == name) return tool.get();
    return nullptr;
}

Tool* HostObjects::toolNumbered(int32_t number) const {
    return number >= 0 && number < static_cast<int32_t>(tools_.size()) ? tools_[number].get()
                                                                       : nullptr;
}

Annotator& HostObjects::addAnnotator(Annotator annotator) {
    annotators_.push_back(std::make_unique<Annotator>(std::move(annotator)));
    return *annotators_.back();
}

Timer& HostObjects::addTimer(Timer timer) {
    timers_.push_back(std::make_unique<Timer>(std::move(timer)));
    return *timers_.back();
}

Timer* HostObjects::timer(TimerHandle handle) const {
    return findByAddress(timers_, handle);
}

Notifier& HostObjects::addNotifier(Notifier notifier) {
    notifiers_.push_back(std::make_unique<Notifier>(std::move(notifier)));
    return *notifiers_.back();
}

} // namespace gw
