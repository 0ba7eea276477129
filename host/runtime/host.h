#pragma once
// The running host: loaded modules, the suites they acquire, documents, the preference store,
// tools, annotators, timers and notifiers. Suites are plain C tables without a context
// argument, so their functions reach the one running host through Host::current().

#include "host/document/workspace.h"
#include "host/runtime/suite_registry.h"
#include "hostapi/hostapi.h"

#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gw {

class PreferenceStore;
class DialogManager;
class HostObjects;
struct LoadedModule;

// What a failure injected for a test returns, so the log tells it from a real one.
constexpr HostErr kInjectedFaultErr = FourCharCode('F', 'A', 'I', 'L');

// What tests can make fail on purpose.
struct FaultInjection {
    std::set<std::string> suites;                   // acquisition fails
    std::set<std::string> prefWrites;               // a write of this key fails
    std::map<std::string, HostErr> prefWriteErrors; // ... with this code, not kInjectedFaultErr
    std::set<std::string> notifierAdds; // adding a notifier for this host notifier fails
    std::set<int> icons;                // this picture resource loads as an unusable icon
    bool toolAdd = false;
    bool artCreate = false;                // creating art of any type fails
    std::set<std::string> artCreateTypes;  // ... of these types ("group", "text-frame", ...)
    std::set<std::string> textEngineCalls; // these text engine operations fail ("InsertAfter")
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
    std::vector<std::filesystem::path> modules; // module files to load
    std::filesystem::path pluginsFolder;        // every file in it is tried as a module
    std::filesystem::path preferencesFile;      // empty: a store kept in memory only
    FaultInjection faults;
};

// An area of a view's annotations to redraw.
struct Invalidation {
    doc::DocumentView* view;
    ViewRect rect;
};

class Host {
  public:
    // Registers every suite and reads the preference file; loads no module yet.
    explicit Host(HostOptions options);
    ~Host(); // quits first when start() ran and quit() did not
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The running host; only one exists at a time. Suite functions ask on every call.
    static Host& current() {
        if (!running_) noHostRunning();
        return *running_;
    }
    static bool running() { return running_ != nullptr; }

    // Loads the modules the options name (reporting and skipping the ones that fail) and sends
    // each loaded module "Startup".
    void start();
    // Sends "Shutdown", writes the preference file and unloads the modules. Like reload(), it
    // throws std::logic_error while a message to a module is running.
    void quit();
    bool started() const;
    bool hasQuit() const;

    // A module whose entry point is a function of this process (tests, built-in modules). It
    // takes part in start(), quit() and reload() like a loaded one.
    LoadedModule& addModule(std::string name, PluginMainProc entry);

    // "About" to every module.
    void about();
    // Each module: "Unload", its library closed and opened again, "Reload"; the globals slot
    // is kept in between.
    void reload();

    SuiteRegistry& suites();
    PreferenceStore& preferences();
    DialogManager& dialogs(); // throws std::logic_error when no dialog manager is linked in
    bool hasDialogs() const;
    doc::Workspace& workspace() { return workspace_; }
    HostSettings& settings();
    FaultInjection& faults();
    HostObjects& objects(); // tools, annotators, timers, notifiers, blocks, Info values

    // Modules, in the order they were loaded.
    const std::vector<std::unique_ptr<LoadedModule>>& modules() const;
    LoadedModule* moduleFor(PluginRef ref) const;

    // Calls a module's entry point with a message whose head the host fills in; logs it.
    // At the end of an outermost call, what the module left open is logged as a leak.
    HostErr send(LoadedModule& module, const char* caller, const char* selector,
                 SPMessageData* message);
    int messageDepth() const; // calls of send now running

    // Modifier keys now held (kShiftKey, kAltKey).
    int32_t modifiers() const;
    void setModifiers(int32_t bits);

    // Collects an area of a view's annotations to redraw; flushed by the window or the
    // session runner, which sends the annotators' draw messages.
    void invalidate(doc::DocumentView* view, const ViewRect& rect);
    std::vector<Invalidation> takeInvalidations();
    // "AI Annotation"/"AI Draw" to every annotator, for the areas given (none: the whole view).
    void drawAnnotations(doc::DocumentView* view, PortRef port, const std::vector<ViewRect>& areas);

    // Sends "AI Notify" to every notifier listening to a host notifier.
    void notify(const char* hostNotifier, void* notifyData = nullptr);

    // Time passes: each active timer gets "AI Go" once for each of its periods that ends.
    void advanceTime(int sixtiethsOfASecond);

    // An alert: logged, and shown in a message box while a window is up.
    void alert(const QString& text);
    void setWindowShown(bool shown);
    bool windowShown() const;

  private:
    void reportLeaks(const char* caller, const char* selector);
    HostErr callEntry(LoadedModule& module, const char* caller, const char* selector,
                      SPMessageData* message);
    void refuseWhileAMessageRuns(const char* what) const;
    [[noreturn]] static void noHostRunning();

    static inline Host* running_ = nullptr;
    doc::Workspace workspace_; // declared first, so documents outlive the modules and dialogs
    struct State;              // host_state.h
    std::unique_ptr<State> state_;
};

// Made by the dialog manager's own code (host/runtime/dialogs/).
std::shared_ptr<DialogManager> makeDialogManager(Host& host);

} // namespace gw
