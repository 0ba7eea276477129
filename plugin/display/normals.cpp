// To be filled by the normals issue: until then no normal is drawn or converted.
#include "display/normals.h"

HostErr DrawNormals(float, int32_t, DocumentViewHandle, DrawerRef, int32_t) {
    return kNoErr;
}
