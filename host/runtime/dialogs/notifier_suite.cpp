/*
 * Tells a module whether a notifier has a given type. Names are compared by content, so the module
 * may pass its own copy of the string, and a null on either side counts as no match.
 */
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/dialogs/notifier.h"
#include "host/runtime/suite_guard.h"

#include <cstring>

namespace gw::dialogs {
namespace {

int32_t IsNotifierType(DialogNotifierRef notifier, const char* type) {
    return notifier && type && std::strcmp(fromRef(notifier)->type, type) == 0;
}

} // namespace

const ADMNotifierSuite& notifierSuite() {
    static const ADMNotifierSuite suite = [] {
        ADMNotifierSuite s{};
        s.IsNotifierType = guardedValue<IsNotifierType>;
        return s;
    }();
    return suite;
}

} // namespace gw::dialogs
