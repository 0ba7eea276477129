// Empty stand-ins for suite groups and services whose code is not linked in yet; the group's
// own definition replaces its stand-in (the runtime library is linked whole for that reason).
#include "host/runtime/host.h"
#include "host/runtime/suite_registry.h"

namespace gw {

__attribute__((weak)) void registerDialogSuites(SuiteRegistry&) {}
__attribute__((weak)) void registerDocumentSuites(SuiteRegistry&) {}
__attribute__((weak)) std::shared_ptr<DialogManager> makeDialogManager(Host&) {
    return nullptr;
}

} // namespace gw
