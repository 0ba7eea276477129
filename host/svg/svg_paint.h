#pragma once
// Paint servers: a gradient or pattern and those of its kind its href chain names, read into the
// model's form, placed in artwork points.

#include "host/document/appearance.h"
#include "host/svg/svg_style.h"
#include "host/svg/xml_tree.h"

#include <2geom/affine.h>
#include <2geom/rect.h>

#include <optional>
#include <string>
#include <unordered_map>

class QXmlStreamWriter;

namespace gw::svg {

using ElementIndex = std::unordered_map<std::string, const XmlElement*>;

// Where a gradient paints: the painted element's user space.
struct GradientPlace {
    Geom::OptRect box;          // the element's bounding box there, for bounding box units
    Geom::Affine ctm;           // that space to artwork points
    Geom::Point viewport{0, 0}; // the size that user-space percentages count against
};

bool isGradient(const XmlElement& element);

// The gradient `element` is, with what it does not set itself taken along its href chain.
// Nullopt when it cannot paint there: bounding box units on an element without width or height,
// or a negative radius.
std::optional<doc::Gradient> readGradient(const XmlElement& element, const ElementIndex& ids,
                                          const StyleSheet& sheet, const GradientPlace& place);

// Where a pattern's tiles lie for the element `place` describes, and which pattern along the
// chain holds the content the tiles show. No content when nothing shows: a tile or viewBox of
// no size, or bounding box units on an element without width or height.
struct PatternPlace {
    const XmlElement* content = nullptr;
    Geom::Affine tileToArtwork;    // the unit square to one tile
    Geom::Affine contentToArtwork; // the content's coordinates to artwork points
};
PatternPlace readPattern(const XmlElement& element, const ElementIndex& ids,
                         const GradientPlace& place);

// A gradient element, its stops written out, that paints `g` in the user space `userToArt` maps
// to artwork: for a gradient the art took along, or art written anew.
void writeGradient(QXmlStreamWriter& writer, const std::string& id, const doc::Gradient& g,
                   const Geom::Affine& userToArt);

// A pattern element that shows `p`'s tiles in the user space `userToArt` maps to artwork, its
// content and all else taken from the pattern `p` was read from: for a pattern the art took
// along, or art written anew. False, and nothing written, when `p` shows nothing.
bool writePattern(QXmlStreamWriter& writer, const std::string& id, const doc::Pattern& p,
                  const Geom::Affine& userToArt);

// One flat colour that stands for the gradient where only a colour can be shown.
doc::Color meanColor(const doc::Gradient& gradient);

} // namespace gw::svg
