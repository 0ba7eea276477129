#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "snapping/snapping.h"

#include <algorithm>
#include <cstdint>

namespace {

// Compared with squared distances, so it stands for about 316.2 artwork units: 316 away gives
// 99856 and passes, 317 gives 100489 and does not.
constexpr float kNothingFound = 99999.0f;

// The search in progress: the box, the best squared distance and where the winner goes.
struct Search {
    RealPoint cursor;
    RealRect box;
    float best;
    int16_t* artType;
    int32_t* kind;
    int16_t* index;
    ArtHandle* art;
    RealPoint* point;
};

// Equal distances keep the earlier point.
bool Offer(Search& search, ArtHandle path, int16_t anchor, RealPoint candidate, int32_t kind) {
    // The reach is a square, not a circle: with a half-width of 5, a point 5 off on both axes
    // counts although it is about 7.07 away.
    if (!sMath->PointInRect(&candidate, &search.box)) return false;
    const float dx = search.cursor.x - candidate.x;
    const float dy = search.cursor.y - candidate.y;
    const float d = dx * dx + dy * dy;
    // Written as a negation so that a NaN distance is refused too.
    if (!(d < search.best)) return false;
    search.best = d;
    *search.artType = kPathArt;
    *search.kind = kind;
    *search.index = anchor;
    *search.art = path;
    *search.point = candidate;
    return true;
}

bool OverlapsBox(ArtHandle art, const RealRect& box) {
    RealRect bounds{};
    return sArt->GetArtBounds(art, &bounds) == kNoErr && sMath->RectOverlap(&bounds, &box);
}

int16_t AnchorCount(ArtHandle path) {
    int16_t count = 0;
    // The status is not looked at; if the call leaves count alone, the zero keeps the callers'
    // loops from running.
    sPath->GetPathSegmentCount(path, &count);
    return count;
}

bool ReadAnchor(ArtHandle path, int16_t i, AnchorRecord* anchor) {
    return sPath->GetPathSegments(path, i, 1, anchor) == kNoErr;
}

bool OfferAnchorPoints(Search& search, ArtHandle path) {
    bool found = false;
    const int16_t count = AnchorCount(path);
    for (int16_t j = 0; j < count; ++j) {
        AnchorRecord anchor{};
        // The |= keeps going after a hit, because a later anchor may be closer still.
        if (ReadAnchor(path, j, &anchor)) found |= Offer(search, path, j, anchor.p, kAnchorHit);
    }
    return found;
}

int16_t SelectionState(ArtHandle path, int16_t i) {
    int16_t state = kAnchorNotSelected;
    sPath->GetPathSegmentSelected(path, i, &state);
    return state;
}

// The one anchor selected as a point, or kNoIndex when none or several are.
int16_t SingleSelectedAnchor(ArtHandle path, int16_t count) {
    int16_t single = kNoIndex;
    for (int16_t i = 0; i < count; ++i) {
        if (SelectionState(path, i) != kAnchorPointSelected) continue;
        if (single >= 0) return kNoIndex;
        single = i;
    }
    return single;
}

// The handles the host shows: both of a lone selected anchor, else those selected themselves.
bool OfferShownHandles(Search& search, ArtHandle path) {
    bool found = false;
    const int16_t count = AnchorCount(path);
    const int16_t single = SingleSelectedAnchor(path, count);
    for (int16_t i = 0; i < count; ++i) {
        // The lone anchor's own state, kAnchorPointSelected, would match neither test below, so it
        // is replaced by the state that shows both handles. With single at -1 nothing is replaced.
        const int16_t state = i == single ? kBothHandlesSelected : SelectionState(path, i);
        const bool inShown = state == kInHandleSelected || state == kBothHandlesSelected;
        const bool outShown = state == kOutHandleSelected || state == kBothHandlesSelected;
        if (!inShown && !outShown) continue;
        AnchorRecord anchor{};
        if (!ReadAnchor(path, i, &anchor)) continue;
        // A handle lying on its anchor is retracted; offering it would report the anchor's
        // position as a handle hit.
        if (inShown && !sMath->PointEqual(&anchor.in, &anchor.p))
            found |= Offer(search, path, i, anchor.in, kInHandleHit);
        if (outShown && !sMath->PointEqual(&anchor.out, &anchor.p))
            found |= Offer(search, path, i, anchor.out, kOutHandleHit);
    }
    return found;
}

bool SearchSelectedAnchors(Search& search) {
    bool found = false;
    for (int32_t i = 0; i < globals->candidateCount; ++i) {
        ArtHandle art = nullptr;
        sArtSet->IndexArtSet(globals->candidateSet, i, &art);
        if (IsPathArt(art) && OverlapsBox(art, search.box)) found |= OfferAnchorPoints(search, art);
    }
    return found;
}

bool SearchSelectedHandles(Search& search) {
    bool found = false;
    for (int32_t i = 0; i < globals->candidateCount; ++i) {
        ArtHandle art = nullptr;
        sArtSet->IndexArtSet(globals->candidateSet, i, &art);
        if (IsPathArt(art)) found |= OfferShownHandles(search, art);
    }
    return found;
}

bool SearchVisibleAnchors(Search& search) {
    ArtSetHandle visible = nullptr;
    if (sArtSet->NewArtSet(&visible) != kNoErr || !visible) return false;
    bool found = false;
    const int32_t count = CollectVisibleCandidates(visible);
    for (int32_t i = 0; i < count; ++i) {
        ArtHandle art = nullptr;
        sArtSet->IndexArtSet(visible, i, &art);
        // The box rejects most paths at once; the ancestor walk only runs for those near.
        if (IsPathArt(art) && OverlapsBox(art, search.box) && IsVisibleCandidatePath(art))
            found |= OfferAnchorPoints(search, art);
    }
    sArtSet->DisposeArtSet(&visible);
    return found;
}

// A pixel some way off; the host's coordinates are its own, so the sum saturates instead of
// overflowing.
int32_t OffsetPixel(int32_t pixel, int64_t offset) {
    // The sum is made in 64 bits before clamping: 2147483647 + 8 gives INT32_MAX.
    return int32_t(std::clamp<int64_t>(pixel + offset, INT32_MIN, INT32_MAX));
}

void DisposeCandidates() {
    if (globals->candidateSet) sArtSet->DisposeArtSet(&globals->candidateSet);
    // Cleared along with the count, so no later search indexes a disposed set.
    globals->candidateSet = nullptr;
    globals->candidateCount = 0;
}

} // namespace

int32_t FindNearestPoint(DocumentViewHandle view, const int32_t* tolerance, const RealPoint* cursor,
                         int16_t* artType, int32_t* kind, int16_t* index, ArtHandle* art,
                         RealPoint* point) {
    if (!sDocumentView || !sArt || !sArtSet || !sPath || !sMath) return 0;

    ViewPoint at{};
    sDocumentView->ArtworkPointToViewPoint(view, cursor, &at);
    // Widened before it is negated, since the lowest 32-bit value has no positive counterpart in
    // 32 bits.
    const int64_t reach = *tolerance;
    const ViewPoint topLeft{OffsetPixel(at.h, -reach), OffsetPixel(at.v, -reach)};
    const ViewPoint bottomRight{OffsetPixel(at.h, reach), OffsetPixel(at.v, reach)};
    RealPoint a1{};
    RealPoint a2{};
    sDocumentView->ViewPointToArtworkPoint(view, &topLeft, &a1);
    sDocumentView->ViewPointToArtworkPoint(view, &bottomRight, &a2);
    Search search{*cursor, {a1.x, a1.y, a2.x, a2.y}, kNothingFound, artType, kind, index, art,
                  point};

    CollectSelectedCandidates();
    if (globals->candidateSet) {
        // Selected art wins over everything else, even when it lies a little farther away.
        const bool found = SearchSelectedAnchors(search) || SearchSelectedHandles(search);
        DisposeCandidates();
        if (found) return 1;
    }
    return SearchVisibleAnchors(search) ? 1 : 0;
}
