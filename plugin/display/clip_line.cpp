// Cohen-Sutherland clipping of an artwork segment, so that what is converted to view pixels
// stays within the range a view coordinate can hold.
#include "display/annotations.h"

namespace {

constexpr int32_t kAboveTop = 1;
constexpr int32_t kBelowBottom = 2;
constexpr int32_t kRightOfRight = 4;
constexpr int32_t kLeftOfLeft = 8;

// Artwork rectangles have their top above their bottom.
int32_t OutCode(const RealPoint& p, const RealRect& r) {
    int32_t code = 0;
    if (p.y > r.top) code |= kAboveTop;
    if (p.y < r.bottom) code |= kBelowBottom;
    if (p.x > r.right) code |= kRightOfRight;
    if (p.x < r.left) code |= kLeftOfLeft;
    return code;
}

// Moves `moved` along the line to the edge of the lowest bit of its code.
void MoveToEdge(RealPoint* moved, RealPoint p, RealPoint q, int32_t code, const RealRect& r) {
    if (code & (kAboveTop | kBelowBottom)) {
        const float edge = (code & kAboveTop) ? r.top : r.bottom;
        moved->x = p.x + (edge - p.y) * (q.x - p.x) / (q.y - p.y);
        moved->y = edge;
    } else {
        const float edge = (code & kRightOfRight) ? r.right : r.left;
        moved->y = p.y + (q.y - p.y) * (edge - p.x) / (q.x - p.x);
        moved->x = edge;
    }
}

} // namespace

int32_t ClipLineToView(RealPoint* p, RealPoint* q, const RealRect* rect) {
    int32_t codeP = OutCode(*p, *rect);
    int32_t codeQ = OutCode(*q, *rect);
    // Exactly, each end moves at most twice. In floats, a line through a corner can move one
    // end from edge to edge for ever, each rounding putting it just outside the other: such a
    // line only touches the view.
    constexpr int32_t kMaxMoves = 8;
    for (int32_t moves = 0; codeP | codeQ; ++moves) {
        if ((codeP & codeQ) || moves == kMaxMoves) return 0;
        if (codeP) {
            MoveToEdge(p, *p, *q, codeP, *rect);
            codeP = OutCode(*p, *rect);
        } else {
            MoveToEdge(q, *p, *q, codeQ, *rect);
            codeQ = OutCode(*q, *rect);
        }
    }
    return 1;
}
