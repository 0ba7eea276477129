// AI Hit Test Suite: what lies under a point of the current document, within the host's
// selection tolerance.

#include "host/geometry/hit_test.h"
#include "host/geometry/path_geometry.h"
#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_index.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/document_suites/handle_registry.h"
#include "host/runtime/ledger.h"
#include "host/runtime/suite_guard.h"

namespace gw::docsuites {

namespace {

// HitTest opens and Release closes the ledger entry under this same text, so both must keep using
// the constant for the count to balance.
constexpr const char* kHitResultKind = "hit result";

// A miss is a result too: the module asks it whether it hit and releases it either way.
struct HitResult {
    bool hit = false;
    int32_t type = 0;
    // Kept as a handle, not a pointer, so art deleted after the test is refused when the module
    // passes the handle back.
    ArtHandle art = nullptr;
    RealPoint point{};
    int16_t segment = 0;
    float t = 0;
};

// Built on first use and shared by every function of the suite. A result stays here until Release,
// even if the document changes in the meantime.
HandleRegistry<HitResult, HitHandle>& hits() {
    static HandleRegistry<HitResult, HitHandle> registry;
    return registry;
}

// The values are listed in the order of HitResult's fields, so reordering that struct means
// reordering this list.
HitResult resultOf(const geometry::Hit& hit) {
    return {true,
            static_cast<int32_t>(hit.type),
            handleOf(hit.art),
            toSuite(geometry::toArtPoint(hit.point)),
            static_cast<int16_t>(hit.anchorIndex),
            static_cast<float>(hit.t)};
}

// The output is nulled before the other checks, so each error return that follows leaves a null
// handle.
HostErr HitTest(ArtHandle art, const RealPoint* point, int32_t request, HitHandle* hit) {
    if (!hit) return kBadParameterErr;
    *hit = nullptr;
    if (!point) return kBadParameterErr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    doc::Art* only = nullptr;
    // A null art searches the whole document. A handle that is given but not live is an error and
    // does not widen the search to everything.
    if (art && !(only = liveArt(art))) return kBadParameterErr;
    const auto code = geometry::hitRequestFromCode(request);
    doc::DocumentView* view = firstView();
    if (!code || !view) return kBadParameterErr;

    geometry::HitQuery query;
    query.point = {point->x, point->y};
    // The tolerance is set in screen pixels, while the query works in document points. View 0
    // supplies the conversion, which is why a document without a view is refused above.
    query.tolerance = geometry::toleranceInPoints(*view, selectionTolerancePixels());
    query.request = *code;
    query.only = only;
    const auto found = geometry::hitTest(*document, segmentIndexFor(*document), query);
    *hit = hits().create(found ? resultOf(*found) : HitResult{});
    ledger().opened(kHitResultKind);
    return kNoErr;
}

HostErr Release(HitHandle hit) {
    // The ledger is closed only when the handle was still registered. A second Release of the same
    // handle is refused and does not count twice.
    if (!hits().dispose(hit)) return kBadParameterErr;
    ledger().closed(kHitResultKind);
    return kNoErr;
}

// The queries answer "nothing" for a released or unknown result.
int32_t IsHit(HitHandle hit) {
    const HitResult* result = hits().find(hit);
    // A miss and a released handle both give 0 here, so this answer alone does not tell them
    // apart.
    return result && result->hit ? 1 : 0;
}

int32_t GetType(HitHandle hit) {
    const HitResult* result = hits().find(hit);
    return result ? result->type : 0;
}

ArtHandle GetArt(HitHandle hit) {
    const HitResult* result = hits().find(hit);
    return result ? result->art : nullptr;
}

RealPoint GetPoint(HitHandle hit) {
    const HitResult* result = hits().find(hit);
    return result ? result->point : RealPoint{};
}

// 0 is also what a miss or a released handle gives, so the number means something only after IsHit
// has returned 1.
int16_t GetSegment(HitHandle hit) {
    const HitResult* result = hits().find(hit);
    return result ? result->segment : 0;
}

float GetT(HitHandle hit) {
    const HitResult* result = hits().find(hit);
    return result ? result->t : 0;
}

constexpr AIHitTestSuite kSuite = [] {
    AIHitTestSuite s{};
    s.HitTest = guarded<HitTest>;
    s.Release = guarded<Release>;
    s.IsHit = guardedValue<IsHit>;
    s.GetType = guardedValue<GetType>;
    s.GetArt = guarded<GetArt>;
    s.GetPoint = guarded<GetPoint>;
    s.GetSegment = guarded<GetSegment>;
    s.GetT = guarded<GetT>;
    return s;
}();

} // namespace

const AIHitTestSuite& hitTestSuite() {
    return kSuite;
}

} // namespace gw::docsuites
