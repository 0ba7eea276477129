// Path data is read straight into anchors; what comes out must be bit for bit what the general
// route gives (lib2geom's paths, transformed, then converted), for every way path data can
// start, close, reopen, bend, fail or overflow, under every kind of transform.
#include "host/svg/svg_geometry.h"

#include <2geom/transforms.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gw::svg {
namespace {

XmlElement pathElement(const std::string& d) {
    XmlElement e;
    e.name = "path";
    e.addAttribute("d", d);
    return e;
}

std::string describe(const std::optional<std::vector<SubPath>>& subpaths) {
    if (!subpaths) return "too large";
    std::string out;
    for (const SubPath& sub : *subpaths) {
        out += sub.closed ? "closed:" : "open:";
        for (const doc::Anchor& a : sub.anchors)
            out += " (" + std::to_string(a.point.x) + "," + std::to_string(a.point.y) +
                   (a.corner ? " corner" : "") + ")";
        out += "\n";
    }
    return out;
}

bool same(const std::optional<std::vector<SubPath>>& a,
          const std::optional<std::vector<SubPath>>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if ((*a)[i].closed != (*b)[i].closed || (*a)[i].anchors != (*b)[i].anchors) return false;
    return true;
}

TEST(PathData, ReadStraightIntoAnchorsAsTheOutlineRouteReadsIt) {
    const char* const data[] = {
        "M 10 20 C 30 40 50 60 70 80",
        "m 10 10 c 5 5 10 5 15 0 s 10 -5 15 0 q 5 5 10 0 t 10 0 z",
        "M 0 0 L 10 0 L 10 10 L 0 0 Z",                   // ends on its start
        "M 0 0 L 10 0 L 10 10 L 0 1e-9 Z",                // ends just beside it
        "M 0 0 L 10 0 L 10 10 Z M 20 20 l 5 5 z l 3 3 z", // a segment after a close
        "M 1 1 M 2 2 L 3 3",                              // a moveto with nothing drawn
        "M 5 5",
        "M 5 5 Z",
        "",
        "M 0 0 H 10 V 10 h -5 v -5 Z",
        "M 0 0 A 10 5 30 1 0 20 10 a 5 5 0 0 1 10 0 A 0 5 0 0 0 40 0 A 3 3 0 1 1 40 0.001",
        "M 0 0 Q 10 10 20 0 Q 10 -10 0 0 z",
        // Relative coordinates that miss the start by rounding only.
        "m 0 0 c 3.3333333 1 6.6666667 1 10 0 c 0 3.3333333 0 6.6666667 0 10 "
        "c -3.3333333 0 -6.6666667 0 -10.000000000001 -10 z",
        "M 0 0 L 10 10 L 20",    // broken off: drawn up to the error
        "M 0 0 L 10 x 20 L 5 5", // an unexpected character
        "L 10 10",               // no moveto first
        "M 0 0 L 1e16 0",        // beyond what the document can hold
        "M 0 0 C 1e300 1e300 -1e300 1e300 5 5",
    };
    const Geom::Affine transforms[] = {
        Geom::identity(),
        Geom::Affine(Geom::Scale(0.75, -0.75)) * Geom::Translate(3, 400),
        Geom::Affine(Geom::Rotate::from_degrees(33)) * Geom::Affine(2, 0.3, -0.7, 0.5, 11, -7),
        Geom::Affine(Geom::Scale(-1, 1)), // a mirror turns an arc's sweep
        Geom::Affine(Geom::Scale(1e-12)), // points that meet only once transformed
    };
    const std::vector<std::size_t> anchorCounts[] = {{}, {4, 1}, {3, 3, 3}};
    for (const char* d : data)
        for (const Geom::Affine& ctm : transforms)
            for (const std::vector<std::size_t>& counts : anchorCounts) {
                const XmlElement e = pathElement(d);
                std::string outlineError, directError;
                const auto outline = shapeOutline(e, outlineError);
                ASSERT_TRUE(outline) << d;
                const auto expected = toSubPaths(*outline * ctm, counts);
                const auto direct = pathDataSubPaths(e, ctm, counts, directError);
                EXPECT_TRUE(same(direct, expected))
                    << "d=\"" << d << "\" ctm=" << ctm << " counts=" << counts.size()
                    << "\nexpected:\n"
                    << describe(expected) << "got:\n"
                    << describe(direct);
                EXPECT_EQ(directError, outlineError) << d;
            }
}

} // namespace
} // namespace gw::svg
