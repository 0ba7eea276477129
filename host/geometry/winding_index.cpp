/*
 * Answers winding-number queries by cutting long closed outlines into runs of curves, each closed
 * by a chord, and keeping the bounds of the pieces in an R-tree. A query adds up the winding
 * numbers of just the pieces whose box holds the point, since a closed piece winds zero times
 * around a point outside its box. The outlines are held by reference, so they must outlive the
 * index and stay unchanged.
 */
#include "host/geometry/winding_index.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <2geom/line.h>

#include <algorithm>
#include <cmath>

namespace gw::geometry {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using Value = std::pair<Box, std::size_t>;

// Short outlines are cheaper to ask whole than through their runs.
constexpr std::size_t kShortestCut = 64;

// In lib2geom top() is the smaller y and bottom() the larger, so these are the min and max corners
// the tree needs.
Box boxOf(Geom::Rect const& r) {
    return Box(BoxPoint(r.left(), r.top()), BoxPoint(r.right(), r.bottom()));
}

} // namespace

struct WindingIndex::Tree {
    bgi::rtree<Value, bgi::quadratic<16>> rtree;
};

WindingIndex::WindingIndex(Geom::PathVector const& outlines)
    : outlines_(outlines), tree_(std::make_unique<Tree>()) {
    for (Geom::Path const& outline : outlines) {
        std::size_t const count = outline.size_closed();
        if (count < kShortestCut || !outline.closed()) {
            pieces_.push_back(outline);
            chords_.emplace_back();
            continue;
        }
        // Runs of about √n curves: few runs meet a point, and the chord polygon stays short.
        std::size_t const run = std::size_t(std::ceil(std::sqrt(double(count))));
        Geom::Path polygon(outline.initialPoint());
        for (std::size_t first = 0; first < count; first += run) {
            // The last run may be shorter: 70 curves are cut into runs of 9, seven full ones and
            // one of 7.
            std::size_t const last = std::min(count, first + run);
            Geom::Path piece(outline[first].initialPoint());
            for (std::size_t k = first; k < last; ++k)
                piece.append(outline[k]);
            piece.close(true);
            pieces_.push_back(std::move(piece));
            chords_.push_back(
                Chord{outline[last - 1].finalPoint(), outline[first].initialPoint(), true});
            polygon.appendNew<Geom::LineSegment>(outline[last - 1].finalPoint());
        }
        polygon.close(true);
        // The runs' chords go back where the outline goes forward: the polygon undoes them.
        pieces_.push_back(std::move(polygon));
        // An empty chord keeps chords_ in step with pieces_, as both are read with one index. The
        // polygon's sides are already tested as the runs' chords.
        chords_.emplace_back();
    }
    std::vector<Value> values;
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (Geom::OptRect const box = pieces_[i].boundsFast()) values.emplace_back(boxOf(*box), i);
    tree_->rtree = decltype(tree_->rtree)(values.begin(), values.end());
}

WindingIndex::~WindingIndex() = default;

int WindingIndex::at(Geom::Point p) const {
    int total = 0;
    bool onChord = false;
    auto add = [&](Value const& v) {
        Geom::Path const& piece = pieces_[v.second];
        if (Chord const& c = chords_[v.second]; c.present) {
            Geom::LineSegment const chord(c.from, c.to);
            double const size = std::max(1.0, Geom::distance(c.from, c.to));
            // The tolerance grows with the chord: 1e-12 up to length 1, 5e-10 at length 500.
            if (Geom::distance(p, chord) <= 1e-12 * size) onChord = true;
        }
        total += piece.winding(p);
    };
    tree_->rtree.query(bgi::intersects(BoxPoint(p.x(), p.y())),
                       boost::make_function_output_iterator(add));
    if (!onChord) return total;
    // A point on a chord has no winding number there: ask the outlines themselves.
    total = 0;
    // Starts again from zero, because the sum so far includes a piece whose chord passes through
    // p.
    for (Geom::Path const& outline : outlines_)
        total += outline.winding(p);
    return total;
}

} // namespace gw::geometry
