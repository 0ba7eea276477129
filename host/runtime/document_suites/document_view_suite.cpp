// AI Document View Suite: the windows onto the current document, their coordinate conversions,
// grid options, and redrawing an artwork area.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/suite_guard.h"

#include <algorithm>
#include <cmath>

namespace gw::docsuites {

namespace {

// liveView checks the handle first and refusal() picks the error, so a missing document and a bad
// handle are reported differently. bounds is left alone on failure.
HostErr GetDocumentViewBounds(DocumentViewHandle handle, RealRect* bounds) {
    if (!bounds) return kBadParameterErr;
    doc::DocumentView* view = liveView(handle);
    if (!view) return refusal();
    *bounds = toSuite(view->visibleArtRect());
    return kNoErr;
}

// The point goes from suite form to model form, through the view's own mapping and back to suite
// form. ViewPointToArtworkPoint runs the same steps the other way.
HostErr ArtworkPointToViewPoint(DocumentViewHandle handle, const RealPoint* artPoint,
                                ViewPoint* viewPoint) {
    if (!artPoint || !viewPoint) return kBadParameterErr;
    doc::DocumentView* view = liveView(handle);
    if (!view) return refusal();
    *viewPoint = toSuite(view->artToView(toModel(*artPoint)));
    return kNoErr;
}

HostErr ViewPointToArtworkPoint(DocumentViewHandle handle, const ViewPoint* viewPoint,
                                RealPoint* artPoint) {
    if (!artPoint || !viewPoint) return kBadParameterErr;
    doc::DocumentView* view = liveView(handle);
    if (!view) return refusal();
    *artPoint = toSuite(view->viewToArt(toModel(*viewPoint)));
    return kNoErr;
}

// The count is zeroed before the document check, so a caller that ignores kNoDocumentErr loops
// over no views.
HostErr CountDocumentViews(int32_t* count) {
    if (!count) return kBadParameterErr;
    *count = 0;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    *count = static_cast<int32_t>(document->views().size());
    return kNoErr;
}

// Valid positions run from 0 to one less than CountDocumentViews reports: with two views, 0 and 1
// give a handle and 2 is refused with a null output.
HostErr GetNthDocumentView(int32_t n, DocumentViewHandle* view) {
    if (!view) return kBadParameterErr;
    *view = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    if (n < 0 || static_cast<std::size_t>(n) >= document->views().size()) return kBadParameterErr;
    *view = handleOf(document->views()[static_cast<std::size_t>(n)].get());
    return kNoErr;
}

// Either output may be null, so a caller can ask for just one of the two flags.
HostErr GetDocumentViewGridOptions(DocumentViewHandle handle, int32_t* showGrid,
                                   int32_t* snapToGrid) {
    doc::DocumentView* view = liveView(handle);
    if (!view) return refusal();
    if (showGrid) *showGrid = view->grid.shown ? 1 : 0;
    if (snapToGrid) *snapToGrid = view->grid.snap ? 1 : 0;
    return kNoErr;
}

// The area's pixels within the view; far-off corners are clamped rather than lost, so a huge
// area still redraws the whole view.
HostErr SetDocumentViewInvalidDocumentRect(DocumentViewHandle handle, const RealRect* rect) {
    if (!rect) return kBadParameterErr;
    doc::DocumentView* view = liveView(handle);
    if (!view) return refusal();
    // Art y grows upwards and view y downwards, hence origin.y minus y for the vertical pair. With
    // zoom 2 and origin (100, 700), an area with left 110, top 690, right 120 and bottom 680 gives
    // h 20 and 40, v 20 and 40.
    const double z = view->zoom();
    const doc::ArtPoint origin = view->origin();
    const double h1 = (rect->left - double(origin.x)) * z,
                 h2 = (rect->right - double(origin.x)) * z;
    const double v1 = (double(origin.y) - rect->top) * z,
                 v2 = (double(origin.y) - rect->bottom) * z;
    // One test covers all four values: a NaN or an infinity in any of them makes the sum
    // non-finite. It has to come before the clamp, which lets NaN through to the integer cast.
    if (!std::isfinite(h1 + h2 + v1 + v2)) return kBadParameterErr;
    auto clampTo = [](double value, int limit) {
        // The clamp works on the double, before the cast, because converting a double outside the
        // int32_t range is undefined behaviour.
        return static_cast<int32_t>(std::clamp(value, 0.0, double(limit)));
    };
    // min and max accept corners given in either order. The right and bottom edges are exclusive,
    // so one is added after rounding down: 20 to 40 becomes 20 to 41, and an area of no width at
    // 20 still covers one pixel column.
    const ::ViewRect pixels{clampTo(std::floor(std::min(h1, h2)), view->width()),
                            clampTo(std::floor(std::min(v1, v2)), view->height()),
                            clampTo(std::floor(std::max(h1, h2)) + 1, view->width()),
                            clampTo(std::floor(std::max(v1, v2)) + 1, view->height())};
    // An area wholly outside the view collapses to nothing once clamped: -50 to -10 becomes 0 to
    // 0. That is not an error, there is just nothing to redraw.
    if (pixels.left < pixels.right && pixels.top < pixels.bottom)
        Host::current().invalidate(view, pixels);
    return kNoErr;
}

constexpr AIDocumentViewSuite kSuite = [] {
    AIDocumentViewSuite s{};
    s.GetDocumentViewBounds = guarded<GetDocumentViewBounds>;
    s.ArtworkPointToViewPoint = guarded<ArtworkPointToViewPoint>;
    s.ViewPointToArtworkPoint = guarded<ViewPointToArtworkPoint>;
    s.CountDocumentViews = guarded<CountDocumentViews>;
    s.GetNthDocumentView = guarded<GetNthDocumentView>;
    s.GetDocumentViewGridOptions = guarded<GetDocumentViewGridOptions>;
    s.SetDocumentViewInvalidDocumentRect = guarded<SetDocumentViewInvalidDocumentRect>;
    return s;
}();

} // namespace

const AIDocumentViewSuite& documentViewSuite() {
    return kSuite;
}

} // namespace gw::docsuites
