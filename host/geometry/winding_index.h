#pragma once
// Winding numbers of many points against large outlines without visiting every curve: for the
// area of big compound paths and the gap test of whether one object lies in another's fill.

#include <2geom/path.h>
#include <2geom/pathvector.h>

#include <memory>
#include <vector>

namespace gw::geometry {

class WindingIndex {
  public:
    explicit WindingIndex(Geom::PathVector const& outlines);
    ~WindingIndex();
    WindingIndex(WindingIndex const&) = delete;
    WindingIndex& operator=(WindingIndex const&) = delete;

    // The same as the sum of the outlines' own winding numbers at p.
    int at(Geom::Point p) const;

  private:
    struct Tree;
    Geom::PathVector const& outlines_;
    // Closed pieces whose winding numbers add up to the outlines': runs of curves each closed by
    // its chord, and for an outline cut into runs the polygon of those chords.
    std::vector<Geom::Path> pieces_;
    struct Chord {
        Geom::Point from, to;
        bool present = false;
    };
    std::vector<Chord> chords_; // the chord closing each piece, if it is a run

    std::unique_ptr<Tree> tree_;
};

} // namespace gw::geometry
