#pragma once
// What modules add to the host and the host keeps for them: tools, annotators, timers,
// notifiers, memory blocks, Unicode strings, the Info panel's values and the cursor. Handles
// given to modules are the addresses of these records, checked before use.

#include "hostapi/types.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

struct LoadedModule;
struct UnicodeString;

// The host's own tools, numbered first in this order; modules find them by these names.
inline constexpr const char* kSelectionToolName = "Selection Tool";
inline constexpr const char* kEyedropperToolName = "Adobe Eyedropper Tool";
inline constexpr std::array kHostToolNames{kSelectionToolName, kEyedropperToolName};

struct Tool {
    std::string name;
    std::string title;
    std::string tooltip;
    LoadedModule* owner = nullptr; // null for the host's own tools
    int32_t number = 0;
    int group = 0;   // tools of one toolbox group share it
    int toolset = 0; // tools of one toolset share it
    int32_t options = 0;
    IconRef icon = nullptr;
    std::vector<int32_t> infoVars;
};

struct Annotator {
    std::string name;
    LoadedModule* owner = nullptr;
};

struct Timer {
    std::string name;
    LoadedModule* owner = nullptr;
    int32_t period = 60; // sixtieths of a second
    bool active = true;
    int32_t elapsed = 0; // since it last fired
};

struct Notifier {
    std::string name;
    std::string type; // the host notifier it listens to
    LoadedModule* owner = nullptr;
};

struct Block {
    std::size_t size = 0;
    std::string debugName;
};

class HostObjects {
  public:
    HostObjects(); // with the host's own tools
    ~HostObjects();

    // Tools, in the order they were added; the host's own come first.
    Tool& addTool(Tool tool); // gives it the next number
    Tool* tool(ToolHandle handle) const;
    Tool* toolNamed(const std::string& name) const;
    Tool* toolNumbered(int32_t number) const;
    const std::vector<std::unique_ptr<Tool>>& tools() const { return tools_; }
    int newGroup() { return nextGroup_++; }
    int newToolset() { return nextToolset_++; }
    Tool* selectedTool = nullptr;

    Annotator& addAnnotator(Annotator annotator);
    const std::vector<std::unique_ptr<Annotator>>& annotators() const { return annotators_; }

    Timer& addTimer(Timer timer);
    Timer* timer(TimerHandle handle) const;
    const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

    Notifier& addNotifier(Notifier notifier);
    const std::vector<std::unique_ptr<Notifier>>& notifiers() const { return notifiers_; }

    std::map<void*, Block> blocks;
    std::map<UnicodeString*, std::unique_ptr<UnicodeString>> unicodeStrings;
    std::map<int32_t, float> infoValues; // Info variable number → latest value
    int32_t cursor = 0;                  // cursor resource last set; 0 for the host's arrow

  private:
    std::vector<std::unique_ptr<Tool>> tools_;
    std::vector<std::unique_ptr<Annotator>> annotators_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Notifier>> notifiers_;
    int nextGroup_ = 0;
    int nextToolset_ = 0;
};

} // namespace gw
