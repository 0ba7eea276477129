// Installation at Startup: the tool with its icons, the annotator, the timer, the notifiers.
#include "shell/install.h"

#include "shell/plugin_globals.h"
#include "shell/resource_ids.h"
#include "shell/suites.h"

namespace {

constexpr const char kToolName[] = "Gaugewren Tool";
constexpr const char kEyedropperToolName[] = "Adobe Eyedropper Tool";
constexpr int32_t kToolOptions =
    kToolWantsToTrackCursor | kToolWantsBufferedDragging | kToolWantsAlternateSelection;
constexpr int32_t kToolInfoVars[] = {15, 16, 2, 3, 4, 5, -1};

constexpr const char kAnnotatorName[] = "Gaugewren Annotator";
constexpr const char kTimerName[] = "Gaugewren Timer1";
constexpr int32_t kTimerPeriod = 60; // host ticks of 1/60 s: once a second

struct NotifierRow {
    const char* ownName;
    const char* hostNotifier;
};
// A row's position is also the index of its handle in globals->notifier_handles. The array is
// sized by kNotifierCount, so a row missing here would compile and leave null names.
constexpr NotifierRow kNotifiers[kNotifierCount] = {
    {"Gaugewren Tool - DocClosed", kDocumentClosedNotifier},
    {"Gaugewren Tool - DocOpened", kDocumentOpenedNotifier},
    {"Gaugewren Tool - DocChanged", kDocumentChangedNotifier},
    {"Gaugewren Tool - DocViewChanged", kDocumentViewChangedNotifier},
    {"Gaugewren Tool - ShowHideRulers", kShowHideRulersNotifier},
    {"Gaugewren Tool - RulerUnitChanged", kRulerUnitChangedNotifier},
    {"Gaugewren Tool - PreferenceChanged", kPreferenceChangedNotifier},
    {"Gaugewren Tool - CoordinateSystemChanged", kCoordinateSystemChangedNotifier},
};
// An index into kNotifiers, so it must follow the "DocChanged" row if rows are inserted or
// reordered.
constexpr int kOptionalNotifier = 2; // "DocChanged": the others are of use without it

bool IsUsable(IconRef icon) {
    return icon != nullptr && sADMIcon->GetType(icon) != kUnusableIcon;
}

// A picture that does not load leaves its slot empty; drawing skips empty slots.
IconRef LoadIcon(PluginRef self, int32_t base, int32_t index) {
    IconRef icon = sADMIcon->GetFromResource(self, base, index);
    return IsUsable(icon) ? icon : nullptr;
}

// The loader adds base and index, so ring slots 0..3 come from 16057..16060 and slots 4..8 from
// 16099..16103, the grab marker landing in slot 8. The direction icons take 16063..16098, ending
// just below the second ring range.
void LoadDrawingIcons(PluginRef self) {
    for (int i = 0; i < 4; ++i)
        globals->ring_icons[i] = LoadIcon(self, kRingIconBase, i);
    for (int i = 0; i < 5; ++i)
        globals->ring_icons[4 + i] = LoadIcon(self, kRingIconAltBase, i);
    for (int k = 0; k < kDirectionIconCount; ++k)
        globals->direction_icons[k] = LoadIcon(self, kDirectionIconBase, k);
}

} // namespace

// A missing tool icon ends the installation, unlike the drawing icons, which may be absent. The
// suite check here also covers LoadIcon, which uses sADMIcon without testing it.
HostErr InstallTool(const SPMessageData* message) {
    if (sADMIcon == nullptr || sTool == nullptr) return kSuiteNotFoundErr;
    IconRef icon = sADMIcon->GetFromResource(message->self, kToolIconBase, kToolIconIndex);
    if (!IsUsable(icon)) return kBadToolIconErr;

    ToolDescription description = {};
    description.title = kToolName;
    description.tooltip = kToolName;
    description.icon = icon;
    description.sameGroupAs = -1;
    description.sameToolsetAs = -1;
    // Both lookups' results are ignored, so a host without this tool does not stop the
    // installation.
    sTool->GetToolNumberFromName(kEyedropperToolName, &description.sameGroupAs);
    sTool->GetToolNumberFromName(kEyedropperToolName, &description.sameToolsetAs);

    HostErr error =
        sTool->AddTool(message->self, kToolName, &description, kToolOptions, &globals->tool_handle);
    if (error != kNoErr) return error;
    // The drawing icons load even if this call fails; its error is still what the caller gets.
    error = sTool->SetToolInfoVars(globals->tool_handle, kToolInfoVars);
    LoadDrawingIcons(message->self);
    return error;
}

HostErr InstallAnnotator(const SPMessageData* message) {
    if (sAnnotator == nullptr) return kSuiteNotFoundErr;
    return sAnnotator->AddAnnotator(message->self, kAnnotatorName, &globals->annotator_handle);
}

HostErr InstallTimer(const SPMessageData* message) {
    if (sTimer == nullptr) return kSuiteNotFoundErr;
    return sTimer->AddTimer(message->self, kTimerName, kTimerPeriod, &globals->timer_handle);
}

HostErr InstallNotifiers(const SPMessageData* message) {
    if (sNotifier == nullptr) return kSuiteNotFoundErr;
    HostErr error = kNoErr;
    for (int i = 0; i < kNotifierCount; ++i) {
        error = sNotifier->AddNotifier(message->self, kNotifiers[i].ownName,
                                       kNotifiers[i].hostNotifier, &globals->notifier_handles[i]);
        // A failure of row 2 is passed over and then overwritten by the result of row 3, so it
        // never reaches the caller. That relies on the optional row not being the last one.
        if (error != kNoErr && i != kOptionalNotifier) return error;
    }
    return error;
}

// Runs the steps in order and stops at the first failure, without undoing the steps already done.
// globals must be allocated beforehand, since each step stores its handles there.
HostErr InstallAll(const SPMessageData* message) {
    HostErr error = InstallTool(message);
    if (error == kNoErr) error = InstallAnnotator(message);
    if (error == kNoErr) error = InstallTimer(message);
    if (error == kNoErr) error = InstallNotifiers(message);
    return error;
}
