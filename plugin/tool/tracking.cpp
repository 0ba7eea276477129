// Not built yet: answers without effect until the real handler lands.
#include "tool/tool.h"

HostErr OnTrackCursor(ToolMessage*) {
    return kNoErr;
}

HostErr OnMouseDown(ToolMessage*) {
    return kNoErr;
}

HostErr OnMouseDrag(ToolMessage*) {
    return kNoErr;
}

HostErr OnMouseUp(ToolMessage*) {
    return kNoErr;
}
