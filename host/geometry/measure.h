#pragma once
// Exact measures of art for the Measure panel and `dump measure`: filled area by the fill
// rule, perimeter, centroid, bounds, and the gap between two objects.

#include "host/document/art.h"

#include <2geom/pathvector.h>
#include <2geom/rect.h>

#include <optional>
#include <vector>

namespace gw::geometry {

// Area and first moments (∫x dA, ∫y dA) of the region a set of closed outlines fills.
struct RegionMoments {
    double area = 0;
    Geom::Point moment;
};

// Exact for cubic outlines: the outlines are cut where they cross, and each piece adds its
// Green's-theorem integral as often as the fill changes across it, so holes, overlaps and
// self-intersections count as the fill rule paints them.
RegionMoments fillRegionMoments(Geom::PathVector const& outlines, bool evenOdd);

struct ArtMeasure {
    bool hasArea = false; // some closed path or compound path was measured
    double area = 0;      // points²; 0 for open paths
    double length = 0;    // perimeter of closed outlines plus the length of open ones, points
    std::optional<Geom::Point> centroid; // of the filled area; none when it is empty
    Geom::OptRect bounds;                // exact bounds of the outlines
    int pathCount = 0;                   // paths measured, counting each of a compound path's
};

// A path or compound path; a group or plug-in art sums what it holds (each object's own area,
// so overlapping siblings both count). Text frames measure as nothing.
ArtMeasure measureArt(doc::Art const& art);

// Totals over several objects, centroid weighted by area.
ArtMeasure measureAll(std::vector<doc::Art const*> const& arts);

struct Gap {
    double distance = 0;
    Geom::Point onFirst, onSecond; // the closest points; equal when the objects touch
};

// The shortest distance between two objects' outlines; 0 when they cross, touch, or one lies in
// the other's fill. None when either has no outline.
std::optional<Gap> gapBetween(doc::Art const& first, doc::Art const& second);

} // namespace gw::geometry
