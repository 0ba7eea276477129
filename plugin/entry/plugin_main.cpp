// The module's one entry point: keeps the globals across Unload and Reload, acquires the
// suites around every other message, routes it, and shows a failing result.
#include "display/display.h"
#include "prefsdialog/about_box.h"
#include "prefsdialog/preferences_dialog.h"
#include "shell/error_report.h"
#include "shell/plugin_globals.h"
#include "shell/startup.h"
#include "shell/suite_table.h"
#include "tool/tool.h"

extern "C" __attribute__((visibility("default"))) HostErr
PluginMain(const char* caller, const char* selector, void* message);

namespace {

bool Is(const SPMessageData* message, const char* text, const char* expected) {
    return message->basic->IsEqual(text, expected) != 0;
}

HostErr RouteAccess(const char* selector, SPMessageData* message) {
    if (Is(message, selector, kSPUnloadSelector)) {
        message->globals = globals;
    } else if (Is(message, selector, kSPReloadSelector)) {
        // While a call of ours runs (a dialog is open) the module was never unloaded: forgetting
        // the nesting would keep the suites that call holds acquired for ever.
        if (suite_nesting > 0) return kBadParameterErr;
        auto* kept = static_cast<PluginGlobals*>(message->globals);
        // Globals the module still holds that the slot does not bring back would be lost.
        if (globals != nullptr && globals != kept) FreeGlobals(message->basic, globals);
        globals = kept;
        suite_nesting = 0;
    }
    return kNoErr;
}

HostErr RouteInterface(const char* selector, SPMessageData* message) {
    if (Is(message, selector, kSPStartupSelector)) return StartupPlugin(message);
    if (Is(message, selector, kSPAboutSelector)) {
        ShowAboutBox(message->self);
        return kNoErr;
    }
    if (Is(message, selector, kSPShutdownSelector)) return ShutdownPlugin(message);
    return kNoErr;
}

HostErr RouteTool(const char* selector, SPMessageData* message) {
    auto* tool = reinterpret_cast<ToolMessage*>(message);
    if (Is(message, selector, kEditOptionsSelector)) return OpenPreferences(tool);
    if (Is(message, selector, kTrackCursorSelector)) return OnTrackCursor(tool);
    if (Is(message, selector, kMouseDownSelector)) return OnMouseDown(tool);
    if (Is(message, selector, kMouseDragSelector)) return OnMouseDrag(tool);
    if (Is(message, selector, kMouseUpSelector)) return OnMouseUp(tool);
    if (Is(message, selector, kSelectSelector)) return OnSelect(tool);
    if (Is(message, selector, kDeselectSelector)) return OnDeselect(tool);
    if (Is(message, selector, kIncreaseDiameterSelector)) return OnIncreaseDiameter(tool);
    return kNoErr;
}

HostErr RouteAnnotation(const char* selector, SPMessageData* message) {
    auto* annotation = reinterpret_cast<AnnotatorMessage*>(message);
    if (Is(message, selector, kDrawSelector)) return DrawAnnotations(annotation);
    if (Is(message, selector, kInvalidateSelector)) return OnInvalidate(annotation);
    return kNoErr;
}

HostErr Route(const char* caller, const char* selector, SPMessageData* message) {
    if (Is(message, caller, kSPInterfaceCaller)) return RouteInterface(selector, message);
    // Without globals (before Startup, after a Reload with an empty slot) there is no state
    // for the tool's handlers to act on.
    if (globals == nullptr) return kNoErr;
    if (Is(message, caller, kToolCaller)) return RouteTool(selector, message);
    if (Is(message, caller, kAnnotationCaller)) return RouteAnnotation(selector, message);
    if (Is(message, caller, kTimerCaller))
        return Is(message, selector, kGoSelector)
                   ? OnTimer(reinterpret_cast<TimerMessage*>(message))
                   : kNoErr;
    if (Is(message, caller, kNotifierCaller))
        return Is(message, selector, kNotifySelector)
                   ? OnNotify(reinterpret_cast<NotifierMessage*>(message))
                   : kNoErr;
    return kNoErr;
}

} // namespace

HostErr PluginMain(const char* caller, const char* selector, void* message) {
    auto* head = static_cast<SPMessageData*>(message);
    if (caller == nullptr || selector == nullptr || head == nullptr || head->basic == nullptr)
        return kBadParameterErr;
    HostErr result = kNoErr;
    // While a call of ours runs (a dialog is open), its code still uses the globals that a
    // Shutdown would free under it.
    if (suite_nesting > 0 && Is(head, caller, kSPInterfaceCaller) &&
        Is(head, selector, kSPShutdownSelector))
        return kBadParameterErr;
    if (Is(head, caller, kSPAccessCaller)) {
        result = RouteAccess(selector, head);
    } else {
        result = AcquireSuites(head->basic);
        if (result == kNoErr) result = Route(caller, selector, head);
        if (result != kNoErr && result != kSuiteNotFoundErr) ReportError(head, result);
        ReleaseSuites(head->basic);
    }
    return result;
}
