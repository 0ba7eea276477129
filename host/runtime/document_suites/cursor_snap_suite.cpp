// AI Cursor Snap Suite: the host's Smart Guides, the guide lines the module installs, and
// snapping a point as a control string asks.

#include "host/geometry/cursor_snap.h"
#include "host/geometry/hit_test.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_index.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/log.h"
#include "host/runtime/suite_guard.h"

#include <QJsonArray>

#include <vector>

namespace gw::docsuites {

namespace {

// One set of guide lines for the host, as a host keeps them for the tool that is tracking.
std::vector<geometry::ConstraintLine>& guideLines() {
    // Shared by all views and documents: lines set while working in one view also apply to Track
    // in another, until they are replaced or cleared.
    static std::vector<geometry::ConstraintLine> lines;
    return lines;
}

// Answers with a value, not an error code, which is why the table wraps it in guardedValue. A null
// view stands for the first view of the current document.
int32_t UseSmartGuides(DocumentViewHandle view) {
    return liveView(view) && Host::current().settings().smartGuides ? 1 : 0;
}

HostErr ClearCustom() {
    guideLines().clear();
    return kNoErr;
}

void logGuides() {
    // Returns before the array is built, so tracking with the log off does not pay for it.
    if (!ObservationLog::enabled()) return;
    QJsonArray lines;
    for (auto& line : guideLines())
        lines.append(QJsonObject{
            {"x", line.through.x()}, {"y", line.through.y()}, {"angle", line.angleDegrees}});
    ObservationLog::record({{"ev", "guides"}, {"lines", lines}});
}

HostErr SetCustom(int32_t count, const ConstraintRecord* constraints) {
    // A count of 0 is accepted even with a null pointer, and replaces the installed lines with
    // none.
    if (count < 0 || (count > 0 && !constraints)) return kBadParameterErr;
    // Gathered aside first, so one record of another kind refuses the whole call and leaves the
    // installed lines as they were.
    std::vector<geometry::ConstraintLine> lines;
    for (int32_t i = 0; i < count; ++i) {
        const ConstraintRecord& record = constraints[i];
        if (record.kind != kLineConstraint) return kBadParameterErr;
        lines.push_back({{record.point.x, record.point.y}, record.angle});
    }
    guideLines() = std::move(lines);
    logGuides();
    return kNoErr;
}

// The result starts as the source point, so after a refused handle or control string the module
// still has a usable, unsnapped position.
HostErr Track(DocumentViewHandle handle, const RealPoint* source, ToolEventHandle /*event*/,
              const char* control, RealPoint* snapped) {
    if (!source || !snapped || !control) return kBadParameterErr;
    *snapped = *source;
    // The snap runs against the document that owns the view, which need not be the current one.
    doc::DocumentView* view = liveView(handle);
    doc::Document* document = view ? documentOf(*view) : nullptr;
    if (!document) return refusal();
    const auto targets = geometry::parseSnapControl(control);
    if (!targets) return kBadParameterErr;

    geometry::SnapSettings settings;
    settings.smartGuides = Host::current().settings().smartGuides;
    // The grid comes from the view but its origin from the document, so two views of one document
    // can differ in the first and share the second.
    settings.grid = view->grid;
    settings.gridOrigin = geometry::gridOrigin(*document);
    // The tolerance is set in screen pixels and converted for this view, because snapCursor works
    // in document points.
    settings.tolerance = geometry::toleranceInPoints(*view, selectionTolerancePixels());
    const geometry::CursorSnap snap =
        geometry::snapCursor(*document, segmentIndexFor(*document), {source->x, source->y},
                             *targets, settings, guideLines());
    // Finding nothing to snap to is a success too: the point stays at the source and kNoErr is
    // returned.
    if (snap.kind != geometry::SnapKind::None)
        *snapped = {static_cast<float>(snap.point.x()), static_cast<float>(snap.point.y())};
    return kNoErr;
}

constexpr AICursorSnapSuite kSuite = [] {
    AICursorSnapSuite s{};
    // The one entry without an error code; the others return HostErr and go through guarded.
    s.UseSmartGuides = guardedValue<UseSmartGuides>;
    s.ClearCustom = guarded<ClearCustom>;
    s.SetCustom = guarded<SetCustom>;
    s.Track = guarded<Track>;
    return s;
}();

} // namespace

const AICursorSnapSuite& cursorSnapSuite() {
    return kSuite;
}

} // namespace gw::docsuites
