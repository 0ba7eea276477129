#include "host/document/document.h"

#include <2geom/bezier-curve.h>

#include <algorithm>
#include <cmath>

namespace gw::doc {

namespace {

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

Geom::Point geom(ArtPoint p) {
    return {p.x, p.y};
}

void addPath(const Art& path, Box& box) {
    const auto& anchors = path.anchors();
    if (anchors.empty()) return;
    box.add(anchors[0].point.x, anchors[0].point.y);
    const std::size_t segments = path.segmentCount();
    for (std::size_t i = 0; i < segments; ++i) {
        const Anchor& a = anchors[i];
        const Anchor& b = anchors[(i + 1) % anchors.size()];
        const Geom::CubicBezier curve(geom(a.point), geom(a.out), geom(b.in), geom(b.point));
        const Geom::Rect r = curve.boundsExact();
        box.add(r.left(), r.top());
        box.add(r.right(), r.bottom());
    }
}

// Without font metrics the host estimates: half an em per character, ascent 0.8 em,
// descent 0.2 em, one leading per extra line.
void addPointText(const Document& d, const Art& frame, Box& box) {
    const float size = d.fontSize(&frame);
    const float leading = d.leading(&frame);
    std::size_t lines = 1, longest = 0, current = 0;
    for (unsigned char c : frame.text().contents) {
        if (c == '\r' || c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    const double width = 0.5 * size * static_cast<double>(longest);
    const double top = 0.8 * size;
    const double bottom = -0.2 * size - leading * static_cast<double>(lines - 1);
    const Matrix& m = frame.text().matrix;
    for (double x : {0.0, width})
        for (double y : {bottom, top})
            box.add(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
}

void addArt(const Document& d, const Art& art, Box& box) {
    switch (art.type()) {
    case ArtType::Path:
        addPath(art, box);
        break;
    case ArtType::PluginArt:
        addArt(d, *art.resultGroup(), box);
        break;
    case ArtType::TextFrame:
        if (art.framePath())
            addPath(*art.framePath(), box);
        else
            addPointText(d, art, box);
        break;
    default:
        for (auto& child : art.children())
            addArt(d, *child, box);
        break;
    }
}

} // namespace

std::optional<ArtRect> Document::bounds(const Art* art) const {
    if (!contains(art)) return std::nullopt;
    Box box;
    addArt(*this, *art, box);
    if (box.empty()) return std::nullopt;
    return box.rect();
}

} // namespace gw::doc
