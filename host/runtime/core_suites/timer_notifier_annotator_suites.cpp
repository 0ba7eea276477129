// AI Timer, AI Notifier and AI Annotator: what a module hangs on the host's clock, its
// notifications and its document windows.
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"
#include "host/runtime/suite_guard.h"

namespace gw::core {

namespace {

// The period must be positive, and `self` must belong to a loaded module, which becomes the owner.
// The handle is the address of the stored timer, so the object table must not move its timers
// while modules hold handles.
HostErr AddTimer(PluginRef self, const char* name, int32_t period, TimerHandle* handle) {
    if (!name || !handle || period <= 0 || !Host::running()) return kBadParameterErr;
    *handle = nullptr;
    LoadedModule* owner = Host::current().moduleFor(self);
    if (!owner) return kBadParameterErr;
    Timer timer;
    timer.name = fromModuleText(name).toStdString();
    timer.owner = owner;
    timer.period = period;
    *handle = reinterpret_cast<TimerHandle>(&Host::current().objects().addTimer(std::move(timer)));
    return kNoErr;
}

HostErr SetTimerActive(TimerHandle handle, int32_t active) {
    if (!Host::running()) return kBadParameterErr;
    // The handle is resolved through the object table, so one it doesn't know is refused before
    // any field is touched.
    Timer* timer = Host::current().objects().timer(handle);
    if (!timer) return kBadParameterErr;
    timer->active = active != 0;
    // Each accepted call is logged, even when the timer was already in that state.
    ObservationLog::record({{"ev", "timer"},
                            {"name", QString::fromStdString(timer->name)},
                            {"active", timer->active}});
    // Switched on again, it waits a whole period before it fires.
    if (!timer->active) timer->elapsed = 0;
    return kNoErr;
}

// The name is converted from the module's text encoding, while the type is kept byte for byte, the
// same form in which Notify passes its type on.
HostErr AddNotifier(PluginRef self, const char* name, const char* type, NotifierHandle* handle) {
    if (!name || !type || !handle || !Host::running()) return kBadParameterErr;
    *handle = nullptr;
    LoadedModule* owner = Host::current().moduleFor(self);
    if (!owner) return kBadParameterErr;
    // Checked before anything is added, so an injected fault leaves no notifier behind and the
    // handle null.
    if (Host::current().faults().notifierAdds.contains(type)) return kInjectedFaultErr;
    Notifier notifier;
    notifier.name = fromModuleText(name).toStdString();
    notifier.type = type;
    notifier.owner = owner;
    *handle = reinterpret_cast<NotifierHandle>(
        &Host::current().objects().addNotifier(std::move(notifier)));
    return kNoErr;
}

// A module can raise a notification itself; its data pointer is handed on as it came, without a
// check.
HostErr Notify(const char* type, void* notifyData) {
    if (!type || !Host::running()) return kBadParameterErr;
    // Logged before delivery, so the entry comes ahead of whatever the receivers log in response.
    // Testing enabled() first spares the text conversion when nothing is recorded.
    if (ObservationLog::enabled())
        ObservationLog::record({{"ev", "notification"}, {"type", fromModuleText(type)}});
    Host::current().notify(type, notifyData);
    return kNoErr;
}

// Works like AddTimer: the handle is cleared first, then set to the address of the stored
// annotator, which the host's object table owns.
HostErr AddAnnotator(PluginRef self, const char* name, AnnotatorHandle* handle) {
    if (!name || !handle || !Host::running()) return kBadParameterErr;
    *handle = nullptr;
    LoadedModule* owner = Host::current().moduleFor(self);
    if (!owner) return kBadParameterErr;
    Annotator annotator{fromModuleText(name).toStdString(), owner};
    *handle = reinterpret_cast<AnnotatorHandle>(
        &Host::current().objects().addAnnotator(std::move(annotator)));
    return kNoErr;
}

// The view a handle names, among the views of every open document; null: the current
// document's first view.
doc::DocumentView* viewOf(DocumentViewHandle handle) {
    // A handle is only compared with the addresses of existing views, never followed, so one left
    // from a closed view gives null.
    doc::Workspace& workspace = Host::current().workspace();
    if (!handle) {
        doc::Document* document = workspace.current();
        // A current document without views gives null too, just as having no document does.
        return document && !document->views().empty() ? document->views().front().get() : nullptr;
    }
    for (const auto& document : workspace.documents())
        for (const auto& view : document->views())
            if (reinterpret_cast<DocumentViewHandle>(view.get()) == handle) return view.get();
    return nullptr;
}

HostErr InvalAnnotationRect(DocumentViewHandle handle, const ViewRect* rect) {
    if (!rect || !Host::running()) return kBadParameterErr;
    doc::DocumentView* view = viewOf(handle);
    // Tells two failures apart: with no current document the module learns kNoDocumentErr,
    // otherwise the handle matched no view, or was null while the current document has none.
    if (!view) return Host::current().workspace().current() ? kBadParameterErr : kNoDocumentErr;
    Host::current().invalidate(view, *rect);
    return kNoErr;
}

} // namespace

// AddTimer must come first for a module, since SetTimerActive needs the handle it returns.
const AITimerSuite kTimerTable = [] {
    AITimerSuite s{};
    s.AddTimer = guarded<AddTimer>;
    s.SetTimerActive = guarded<SetTimerActive>;
    return s;
}();

// Modules both subscribe and send through this one table.
const AINotifierSuite kNotifierTable = [] {
    AINotifierSuite s{};
    s.AddNotifier = guarded<AddNotifier>;
    s.Notify = guarded<Notify>;
    return s;
}();

// InvalAnnotationRect takes a view and not an annotator handle, so a module marks an area of a
// window rather than one annotator's drawing.
const AIAnnotatorSuite kAnnotatorTable = [] {
    AIAnnotatorSuite s{};
    s.AddAnnotator = guarded<AddAnnotator>;
    s.InvalAnnotationRect = guarded<InvalAnnotationRect>;
    return s;
}();

} // namespace gw::core
