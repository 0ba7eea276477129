#include "host/geometry/measure.h"

#include "host/geometry/path_geometry.h"
#include "host/geometry/winding_index.h"

#include <2geom/bezier-curve.h>
#include <2geom/curve.h>
#include <2geom/line.h>
#include <2geom/path.h>
#include <2geom/sbasis.h>
#include <2geom/transforms.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <queue>
#include <utility>

namespace gw::geometry {
namespace {

// Lengths are measured to the finest tolerance the length function takes.
constexpr double kLengthFlatness = 1e-6;

// The gap is certain to within this share of the objects' size; the search stops after this
// many steps even if not, which keeps its queue within tens of megabytes (the hardest case
// seen, a circle in a ring's hole about one centre, takes 15,000).
constexpr double kGapTolerance = 1e-9;
constexpr std::size_t kGapSearchSteps = 200'000;

bool filled(int winding, bool evenOdd) {
    return evenOdd ? winding % 2 != 0 : winding != 0;
}

double definiteIntegral(Geom::SBasis const& f) {
    Geom::SBasis const primitive = Geom::integral(f);
    return primitive.at1() - primitive.at0();
}

// Green's theorem along one piece: ∫x dy, ∫x²/2 dy and -∫y²/2 dx, exact for polynomials.
RegionMoments boundaryIntegrals(Geom::Curve const& piece) {
    Geom::D2<Geom::SBasis> const curve = piece.toSBasis();
    Geom::SBasis const& x = curve[Geom::X];
    Geom::SBasis const& y = curve[Geom::Y];
    Geom::SBasis const dx = Geom::derivative(x), dy = Geom::derivative(y);
    return {definiteIntegral(x * dy),
            {0.5 * definiteIntegral(x * x * dy), -0.5 * definiteIntegral(y * y * dx)}};
}

bool isStraight(Geom::Curve const& curve) {
    auto const* bezier = dynamic_cast<Geom::BezierCurve const*>(&curve);
    if (bezier == nullptr) return false;
    Geom::Point const from = bezier->initialPoint(), chord = bezier->finalPoint() - from;
    double const size = std::max(1.0, Geom::L2(chord));
    for (unsigned k = 1; k + 1 < bezier->order() + 1; ++k)
        if (std::abs(Geom::cross(chord, bezier->controlPoint(k) - from)) > 1e-9 * size * size)
            return false;
    return true;
}

std::vector<Geom::Rect> boxesOf(std::vector<Geom::Curve const*> const& curves) {
    std::vector<Geom::Rect> boxes;
    boxes.reserve(curves.size());
    for (Geom::Curve const* curve : curves)
        boxes.push_back(curve->boundsFast());
    return boxes;
}

// The pairs (i < j) of boxes that meet once widened by `margin`. A sweep along x: boxes far
// apart are never compared, so a large outline costs about n log n, not n².
std::vector<std::pair<std::size_t, std::size_t>> meetingPairs(std::vector<Geom::Rect> const& boxes,
                                                              double margin) {
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) {
        return boxes[a][Geom::X].min() < boxes[b][Geom::X].min();
    });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t k = 0; k < order.size(); ++k) {
        Geom::Rect const& a = boxes[order[k]];
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            Geom::Rect const& b = boxes[order[m]];
            if (b[Geom::X].min() > a[Geom::X].max() + margin) break;
            if (b[Geom::Y].min() > a[Geom::Y].max() + margin ||
                a[Geom::Y].min() > b[Geom::Y].max() + margin)
                continue;
            pairs.emplace_back(std::min(order[k], order[m]), std::max(order[k], order[m]));
        }
    }
    return pairs;
}

// Where `from`'s ends lie on `onto`: pieces lying on each other cross nowhere, so they are cut
// there to make the overlapping stretches whole pieces.
void addEndsLyingOn(Geom::Curve const& onto, Geom::Rect const& ontoBox, Geom::Curve const& from,
                    double nearby, std::vector<double>& found) {
    Geom::Rect reach = ontoBox;
    reach.expandBy(nearby);
    for (Geom::Point const end : {from.initialPoint(), from.finalPoint()}) {
        if (!reach.contains(end)) continue;
        double const t = onto.nearestTime(end);
        if (Geom::distance(onto.pointAt(t), end) <= nearby) found.push_back(t);
    }
}

// Where each curve of the outlines is cut by another curve or by itself, as sorted times. Curves
// meet their neighbours at their ends, where a time is found only roughly (a retracted handle
// makes the curve slow there), so a cut within `nearby` of an end or of another cut is dropped:
// every piece left is long enough for its sides to be told apart.
std::vector<std::vector<double>> crossingTimes(std::vector<Geom::Curve const*> const& curves,
                                               double nearby) {
    std::vector<std::vector<double>> found(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // A straight piece cannot cross itself, though its overlap with itself can be reported.
        if (!isStraight(*curves[i]))
            for (auto const& x : curves[i]->intersectSelf()) {
                found[i].push_back(x.first);
                found[i].push_back(x.second);
            }
    }
    std::vector<Geom::Rect> const boxes = boxesOf(curves);
    for (auto const& [i, j] : meetingPairs(boxes, nearby)) {
        for (auto const& x : curves[i]->intersect(*curves[j])) {
            found[i].push_back(x.first);
            found[j].push_back(x.second);
        }
        addEndsLyingOn(*curves[i], boxes[i], *curves[j], nearby, found[i]);
        addEndsLyingOn(*curves[j], boxes[j], *curves[i], nearby, found[j]);
    }
    std::vector<std::vector<double>> cuts(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        Geom::Curve const& curve = *curves[i];
        std::sort(found[i].begin(), found[i].end());
        cuts[i].push_back(0.0);
        for (double t : found[i]) {
            Geom::Point const at = curve.pointAt(std::clamp(t, 0.0, 1.0));
            if (Geom::distance(at, curve.pointAt(cuts[i].back())) <= nearby) continue;
            if (Geom::distance(at, curve.finalPoint()) <= nearby) continue;
            cuts[i].push_back(std::clamp(t, 0.0, 1.0));
        }
        cuts[i].push_back(1.0);
    }
    return cuts;
}

std::vector<Geom::Curve const*> curvesOf(Geom::PathVector const& outlines) {
    std::vector<Geom::Curve const*> curves;
    for (Geom::Path const& outline : outlines)
        for (Geom::Curve const& curve : outline)
            if (!curve.isDegenerate()) curves.push_back(&curve);
    return curves;
}

void collectShapes(doc::Art const& art, std::vector<doc::Art const*>& shapes) {
    switch (art.type()) {
    case doc::ArtType::Path:
        if (!art.anchors().empty()) shapes.push_back(&art);
        break;
    case doc::ArtType::CompoundPath:
        shapes.push_back(&art);
        break;
    case doc::ArtType::Group:
        for (auto const& child : art.children())
            collectShapes(*child, shapes);
        break;
    case doc::ArtType::PluginArt:
        if (art.resultGroup() != nullptr) collectShapes(*art.resultGroup(), shapes);
        break;
    case doc::ArtType::TextFrame:
        break;
    }
}

// The paths of a path or compound path.
std::vector<doc::Art const*> pathsOf(doc::Art const& shape) {
    if (shape.type() == doc::ArtType::Path) return {&shape};
    std::vector<doc::Art const*> paths;
    for (auto const& child : shape.children())
        if (child->type() == doc::ArtType::Path && !child->anchors().empty())
            paths.push_back(child.get());
    return paths;
}

bool hasFill(doc::Art const& shape) {
    return shape.type() == doc::ArtType::CompoundPath || shape.closed();
}

Geom::PathVector fillOf(doc::Art const& shape) {
    Geom::PathVector outlines;
    for (doc::Art const* path : pathsOf(shape))
        outlines.push_back(fillOutline(*path));
    return outlines;
}

ArtMeasure measureShape(doc::Art const& shape) {
    ArtMeasure m;
    for (doc::Art const* path : pathsOf(shape)) {
        m.length += pathLength(*path, kLengthFlatness);
        m.bounds.unionWith(fillOutline(*path).boundsExact());
        ++m.pathCount;
    }
    if (!hasFill(shape)) return m;
    RegionMoments const region = fillRegionMoments(fillOf(shape), shape.style().evenOdd);
    m.hasArea = true;
    m.area = region.area;
    if (region.area > 0) m.centroid = region.moment / region.area;
    return m;
}

double rectGap(Geom::Rect const& a, Geom::Rect const& b) {
    double const dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    double const dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

Gap gapAt(Geom::Curve const& a, double s, Geom::Curve const& b, double t) {
    Geom::Point const p = a.pointAt(s), q = b.pointAt(t);
    return {Geom::distance(p, q), p, q};
}

// A stretch of one curve, with what bounds its distance from others: its control box, the chord
// between its ends and how far the curve can stray from that chord (no farther than its farthest
// control point, since the curve stays in their hull).
struct Stretch {
    std::size_t curve = 0;
    double from = 0, to = 1;
    Geom::Rect box;
    Geom::Point chordFrom, chordTo;
    double spread = 0;
};

double projectionTime(Geom::Point p, Geom::Point from, Geom::Point to) {
    Geom::Point const along = to - from;
    double const length2 = Geom::dot(along, along);
    return length2 > 0 ? std::clamp(Geom::dot(p - from, along) / length2, 0.0, 1.0) : 0.0;
}

Stretch stretchOf(std::vector<Geom::Curve const*> const& curves, std::size_t index, double from,
                  double to) {
    std::unique_ptr<Geom::Curve> const piece(curves[index]->portion(from, to));
    Stretch s{index, from, to, piece->boundsFast(), piece->initialPoint(), piece->finalPoint(), 0};
    if (auto const* bezier = dynamic_cast<Geom::BezierCurve const*>(piece.get())) {
        for (Geom::Point const p : bezier->controlPoints())
            s.spread = std::max(
                s.spread, Geom::distance(p, Geom::lerp(projectionTime(p, s.chordFrom, s.chordTo),
                                                       s.chordFrom, s.chordTo)));
    } else {
        // Any other curve stays in its box, which holds the chord's start.
        s.spread = s.box.diameter();
    }
    return s;
}

// The closest points of two chords, as times along them.
struct ChordGap {
    double distance;
    double s, t;
};

ChordGap chordGap(Stretch const& a, Stretch const& b) {
    Geom::LineSegment const first(a.chordFrom, a.chordTo), second(b.chordFrom, b.chordTo);
    if (!first.isDegenerate() && !second.isDegenerate())
        if (Geom::OptCrossing const x = Geom::intersection(first, second)) return {0, x->ta, x->tb};
    auto lerpOf = [](Stretch const& c, double t) { return Geom::lerp(t, c.chordFrom, c.chordTo); };
    ChordGap best{std::numeric_limits<double>::infinity(), 0, 0};
    auto consider = [&best](Geom::Point p, Geom::Point q, double s, double t) {
        double const d = Geom::distance(p, q);
        if (d < best.distance) best = {d, s, t};
    };
    for (double s : {0.0, 1.0}) {
        double const t = projectionTime(lerpOf(a, s), b.chordFrom, b.chordTo);
        consider(lerpOf(a, s), lerpOf(b, t), s, t);
    }
    for (double t : {0.0, 1.0}) {
        double const s = projectionTime(lerpOf(b, t), a.chordFrom, a.chordTo);
        consider(lerpOf(a, s), lerpOf(b, t), s, t);
    }
    return best;
}

// Runs of neighbouring curves in a hierarchy, each with its box: the curves of an outline follow
// each other, so a run is compact and a far run is passed over whole.
struct CurveRuns {
    struct Run {
        Geom::Rect box;
        std::size_t first, last; // curves [first, last)
        int lower = -1, upper = -1;
    };
    std::vector<Run> runs; // all of the curves first
};

int addRuns(CurveRuns& tree, std::vector<Geom::Rect> const& boxes, std::size_t first,
            std::size_t last) {
    Geom::Rect box = boxes[first];
    for (std::size_t k = first + 1; k < last; ++k)
        box.unionWith(boxes[k]);
    int const index = int(tree.runs.size());
    tree.runs.push_back({box, first, last});
    if (last - first > 1) {
        std::size_t const middle = first + (last - first) / 2;
        int const lower = addRuns(tree, boxes, first, middle);
        int const upper = addRuns(tree, boxes, middle, last);
        tree.runs[std::size_t(index)].lower = lower;
        tree.runs[std::size_t(index)].upper = upper;
    }
    return index;
}

CurveRuns runsOf(std::vector<Geom::Curve const*> const& curves) {
    CurveRuns tree;
    tree.runs.reserve(2 * curves.size());
    addRuns(tree, boxesOf(curves), 0, curves.size());
    return tree;
}

// One side of a candidate pair: a run of several curves, or a stretch of one.
struct Part {
    int run = 0;
    std::optional<Stretch> stretch;
    Geom::Rect box;
};

struct Side {
    std::vector<Geom::Curve const*> const& curves;
    CurveRuns runs;
};

Part partOf(Side const& side, int run) {
    CurveRuns::Run const& r = side.runs.runs[std::size_t(run)];
    if (r.last - r.first > 1) return {run, std::nullopt, r.box};
    Stretch s = stretchOf(side.curves, r.first, 0, 1);
    Geom::Rect const box = s.box;
    return {run, std::move(s), box};
}

std::vector<Part> halves(Side const& side, Part const& part) {
    if (!part.stretch) {
        CurveRuns::Run const& r = side.runs.runs[std::size_t(part.run)];
        return {partOf(side, r.lower), partOf(side, r.upper)};
    }
    Stretch const& s = *part.stretch;
    double const middle = 0.5 * (s.from + s.to);
    std::vector<Part> result;
    for (auto [from, to] : {std::pair{s.from, middle}, std::pair{middle, s.to}}) {
        Stretch half = stretchOf(side.curves, s.curve, from, to);
        Geom::Rect const box = half.box;
        result.push_back({part.run, std::move(half), box});
    }
    return result;
}

bool splittable(Part const& part) {
    return !part.stretch || part.stretch->to - part.stretch->from > 1e-12;
}

struct Candidate {
    double lower;
    Part first, second;
    bool operator>(Candidate const& other) const { return lower > other.lower; }
};

// Alternating nearest-point projections from a pair of times: each step can only bring the pair
// closer, and settles on the exact local minimum the search has bracketed.
Gap polished(Geom::Curve const& a, double s, Geom::Curve const& b, double t) {
    Gap best = gapAt(a, s, b, t);
    for (int step = 0; step < 100; ++step) {
        t = b.nearestTime(a.pointAt(s));
        s = a.nearestTime(b.pointAt(t));
        Gap const next = gapAt(a, s, b, t);
        bool const settled = next.distance >= best.distance;
        if (next.distance < best.distance) best = next;
        if (settled) break;
    }
    return best;
}

// The shortest distance between two sets of curves that do not cross, certified to within
// `tolerance`: pairs of runs and stretches are taken nearest bound first, the farther-reaching
// one is halved, and the search ends once no pair's lower bound is below the best distance found
// by more than the tolerance.
Gap closestPoints(std::vector<Geom::Curve const*> const& curvesA,
                  std::vector<Geom::Curve const*> const& curvesB) {
    Side const a{curvesA, runsOf(curvesA)}, b{curvesB, runsOf(curvesB)};
    double const size =
        std::max({1.0, a.runs.runs.front().box.maxExtent(), b.runs.runs.front().box.maxExtent()});
    double const tolerance = kGapTolerance * size;
    Gap best{std::numeric_limits<double>::infinity(), {}, {}};
    std::size_t bestA = 0, bestB = 0;
    double bestS = 0, bestT = 0;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue;
    auto offer = [&](Part first, Part second) {
        double lower = rectGap(first.box, second.box);
        if (first.stretch && second.stretch) {
            Stretch const& sa = *first.stretch;
            Stretch const& sb = *second.stretch;
            ChordGap const chords = chordGap(sa, sb);
            lower = std::max(lower, chords.distance - sa.spread - sb.spread);
            double const s = sa.from + chords.s * (sa.to - sa.from);
            double const t = sb.from + chords.t * (sb.to - sb.from);
            Gap const g = gapAt(*curvesA[sa.curve], s, *curvesB[sb.curve], t);
            if (g.distance < best.distance) {
                best = g;
                bestA = sa.curve, bestB = sb.curve, bestS = s, bestT = t;
            }
        }
        if (lower < best.distance - tolerance)
            queue.push({lower, std::move(first), std::move(second)});
    };
    offer(partOf(a, 0), partOf(b, 0));
    for (std::size_t step = 0; !queue.empty() && step < kGapSearchSteps; ++step) {
        Candidate const next = queue.top();
        queue.pop();
        if (next.lower >= best.distance - tolerance) break;
        bool const splitFirst =
            splittable(next.first) &&
            (!splittable(next.second) || next.first.box.diameter() >= next.second.box.diameter());
        if (splitFirst) {
            for (Part& half : halves(a, next.first))
                offer(std::move(half), next.second);
        } else if (splittable(next.second)) {
            for (Part& half : halves(b, next.second))
                offer(next.first, std::move(half));
        }
    }
    return polished(*curvesA[bestA], bestS, *curvesB[bestB], bestT);
}

struct Outlines {
    Geom::PathVector strokes;            // as drawn, open paths left open
    std::vector<Geom::PathVector> fills; // one per filled shape
    std::vector<bool> evenOdd;           // its fill rule
};

Outlines outlinesOf(doc::Art const& art) {
    std::vector<doc::Art const*> shapes;
    collectShapes(art, shapes);
    Outlines o;
    for (doc::Art const* shape : shapes) {
        for (doc::Art const* path : pathsOf(*shape))
            o.strokes.push_back(pathOutline(*path));
        if (hasFill(*shape)) {
            o.fills.push_back(fillOf(*shape));
            o.evenOdd.push_back(shape->style().evenOdd);
        }
    }
    return o;
}

// A point of `inner` that lies in one of the fills of `outer`, if any does.
std::optional<Geom::Point> pointInFill(Outlines const& outer, Outlines const& inner) {
    for (std::size_t i = 0; i < outer.fills.size(); ++i) {
        WindingIndex const winding(outer.fills[i]);
        for (Geom::Path const& stroke : inner.strokes)
            if (filled(winding.at(stroke.initialPoint()), outer.evenOdd[i]))
                return stroke.initialPoint();
    }
    return std::nullopt;
}

} // namespace

RegionMoments fillRegionMoments(Geom::PathVector const& outlines, bool evenOdd) {
    std::vector<Geom::Curve const*> const curves = curvesOf(outlines);
    if (curves.empty()) return {};
    Geom::OptRect const bounds = outlines.boundsFast();
    double const scale = std::max(1.0, bounds ? bounds->maxExtent() : 1.0);
    // Moments about the middle of the outlines keep rounding small far from the origin.
    Geom::Point const centre = bounds ? bounds->midpoint() : Geom::Point();
    // Far enough off a curve for the winding number to be that of the side, near enough that no
    // other curve passes between.
    double const offset = 1e-7 * scale;
    std::vector<std::vector<double>> const cuts = crossingTimes(curves, 10 * offset);
    WindingIndex const winding(outlines);
    RegionMoments total;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        for (std::size_t k = 0; k + 1 < cuts[i].size(); ++k) {
            double const from = cuts[i][k], to = cuts[i][k + 1];
            double const mid = 0.5 * (from + to);
            Geom::Point const at = curves[i]->pointAt(mid);
            Geom::Point const left = Geom::rot90(curves[i]->unitTangentAt(mid));
            int windingLeft = 0, windingRight = 0;
            // Where the fill is thinner than the offset (the tip of a sharp spike), both sides
            // land outside it: come nearer. Pieces drawn both ways stay the same at any offset.
            for (double reach = offset; reach >= 1e-5 * offset; reach /= 16) {
                windingLeft = winding.at(at + reach * left);
                windingRight = winding.at(at - reach * left);
                if (windingLeft != windingRight) break;
            }
            // Curves lying on each other share one change of the fill between them.
            int const jump = windingLeft - windingRight;
            if (jump == 0) continue;
            double const weight =
                (filled(windingLeft, evenOdd) - filled(windingRight, evenOdd)) / double(jump);
            if (weight == 0) continue;
            std::unique_ptr<Geom::Curve> const piece(curves[i]->portion(from, to));
            *piece *= Geom::Translate(-centre);
            RegionMoments const m = boundaryIntegrals(*piece);
            total.area += weight * m.area;
            total.moment += weight * m.moment;
        }
    }
    total.moment += total.area * centre;
    return total;
}

ArtMeasure measureArt(doc::Art const& art) {
    return measureAll({&art});
}

ArtMeasure measureAll(std::vector<doc::Art const*> const& arts) {
    std::vector<doc::Art const*> shapes;
    for (doc::Art const* art : arts)
        collectShapes(*art, shapes);
    ArtMeasure total;
    Geom::Point moment;
    for (doc::Art const* shape : shapes) {
        ArtMeasure const m = measureShape(*shape);
        total.hasArea = total.hasArea || m.hasArea;
        total.area += m.area;
        total.length += m.length;
        total.bounds.unionWith(m.bounds);
        total.pathCount += m.pathCount;
        if (m.centroid) moment += m.area * *m.centroid;
    }
    if (total.area > 0) total.centroid = moment / total.area;
    return total;
}

std::optional<Gap> gapBetween(doc::Art const& first, doc::Art const& second) {
    Outlines const a = outlinesOf(first), b = outlinesOf(second);
    std::vector<Geom::Curve const*> const curvesA = curvesOf(a.strokes),
                                          curvesB = curvesOf(b.strokes);
    if (curvesA.empty() || curvesB.empty()) return std::nullopt;
    std::vector<Geom::Rect> boxes = boxesOf(curvesA);
    std::vector<Geom::Rect> const boxesB = boxesOf(curvesB);
    boxes.insert(boxes.end(), boxesB.begin(), boxesB.end());
    std::size_t const countA = curvesA.size();
    for (auto const& [i, j] : meetingPairs(boxes, 0)) {
        if (i >= countA || j < countA) continue;
        auto const crossings = curvesA[i]->intersect(*curvesB[j - countA]);
        if (!crossings.empty()) {
            Geom::Point const p = crossings.front().point();
            return Gap{0, p, p};
        }
    }
    if (auto p = pointInFill(b, a)) return Gap{0, *p, *p};
    if (auto p = pointInFill(a, b)) return Gap{0, *p, *p};
    return closestPoints(curvesA, curvesB);
}

} // namespace gw::geometry
