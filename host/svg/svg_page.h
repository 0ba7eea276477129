#pragma once
// The page a drawing's root describes, and the mappings both reader and writer use, so what
// the writer checks is exactly what the reader will compute.

#include "host/document/document.h"
#include "host/svg/xml_tree.h"

#include <2geom/affine.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw::svg {

struct Page {
    double width = 0;  // points
    double height = 0; // points
    // Root user units to artwork: viewBox and units to points, then y flipped so that the
    // page's corner named by the origin is (0, 0).
    Geom::Affine userToArt;
    std::string unit; // of the width (or else the height) as written: "mm", "in", ...; "" none
    doc::PageOrigin origin = doc::PageOrigin::BottomLeft;
};

// Sets `error` and returns nullopt for an unreadable size or viewBox.
std::optional<Page> readPage(const XmlElement& root, std::string& error,
                             doc::PageOrigin origin = doc::PageOrigin::BottomLeft);

// The root's width, height and viewBox that make `page` (artwork coordinates of the drawing as
// `was` read it) the page on reading, in the root's own units and user-unit scale; empty when
// no such root can be read back.
std::vector<std::pair<std::string, std::string>>
resizedPageAttributes(const XmlElement& root, const Page& was, const doc::ArtRect& page);

// Glyph space (y up, points) of text at (x, y) in user units under `ctm`. With `normalize`
// the ctm's scale moves into the font size (returned in fontScale) so that the matrix keeps
// the text's size in points; without, the matrix is taken as written.
doc::Matrix textMatrix(double x, double y, const Geom::Affine& ctm, bool normalize,
                       double* fontScale = nullptr);

inline doc::Matrix toMatrix(const Geom::Affine& m) {
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}
inline Geom::Affine toAffine(const doc::Matrix& m) {
    return Geom::Affine(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

} // namespace gw::svg
