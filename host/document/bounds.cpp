/*
 * Finds the rectangle around art from its geometry, strokes left out. A request goes to the node's
 * entry, and if nothing is cached there, `measure` walks the art, gathers points in a Box and
 * stores the result. Containers ask for their members' bounds the same way, so one request at the
 * top fills the unknown entries below it. `freshBounds` takes the same walk without reading or
 * filling the cache.
 */
#include "host/document/document.h"

#include <algorithm>
#include <cmath>

namespace gw::doc {

namespace {

// Starts inside out, so the first point added sets all four sides. A single point gives a box of
// zero size that is not empty.
struct Box {
    double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    void add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    void add(const ArtRect& r) {
        add(r.left, r.bottom);
        add(r.right, r.top);
    }
    bool empty() const { return left > right; }
    ArtRect rect() const {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                static_cast<float>(bottom)};
    }
};

// One coordinate of a cubic at t.
double cubicAt(double p0, double p1, double p2, double p3, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// The parameters in (0, 1) where one coordinate of a cubic turns: the roots of its derivative.
// Bounds are asked for on every cursor move, so this stays closed-form and allocation-free.
int turningPoints(double p0, double p1, double p2, double p3, double t[2]) {
    // The derivative divided by 3, as a·t² + b·t + c. For the coordinates 0, 1, 1, 0: a = 0, b =
    // -2, c = 1, so the curve turns at t = 0.5, where `cubicAt` gives 0.75.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    double roots[2];
    int n = 0;
    // Without a t² term the quadratic formula would divide by zero. If b vanishes too, the
    // coordinate moves evenly and has no turn.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) roots[n++] = -c / b;
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const double root = std::sqrt(disc);
            roots[n++] = (-b + root) / (2 * a);
            roots[n++] = (-b - root) / (2 * a);
        }
    }
    // Turns at or beyond the ends are dropped: the end points are added as anchors anyway.
    int inside = 0;
    for (int i = 0; i < n; ++i)
        if (roots[i] > 0 && roots[i] < 1) t[inside++] = roots[i];
    return inside;
}

void addSegment(const Anchor& a, const Anchor& b, Box& box) {
    const double xs[4] = {a.point.x, a.out.x, b.in.x, b.point.x};
    const double ys[4] = {a.point.y, a.out.y, b.in.y, b.point.y};
    // Only the end point is added here; the start came with the segment before, or from `addPath`
    // for the first one. Handles are never added, since the curve need not reach them.
    box.add(xs[3], ys[3]);
    double t[2];
    for (int i = 0, n = turningPoints(xs[0], xs[1], xs[2], xs[3], t); i < n; ++i)
        box.add(cubicAt(xs[0], xs[1], xs[2], xs[3], t[i]),
                cubicAt(ys[0], ys[1], ys[2], ys[3], t[i]));
    for (int i = 0, n = turningPoints(ys[0], ys[1], ys[2], ys[3], t); i < n; ++i)
        box.add(cubicAt(xs[0], xs[1], xs[2], xs[3], t[i]),
                cubicAt(ys[0], ys[1], ys[2], ys[3], t[i]));
}

void addPath(const Art& path, Box& box) {
    const auto& anchors = path.anchors();
    if (anchors.empty()) return;
    box.add(anchors[0].point.x, anchors[0].point.y);
    const std::size_t segments = path.segmentCount();
    // The modulo leads a closing segment from the last anchor back to the first.
    for (std::size_t i = 0; i < segments; ++i)
        addSegment(anchors[i], anchors[(i + 1) % anchors.size()], box);
}

// Without font metrics the host estimates: half an em per character, ascent 0.8 em,
// descent 0.2 em, one leading per extra line.
void addPointText(const Document& d, const Art& frame, Box& box) {
    const float size = d.fontSize(&frame);
    const float leading = d.leading(&frame);
    // "ab", a line break and "cde" at size 10 with leading 12 give 2 lines and a longest of 3:
    // width 15, top 8, bottom -2 - 12 = -14.
    std::size_t lines = 1, longest = 0, current = 0;
    for (unsigned char c : frame.text().contents) {
        if (c == '\r' || c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 continuation bytes are skipped, so a character of several bytes counts once.
            longest = std::max(longest, ++current);
        }
    }
    const double width = 0.5 * size * static_cast<double>(longest);
    const double top = 0.8 * size;
    const double bottom = -0.2 * size - leading * static_cast<double>(lines - 1);
    const Matrix& m = frame.text().matrix;
    // All four corners are mapped, because under a rotation or skew any of them can be the
    // outermost.
    for (double x : {0.0, width})
        for (double y : {bottom, top})
            box.add(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
}

// One hook for the whole process; while it is null, point text is estimated.
TextMeasure textMeasure = nullptr;

void addArt(const Document& d, const Art& art, Box& box, bool cached);

// Containers take their members' cached bounds, so an edit re-measures only what it touched;
// every member goes through its own entry, so that forgetting one reaches all its owners.
void addMember(const Document& d, const Art& member, Box& box, bool cached) {
    if (!cached) {
        addArt(d, member, box, false);
    } else if (const NodeEntry* node = d.liveNode(member.key())) {
        if (const auto b = d.bounds(*node)) box.add(*b);
    }
}

void addArt(const Document& d, const Art& art, Box& box, bool cached) {
    switch (art.type()) {
    case ArtType::Path:
        addPath(art, box);
        break;
    case ArtType::PluginArt:
        addMember(d, *art.resultGroup(), box, cached);
        break;
    // Text with a frame path is as large as that path, whatever its contents.
    case ArtType::TextFrame:
        if (art.framePath())
            addMember(d, *art.framePath(), box, cached);
        else if (const auto glyphs = textMeasure && !(art.text().font == TextFont{})
                                         ? textMeasure(d, art)
                                         : std::nullopt)
            box.add(*glyphs);
        else
            addPointText(d, art, box);
        break;
    default:
        for (auto& child : art.children())
            addMember(d, *child, box, cached);
        break;
    }
}

} // namespace

void setTextMeasure(TextMeasure measure) {
    textMeasure = measure;
}

std::optional<ArtRect> Document::bounds(const Art* art) const {
    // `contains` only looks the pointer up, so it must come before `key()`, which reads the node.
    const NodeEntry* node = contains(art) ? liveNode(art->key()) : nullptr;
    return node ? bounds(*node) : std::nullopt;
}

std::optional<ArtRect> Document::freshBounds(const Art* art) const {
    if (!contains(art)) return std::nullopt;
    Box box;
    addArt(*this, *art, box, false);
    return box.empty() ? std::nullopt : std::optional<ArtRect>(box.rect());
}

void Document::measure(const NodeEntry& node) const {
    Box box;
    addArt(*this, *node.art, box, true);
    // An empty result is cached as well: known, but nullopt. Members become known during the walk,
    // before their container does, which keeps the rule that unknown bounds are unknown all the
    // way up.
    node.bounds = box.empty() ? std::nullopt : std::optional<ArtRect>(box.rect());
    node.boundsKnown = true;
}

} // namespace gw::doc
