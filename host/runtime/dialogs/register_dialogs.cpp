// How the host gets its dialog manager and the suites that reach it.
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/suite_registry.h"

namespace gw {

void registerDialogSuites(SuiteRegistry& registry) {
    using namespace dialogs;
    // The registry receives the address of a function-local static table, which stays valid until
    // the program ends.
    registry.add(kADMDialogSuite, kADMDialogSuiteVersion, &dialogSuite());
    registry.add(kADMItemSuite, kADMItemSuiteVersion, &itemSuite());
    registry.add(kADMListSuite, kADMListSuiteVersion, &listSuite());
    registry.add(kADMEntrySuite, kADMEntrySuiteVersion, &entrySuite());
    registry.add(kADMIconSuite, kADMIconSuiteVersion, &iconSuite());
    registry.add(kADMDrawerSuite, kADMDrawerSuiteVersion, &drawerSuite());
    registry.add(kADMNotifierSuite, kADMNotifierSuiteVersion, &notifierSuite());
}

std::shared_ptr<DialogManager> makeDialogManager(Host& host) {
    // Captures the host by reference, so the host must outlive the manager that holds this. The
    // module is looked up at each call; an unknown plugin or a module without resources gives
    // null.
    auto moduleResources = [&host](PluginRef plugin) -> const resources::ModuleResources* {
        const LoadedModule* module = host.moduleFor(plugin);
        return module && module->resources ? &*module->resources : nullptr;
    };
    // Reads the host's fault set at the time of each call, so a change made after the manager
    // exists still counts.
    auto iconFails = [&host](int resourceId) { return host.faults().icons.contains(resourceId); };
    return std::make_shared<DialogManager>(
        std::make_unique<dialogs::ModuleResourceProvider>(moduleResources, iconFails));
}

} // namespace gw
