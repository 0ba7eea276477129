// Not built yet: answers without effect until the real handler lands.
#include "display/display.h"

HostErr DrawAnnotations(AnnotatorMessage*) {
    return kNoErr;
}
