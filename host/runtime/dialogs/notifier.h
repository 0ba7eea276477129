#pragma once
// What a notification procedure is told about a change of its item.

#include "hostapi/adm_suites.h"

namespace gw::dialogs {

struct Notifier {
    const char* type = kADMUserChangedNotifier;
    bool newState = false; // what a check box or radio button becomes in the default handling
};

} // namespace gw::dialogs
