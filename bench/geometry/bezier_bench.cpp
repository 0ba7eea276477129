// Bezier length at flatness 0.01 (ours, lib2geom's) against an extended-precision reference,
// and the nearest point on a segment against a dense reference.

#include "cubic_corpus.h"

#include <2geom/bezier-curve.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace gw::bench {
namespace {

// Both length functions get this same tolerance, and it is also the limit above which an error is
// counted in over_flatness.
constexpr double kFlatness = 0.01;

double ourLength(Cubic const& c) {
    return geometry::bezierLength(c, kFlatness);
}
double lib2geomLength(Cubic const& c) {
    return Geom::bezier_length(c[0], c[1], c[2], c[3], kFlatness);
}

// The errors are gathered in a pass of their own before the timed loop, so comparing with the
// references costs nothing in the measured time. The second argument must be one of kSizes,
// because curveSet finds the set by exact equality; the sizes are whole numbers, so their trip
// through int64_t loses nothing.
template <double (*Length)(Cubic const&)> void BM_BezierLength(benchmark::State& state) {
    CurveSet const& set =
        curveSet(static_cast<CurveKind>(state.range(0)), static_cast<double>(state.range(1)));
    double maxError = 0;
    int overFlatness = 0;
    for (std::size_t i = 0; i < set.cubics.size(); ++i) {
        double const error = std::abs(Length(set.cubics[i]) - set.referenceLengths[i]);
        maxError = std::max(maxError, error);
        if (error > kFlatness) ++overFlatness;
    }
    for (auto _ : state)
        for (Cubic const& c : set.cubics)
            benchmark::DoNotOptimize(Length(c));
    state.SetLabel(kKindNames[state.range(0)]);
    // The rate is cubics per iteration times iterations over time, and kInvert turns it into
    // seconds per cubic: 3000 cubics in 0.3 ms show as 100 ns.
    state.counters["per_cubic"] = benchmark::Counter(static_cast<double>(set.cubics.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    state.counters["max_err_pt"] = maxError;
    state.counters["over_flatness"] = overFlatness;
}

// Every kind at every size: the whole corpus.
void corpusArgs(benchmark::internal::Benchmark* b) {
    // Eight kinds at five sizes make 40 runs for each length function.
    b->ArgNames({"kind", "size"});
    for (int kind = 0; kind < kKindCount; ++kind)
        for (double size : kSizes)
            b->Args({kind, static_cast<int64_t>(size)});
}

// The nearest point on the first three kinds at two sizes.
void nearestArgs(benchmark::internal::Benchmark* b) {
    // Smooth, random and near-cusp, the first three of CurveKind, so reordering that enum changes
    // what is measured here.
    b->ArgNames({"kind", "size"});
    for (int kind = 0; kind < 3; ++kind)
        for (int size : {100, 1000})
            b->Args({kind, size});
}

BENCHMARK(BM_BezierLength<ourLength>)->Name("BezierLength/ours")->Apply(corpusArgs);
BENCHMARK(BM_BezierLength<lib2geomLength>)->Name("BezierLength/lib2geom")->Apply(corpusArgs);

// Probes spread around each curve.
std::vector<Geom::Point> probesFor(CurveSet const& set, double size) {
    // The fixed seed gives the same probes on each run. Probe i belongs to cubic i: the point at
    // time 0.37, shifted on each axis by up to 0.3 of the size, so up to 30 points at size 100.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> offset(-0.3 * size, 0.3 * size);
    std::vector<Geom::Point> probes;
    for (Cubic const& c : set.cubics)
        probes.push_back(geometry::pointAt(c, 0.37) + Geom::Point(offset(rng), offset(rng)));
    return probes;
}

void BM_NearestPoint(benchmark::State& state) {
    double const size = static_cast<double>(state.range(1));
    CurveSet const& set = curveSet(static_cast<CurveKind>(state.range(0)), size);
    std::vector<Geom::Point> const probes = probesFor(set, size);
    double maxDeviation = 0;
    // Accuracy is checked on the first 64 of the set's 3000 curves only; the timed loop below goes
    // through them all.
    for (std::size_t i = 0; i < 64; ++i) {
        Cubic const& c = set.cubics[i];
        // Distances are compared, not times, since two different times on a curve can be equally
        // near to the probe.
        double const found =
            Geom::distance(geometry::pointAt(c, geometry::nearestTime(c, probes[i])), probes[i]);
        maxDeviation = std::max(
            maxDeviation, std::abs(found - geometry::reference::nearestDistance(c, probes[i])));
    }
    for (auto _ : state)
        for (std::size_t i = 0; i < set.cubics.size(); ++i)
            benchmark::DoNotOptimize(geometry::nearestTime(set.cubics[i], probes[i]));
    state.SetLabel(kKindNames[state.range(0)]);
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(set.cubics.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["max_dev_pt"] = maxDeviation;
}

BENCHMARK(BM_NearestPoint)->Name("NearestPoint/lib2geom")->Apply(nearestArgs);

} // namespace
} // namespace gw::bench
