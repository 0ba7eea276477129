#pragma once
// The running host: loaded modules, the suites they acquire, documents, the preference store,
// tools, annotators, timers and notifiers. Suites are plain C tables without a context
// argument, so their functions reach the one running host through Host::current().

#include "host/document/workspace.h"
#include "host/runtime/suite_registry.h"
#include "hostapi/hostapi.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gw {

class PreferenceStore;
class DialogManager;
struct LoadedModule;

// What tests can make fail on purpose.
struct FaultInjection {
    std::set<std::string> suites;     // acquisition fails
    std::set<std::string> prefWrites; // a write of this key fails
    std::set<int> icons;              // this picture resource loads as an unusable icon
    bool toolAdd = false;
    bool artCreate = false;
};

// The host's own settings the module reads.
struct HostSettings {
    bool smartGuides = false;
    bool rulersShown = true;
    char decimalSeparator = '.';
    std::string versionText = "16.0";
    int selectionToleranceDefault = 3;
};

struct HostOptions {
    std::vector<std::filesystem::path> modules; // module files to load; empty: the built one
    std::filesystem::path preferencesFile;      // empty: the user's configuration folder
    FaultInjection faults;
};

class Host {
  public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& current(); // the running host; only one exists at a time
    static bool running();

    SuiteRegistry& suites();
    PreferenceStore& preferences();
    DialogManager& dialogs();
    doc::Workspace& workspace();
    HostSettings& settings();
    FaultInjection& faults();

    // Modules, in the order they were loaded.
    const std::vector<std::unique_ptr<LoadedModule>>& modules() const;
    LoadedModule* moduleFor(PluginRef ref) const;

    // Calls a module's entry point with a message whose head the host fills in; logs it.
    HostErr send(LoadedModule& module, const char* caller, const char* selector,
                 SPMessageData* message);

    // Modifier keys now held (kShiftKey, kAltKey).
    int32_t modifiers() const;
    void setModifiers(int32_t bits);

    // Collects an area of a view's annotations to redraw; flushed by the window or the
    // session runner, which sends the annotators' draw messages.
    void invalidate(doc::DocumentView* view, const ViewRect& rect);

    // Sends "AI Notify" to every notifier listening to a host notifier.
    void notify(const char* hostNotifier);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace gw
