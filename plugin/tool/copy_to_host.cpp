// To be filled by the copy-to-preferences issue: until then nothing is written.
#include "tool/copy_prefs.h"

HostErr CopyToHostPreferences(float, float) {
    return kNoErr;
}
