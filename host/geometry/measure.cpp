#include "host/geometry/measure.h"

#include "host/geometry/path_geometry.h"

#include <2geom/bezier-curve.h>
#include <2geom/curve.h>
#include <2geom/path.h>
#include <2geom/sbasis.h>
#include <2geom/transforms.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <queue>
#include <utility>

namespace gw::geometry {
namespace {

// Lengths are measured to the finest tolerance the length function takes.
constexpr double kLengthFlatness = 1e-6;

bool filled(int winding, bool evenOdd) {
    return evenOdd ? winding % 2 != 0 : winding != 0;
}

int windingAt(Geom::PathVector const& outlines, Geom::Point p) {
    int total = 0;
    for (Geom::Path const& outline : outlines)
        total += outline.winding(p);
    return total;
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

// The closest points of two curves that do not cross: from each end of one to the other, and
// by alternating nearest-point projections from points spread along the first, each step of
// which can only bring the pair closer.
Gap curveGap(Geom::Curve const& a, Geom::Curve const& b) {
    Gap best = gapAt(a, 0, b, b.nearestTime(a.initialPoint()));
    auto consider = [&best](Gap const& g) {
        if (g.distance < best.distance) best = g;
    };
    consider(gapAt(a, 1, b, b.nearestTime(a.finalPoint())));
    consider(gapAt(a, a.nearestTime(b.initialPoint()), b, 0));
    consider(gapAt(a, a.nearestTime(b.finalPoint()), b, 1));
    constexpr int kStarts = 8, kSteps = 200;
    for (int start = 0; start < kStarts; ++start) {
        double s = (start + 0.5) / kStarts, t = 0;
        for (int step = 0; step < kSteps; ++step) {
            t = b.nearestTime(a.pointAt(s));
            double const next = a.nearestTime(b.pointAt(t));
            bool const settled = std::abs(next - s) < 1e-13;
            s = next;
            if (settled) break;
        }
        consider(gapAt(a, s, b, t));
    }
    return best;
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
    for (Geom::Path const& stroke : inner.strokes) {
        Geom::Point const p = stroke.initialPoint();
        for (std::size_t i = 0; i < outer.fills.size(); ++i)
            if (filled(windingAt(outer.fills[i], p), outer.evenOdd[i])) return p;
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
    RegionMoments total;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        for (std::size_t k = 0; k + 1 < cuts[i].size(); ++k) {
            double const from = cuts[i][k], to = cuts[i][k + 1];
            double const mid = 0.5 * (from + to);
            Geom::Point const at = curves[i]->pointAt(mid);
            Geom::Point const left = Geom::rot90(curves[i]->unitTangentAt(mid));
            int const windingLeft = windingAt(outlines, at + offset * left);
            int const windingRight = windingAt(outlines, at - offset * left);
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
    for (Geom::Curve const* ca : curvesA)
        for (Geom::Curve const* cb : curvesB) {
            if (!ca->boundsFast().intersects(cb->boundsFast())) continue;
            auto const crossings = ca->intersect(*cb);
            if (!crossings.empty()) {
                Geom::Point const p = crossings.front().point();
                return Gap{0, p, p};
            }
        }
    if (auto p = pointInFill(b, a)) return Gap{0, *p, *p};
    if (auto p = pointInFill(a, b)) return Gap{0, *p, *p};
    std::optional<Gap> best;
    for (Geom::Curve const* ca : curvesA)
        for (Geom::Curve const* cb : curvesB) {
            if (best && rectGap(ca->boundsFast(), cb->boundsFast()) >= best->distance) continue;
            Gap const g = curveGap(*ca, *cb);
            if (!best || g.distance < best->distance) best = g;
        }
    return best;
}

} // namespace gw::geometry
