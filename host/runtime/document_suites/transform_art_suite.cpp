// AI Transform Art Suite: moving, scaling and turning art by a matrix.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/suite_guard.h"

#include <QJsonArray>

namespace gw::docsuites {

namespace {

HostErr TransformArt(ArtHandle handle, const RealMatrix* matrix, float lineScale,
                     int32_t /*flags*/) {
    if (!matrix) return kBadParameterErr;
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    const doc::Matrix m = toModel(*matrix);
    // Refused whole when the art would leave the range the model can represent.
    if (!currentDocument()->transform(art, m, lineScale)) return kBadParameterErr;
    logArtChange(
        "transform", *art,
        {{"matrix", QJsonArray{m.a, m.b, m.c, m.d, m.tx, m.ty}}, {"lineScale", lineScale}});
    return kNoErr;
}

constexpr AITransformArtSuite kSuite = [] {
    AITransformArtSuite s{};
    s.TransformArt = guarded<TransformArt>;
    return s;
}();

} // namespace

const AITransformArtSuite& transformArtSuite() {
    return kSuite;
}

} // namespace gw::docsuites
