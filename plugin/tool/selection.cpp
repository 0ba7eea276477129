// Not built yet: answers without effect until the real handler lands.
#include "tool/tool.h"

HostErr OnSelect(ToolMessage*) {
    return kNoErr;
}

HostErr OnDeselect(ToolMessage*) {
    return kNoErr;
}

HostErr OnIncreaseDiameter(ToolMessage*) {
    return kNoErr;
}

HostErr OnInvalidate(AnnotatorMessage*) {
    return kNoErr;
}

HostErr OnTimer(TimerMessage*) {
    return kNoErr;
}

HostErr OnNotify(NotifierMessage*) {
    return kNoErr;
}
