// ADM Basic (string lists, alerts, cursors from the module's resources) and ADM Tracker (the
// modifier keys).
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"
#include "host/runtime/suite_guard.h"

namespace gw::core {

namespace {

// A null buffer or a maxLength of zero or less is refused before anything is written. After that
// the buffer starts out as an empty string, so a caller that ignores the error for an unknown
// module or list still reads valid text. A negative index is no error either: it gives empty text
// and kNoErr.
HostErr GetIndexString(PluginRef self, int32_t listID, int32_t index, char* buffer,
                       int32_t maxLength) {
    if (!buffer || maxLength <= 0 || !Host::running()) return kBadParameterErr;
    buffer[0] = '\0';
    const LoadedModule* module = Host::current().moduleFor(self);
    if (!module || !module->resources || !module->resources->stringList(listID))
        return kBadParameterErr;
    // Past the end of the list an entry reads back empty, which is how modules find its end.
    const std::string entry = index < 0 ? std::string() : module->resources->string(listID, index);
    copyToModuleBuffer(toModuleText(QString::fromStdString(entry)), buffer, maxLength);
    return kNoErr;
}

// There is no result to report through, so without a running host the text is dropped.
void MessageAlert(const char* text) {
    if (Host::running()) Host::current().alert(fromModuleText(text));
}

// The cursor must exist in the calling module's own resources before its number is stored, so a
// refused call leaves the current cursor as it was and logs nothing.
HostErr SetPlatformCursor(PluginRef self, int32_t cursorID) {
    if (!Host::running()) return kBadParameterErr;
    const LoadedModule* module = Host::current().moduleFor(self);
    if (!module || !module->resources || !module->resources->cursor(cursorID))
        return kBadParameterErr;
    Host::current().objects().cursor = cursorID;
    ObservationLog::record({{"ev", "cursor"}, {"resource", cursorID}});
    return kNoErr;
}

// The tracker argument is ignored: the keys come from the host, and without a running host none
// count as held.
int32_t GetModifiers(TrackerRef) {
    return Host::running() ? Host::current().modifiers() : 0;
}

} // namespace

// The braces zero the table first, so an entry without an assignment here stays null.
const ADMBasicSuite kADMBasicTable = [] {
    ADMBasicSuite s{};
    s.GetIndexString = guarded<GetIndexString>;
    s.MessageAlert = guarded<MessageAlert>;
    s.SetPlatformCursor = guarded<SetPlatformCursor>;
    return s;
}();

const ADMTrackerSuite kTrackerTable = [] {
    ADMTrackerSuite s{};
    s.GetModifiers = guardedValue<GetModifiers>;
    return s;
}();

} // namespace gw::core
