// Area and gap of large compound paths: many small overlapping rings (outlines that cross
// their neighbours) and one long wavy outline, at 1,000 and 10,000 segments.

#include "host/document/document.h"
#include "host/geometry/measure.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace gw::bench {
namespace {

constexpr float kKappa = 0.5522848f;

std::vector<doc::Anchor> circle(float cx, float cy, float r) {
    float const k = kKappa * r;
    return {{{cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}, false},
            {{cx, cy + r}, {cx + k, cy + r}, {cx - k, cy + r}, false},
            {{cx - r, cy}, {cx - r, cy + k}, {cx - r, cy - k}, false},
            {{cx, cy - r}, {cx - k, cy - r}, {cx + k, cy - r}, false}};
}

// A closed outline of `segments` cubics round (cx, cy), its radius rippling.
std::vector<doc::Anchor> wavyOutline(float cx, float cy, float r, int segments) {
    std::vector<doc::Anchor> anchors;
    double const step = 2 * std::numbers::pi / segments;
    for (int i = 0; i < segments; ++i) {
        double const a = i * step;
        double const radius = r * (1 + 0.05 * std::sin(37 * a));
        Geom::Point const p(cx + radius * std::cos(a), cy + radius * std::sin(a));
        Geom::Point const tangent = Geom::Point(-std::sin(a), std::cos(a)) * (radius * step / 3);
        auto const at = [](Geom::Point q) { return doc::ArtPoint{float(q.x()), float(q.y())}; };
        anchors.push_back({at(p), at(p - tangent), at(p + tangent), false});
    }
    return anchors;
}

enum class Shape { Rings, Wavy };

// Two compound paths of the shape, side by side 10 pt apart.
struct Pair {
    std::unique_ptr<doc::Document> document;
    doc::Art* first = nullptr;
    doc::Art* second = nullptr;
};

doc::Art* compound(doc::Document& document, std::vector<std::vector<doc::Anchor>> outlines) {
    doc::Art* owner = document.createArt(doc::ArtType::CompoundPath, doc::Placement::InsideOnTop,
                                         document.layers().front()->group());
    for (auto& anchors : outlines) {
        doc::Art* path = document.createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, owner);
        document.setPath(path, std::move(anchors), true);
    }
    doc::PathStyle style = owner->style();
    style.evenOdd = true;
    document.setStyle(owner, style);
    return owner;
}

std::vector<std::vector<doc::Anchor>> outlinesOf(Shape shape, int segments, float left) {
    // The ripple reaches 5 % beyond the radius.
    if (shape == Shape::Wavy) return {wavyOutline(left + 1050, 1050, 1000, segments)};
    // Rings of radius 6 on an 8-pt grid: each crosses its neighbours.
    int const rings = segments / 4;
    int const perRow = int(std::ceil(std::sqrt(double(rings))));
    std::vector<std::vector<doc::Anchor>> outlines;
    for (int i = 0; i < rings; ++i)
        outlines.push_back(
            circle(left + 6 + 8.0f * float(i % perRow), 6 + 8.0f * float(i / perRow), 6));
    return outlines;
}

Pair& pairOf(Shape shape, int segments) {
    static std::map<std::pair<Shape, int>, Pair> pairs;
    auto found = pairs.find({shape, segments});
    if (found != pairs.end()) return found->second;
    Pair p;
    p.document = doc::Document::createBlank(10000, 10000);
    p.first = compound(*p.document, outlinesOf(shape, segments, 0));
    Geom::OptRect const bounds = geometry::measureArt(*p.first).bounds;
    p.second = compound(*p.document, outlinesOf(shape, segments, float(bounds->right() + 10)));
    p.document->clearUndo();
    return pairs.emplace(std::pair{shape, segments}, std::move(p)).first->second;
}

void BM_Area(benchmark::State& state, Shape shape) {
    Pair& p = pairOf(shape, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(geometry::measureArt(*p.first));
    state.counters["area"] = geometry::measureArt(*p.first).area;
}

void BM_Gap(benchmark::State& state, Shape shape) {
    Pair& p = pairOf(shape, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(geometry::gapBetween(*p.first, *p.second));
    state.counters["gap"] = geometry::gapBetween(*p.first, *p.second)->distance;
}

// A circle in a ring's hole, all about one centre: every point is as near as the nearest, so
// the search must narrow down the whole way round before it can be sure.
void BM_GapConcentric(benchmark::State& state) {
    static Pair const p = [] {
        Pair made;
        made.document = doc::Document::createBlank(1000, 1000);
        made.first = compound(*made.document, {circle(500, 500, 100), circle(500, 500, 50)});
        made.second = compound(*made.document, {circle(500, 500, 40)});
        return made;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(geometry::gapBetween(*p.first, *p.second));
    state.counters["gap"] = geometry::gapBetween(*p.first, *p.second)->distance;
}
BENCHMARK(BM_GapConcentric)->Name("Measure/gap/concentric")->Unit(benchmark::kMillisecond);

void segmentArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("segments")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Area, rings, Shape::Rings)->Name("Measure/area/rings")->Apply(segmentArgs);
BENCHMARK_CAPTURE(BM_Area, wavy, Shape::Wavy)->Name("Measure/area/wavy")->Apply(segmentArgs);
BENCHMARK_CAPTURE(BM_Gap, rings, Shape::Rings)->Name("Measure/gap/rings")->Apply(segmentArgs);
BENCHMARK_CAPTURE(BM_Gap, wavy, Shape::Wavy)->Name("Measure/gap/wavy")->Apply(segmentArgs);

} // namespace
} // namespace gw::bench
