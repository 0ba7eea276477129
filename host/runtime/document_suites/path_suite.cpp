// AI Path Suite: anchors, closed flag, anchor selection and lengths of paths.

#include "host/geometry/bezier.h"
#include "host/geometry/path_geometry.h"
#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/suite_guard.h"

#include <limits>
#include <vector>

namespace gw::docsuites {

namespace {

// The suite counts anchors in 16 bits.
constexpr std::size_t kMaxAnchors = std::numeric_limits<int16_t>::max();

// Both values must be non-negative before the casts, since -1 as a size_t would be huge. An empty
// range may start right at the end: with 5 anchors, first 3 and count 2 pass (5 <= 5), first 5 and
// count 0 pass, and first 5 and count 1 are refused.
bool validRange(const doc::Art& path, int16_t first, int16_t count) {
    return first >= 0 && count >= 0 &&
           static_cast<std::size_t>(first) + static_cast<std::size_t>(count) <=
               path.anchors().size();
}

HostErr GetPathSegmentCount(ArtHandle handle, int16_t* count) {
    if (!count) return kBadParameterErr;
    *count = 0;
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    // Refused because 32768 anchors would not fit the int16_t result; the caller then reads the 0
    // written above.
    if (path->anchors().size() > kMaxAnchors) return kBadParameterErr;
    *count = static_cast<int16_t>(path->anchors().size());
    return kNoErr;
}

HostErr SetPathSegmentCount(ArtHandle handle, int16_t count) {
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    // The handle is judged before the count, so a handle that names no live path reports refusal()
    // even when the count is negative too.
    if (count < 0) return kBadParameterErr;
    currentDocument()->setAnchorCount(path, static_cast<std::size_t>(count));
    return kNoErr;
}

HostErr GetPathSegments(ArtHandle handle, int16_t first, int16_t count, AnchorRecord* out) {
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    // A count of 0 copies nothing but still needs a non-null out. The caller's array must hold
    // count records, as its size cannot be checked here.
    if (!out || !validRange(*path, first, count)) return kBadParameterErr;
    for (int16_t i = 0; i < count; ++i)
        out[i] = toSuite(path->anchors()[static_cast<std::size_t>(first + i)]);
    return kNoErr;
}

HostErr SetPathSegments(ArtHandle handle, int16_t first, int16_t count,
                        const AnchorRecord* records) {
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    if (!records || !validRange(*path, first, count)) return kBadParameterErr;
    // A point the model cannot represent would reach the index, the painter and the file.
    for (int16_t i = 0; i < count; ++i)
        for (const RealPoint& p : {records[i].p, records[i].in, records[i].out})
            if (!doc::representable(p.x) || !doc::representable(p.y)) return kBadParameterErr;
    // Conversion starts only after every record has passed, so one bad point in the last record
    // leaves all the path's anchors as they were. The whole batch then goes to the document in a
    // single call.
    std::vector<doc::Anchor> anchors;
    anchors.reserve(static_cast<std::size_t>(count));
    for (int16_t i = 0; i < count; ++i)
        anchors.push_back(toModel(records[i]));
    if (!currentDocument()->setAnchors(path, static_cast<std::size_t>(first), anchors))
        return kBadParameterErr;
    return kNoErr;
}

// Unlike the anchor count, *closed is written only on success; after an error it keeps the
// caller's old value.
HostErr GetPathClosed(ArtHandle handle, int32_t* closed) {
    if (!closed) return kBadParameterErr;
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    *closed = path->closed() ? 1 : 0;
    return kNoErr;
}

HostErr SetPathClosed(ArtHandle handle, int32_t closed) {
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    // Any nonzero value closes the path, so 2 or -1 read back as 1 from GetPathClosed.
    currentDocument()->setClosed(path, closed != 0);
    return kNoErr;
}

HostErr GetPathSegmentSelected(ArtHandle handle, int16_t index, int16_t* state) {
    if (!state) return kBadParameterErr;
    *state = kAnchorNotSelected;
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    // A count of 1 turns the range test into index < size: of 5 anchors, index 4 passes (4 + 1 <=
    // 5) and index 5 is refused, with *state left at kAnchorNotSelected.
    if (!validRange(*path, index, 1)) return kBadParameterErr;
    *state = static_cast<int16_t>(path->anchorSelection()[static_cast<std::size_t>(index)]);
    return kNoErr;
}

HostErr GetPathLength(ArtHandle handle, float* length, float flatness) {
    if (!length) return kBadParameterErr;
    *length = 0;
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    // Written as a negation so that NaN is refused along with zero and negative values; flatness
    // <= 0 would let NaN through.
    if (!(flatness > 0)) return kBadParameterErr;
    *length = static_cast<float>(geometry::pathLength(*path, flatness));
    return kNoErr;
}

HostErr GetPathBezier(ArtHandle handle, int16_t segment, Bezier* bezier) {
    if (!bezier) return kBadParameterErr;
    doc::Art* path = livePath(handle);
    if (!path) return refusal();
    // The bound is the number of segments, not of anchors, so an index that is valid for
    // GetPathSegments may be refused here.
    if (segment < 0 || static_cast<std::size_t>(segment) >= path->segmentCount())
        return kBadParameterErr;
    const geometry::Cubic cubic = geometry::segmentCubic(*path, static_cast<std::size_t>(segment));
    // Geometry points become suite points in two steps, first to the model's art point and then to
    // the suite's type.
    auto point = [](Geom::Point p) { return toSuite(geometry::toArtPoint(p)); };
    *bezier = {point(cubic[0]), point(cubic[1]), point(cubic[2]), point(cubic[3])};
    return kNoErr;
}

// Filled at compile time from a zeroed table, so an entry that is not assigned here stays null.
constexpr AIPathSuite kSuite = [] {
    AIPathSuite s{};
    s.GetPathSegmentCount = guarded<GetPathSegmentCount>;
    s.SetPathSegmentCount = guarded<SetPathSegmentCount>;
    s.GetPathSegments = guarded<GetPathSegments>;
    s.SetPathSegments = guarded<SetPathSegments>;
    s.GetPathClosed = guarded<GetPathClosed>;
    s.SetPathClosed = guarded<SetPathClosed>;
    s.GetPathSegmentSelected = guarded<GetPathSegmentSelected>;
    s.GetPathLength = guarded<GetPathLength>;
    s.GetPathBezier = guarded<GetPathBezier>;
    return s;
}();

} // namespace

const AIPathSuite& pathSuite() {
    return kSuite;
}

} // namespace gw::docsuites
