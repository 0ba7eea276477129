// Not built yet: answers without effect until the real handler lands.
#include "prefsdialog/preferences_dialog.h"

HostErr OpenPreferences(ToolMessage*) {
    return kNoErr;
}
