#pragma once
// What a drawing shows of its art beyond flat paint: clipping, masks, markers, pictures and
// pattern tiles. Their own
// art stays as read, in a small document of its own that is never edited; matrices place it in
// artwork coordinates and follow the art it belongs to when that art moves or turns.

#include "host/document/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gw::doc {

class Document;

// Premultiplied ARGB, one value a pixel, rows from the top.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Art in coordinates of its own, one layer of `content`, placed by `toArtwork`.
struct PlacedArt {
    std::shared_ptr<const Document> content;
    Matrix toArtwork;
    bool operator==(const PlacedArt&) const = default;
};

// Only what lies inside the outlines of the content's paths shows (each by its own fill rule;
// a member's own clip cuts its outline, the layer group's clip cuts them all).
using Clip = PlacedArt;

// What shows is the art's own painting times the content's luminance, inside the region.
struct Mask {
    PlacedArt art;
    Matrix regionToArtwork; // the unit square to the mask's region
    bool luminance = true;  // else the content's alpha alone
    bool operator==(const Mask&) const = default;
};

struct Marker {
    enum class Orient { Angle, Auto, AutoStartReverse };
    // Content to the marker's place: (0, 0) is where it stands on the path, x along it; in
    // stroke widths when `strokeWidthUnits`, else in the path's user units. Painted in `clip`
    // (marker place units) when that has a size.
    PlacedArt art;
    bool strokeWidthUnits = true;
    Orient orient = Orient::Angle;
    double angle = 0; // degrees, for Orient::Angle
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    bool operator==(const Marker&) const = default;
};

// A fill or stroke of tiles repeated edge to edge: the unit square through `tileToArtwork` is one
// tile, and the content shows only within it. Without content it paints nothing (a tile of no
// size, bounding box units on art without width or height, a pattern that uses itself).
struct Pattern {
    PlacedArt art;
    Matrix tileToArtwork;
    std::string id; // of the pattern element read, which a pattern written anew refers to
    bool operator==(const Pattern&) const = default;
};

// Markers at a path's vertices.
struct Markers {
    std::shared_ptr<const Marker> start, mid, end;
    // The path's user space to artwork, without its translation: the stroke width and the
    // angles a marker takes are measured there.
    Matrix userLinear;
    bool operator==(const Markers&) const = default;
};

// A raster picture, or a drawing's page, in the unit square of its viewport, cut there when
// `clip`; a drawing is always cut to its page too.
struct Picture {
    std::shared_ptr<const std::string> href; // as the file wrote it, for writing it anew
    std::shared_ptr<const Raster> raster;
    PlacedArt drawing;        // its toArtwork from the drawing's artwork points
    Matrix toArtwork;         // pixels to artwork
    Matrix viewportToArtwork; // the unit square to artwork
    bool clip = false;
    bool smooth = true;
    bool operator==(const Picture&) const = default;
};

} // namespace gw::doc
