// The segment index on generated documents: build, one-path update, and hit test and nearest
// anchor per cursor position through the index against a full scan, at zooms from 3% to 6400%.

#include "generated_document.h"

#include "host/geometry/hit_test.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace gw::bench {
namespace {

using geometry::HitQuery;
using geometry::HitRequest;
using geometry::SegmentIndex;

// Benchmarks pass an index into this table, not the zoom itself, so documentArgs must stay within
// its five entries.
constexpr double kZooms[] = {0.03125, 0.25, 1, 8, 64};
constexpr double kTolerancePixels = 3; // the host's default selection tolerance

// The index is constructed before the loop, so only rebuild() is timed.
void BM_IndexBuild(benchmark::State& state) {
    GeneratedDocument& g = generatedDocument(static_cast<int>(state.range(0)));
    SegmentIndex index(*g.document);
    for (auto _ : state)
        index.rebuild();
    state.counters["entries"] = static_cast<double>(index.entryCount());
}
BENCHMARK(BM_IndexBuild)
    ->Name("Index/build")
    ->ArgName("paths")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The paths are not edited between calls: each update works on a path whose geometry is unchanged.
void BM_IndexUpdate(benchmark::State& state) {
    GeneratedDocument& g = generatedDocument(static_cast<int>(state.range(0)));
    SegmentIndex index(*g.document);
    std::size_t next = 0;
    for (auto _ : state) {
        index.update(*g.paths[next]);
        // 7919 shares no factor with 1000, 10000 or 100000, so the walk reaches every path before
        // it repeats one. With 1000 paths it goes 0, 919, 838 and so on, rather than through
        // neighbours in order of creation.
        next = (next + 7919) % g.paths.size();
    }
}
BENCHMARK(BM_IndexUpdate)
    ->Name("Index/update-one-path")
    ->ArgName("paths")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

struct Timings {
    double median = 0, worst = 0;
};

// count must be at least 1 and no more than the number of cursors, since the median and the worst
// are read without a check. Each time includes the call through std::function. For an even count
// the median is the upper of the middle two, entry 500 of 1000.
Timings timeEach(std::vector<Geom::Point> const& cursors, std::size_t count,
                 std::function<void(Geom::Point)> const& call) {
    std::vector<double> micros;
    for (std::size_t i = 0; i < count; ++i) {
        auto const start = std::chrono::steady_clock::now();
        call(cursors[i]);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros.back()};
}

// Each run times every cursor position through the index and a share of them by the scan,
// which is far slower; both report the median and the worst position.
void compareWithScan(benchmark::State& state,
                     std::function<void(doc::Document const&, SegmentIndex const*, Geom::Point,
                                        double tolerance)> const& query) {
    int const paths = static_cast<int>(state.range(0));
    double const zoom = kZooms[state.range(1)];
    // A fixed distance on screen becomes one in the document: 3 pixels are 96 points at zoom
    // 0.03125 and about 0.047 at zoom 64.
    double const tolerance = kTolerancePixels / zoom;
    GeneratedDocument& g = generatedDocument(paths);
    SegmentIndex const index(*g.document);
    // The scan's share shrinks as documents grow, to keep its total work level: all 1000 cursors
    // for 1000 paths, 200 for 10000 and 20 for 100000, never under 10. Cursors alternate between
    // on the art and anywhere, so a short share keeps the same mix.
    std::size_t const scanned = std::clamp<std::size_t>(2000000 / paths, 10, g.cursors.size());
    Timings indexed, scan;
    for (auto _ : state) {
        indexed = timeEach(g.cursors, g.cursors.size(),
                           [&](Geom::Point p) { query(*g.document, &index, p, tolerance); });
        // A null index is what tells the query to scan.
        scan = timeEach(g.cursors, scanned,
                        [&](Geom::Point p) { query(*g.document, nullptr, p, tolerance); });
    }
    state.counters["zoom"] = zoom;
    state.counters["index_median_us"] = indexed.median;
    state.counters["index_worst_us"] = indexed.worst;
    state.counters["scan_median_us"] = scan.median;
    // A ratio of medians, taken over different numbers of cursors when the scan covers only a
    // share.
    state.counters["speedup"] = scan.median / indexed.median;
}

void BM_HitTest(benchmark::State& state) {
    compareWithScan(state, [](doc::Document const& d, SegmentIndex const* index, Geom::Point p,
                              double tolerance) {
        HitQuery const query{p, tolerance, HitRequest::PathGeometry};
        benchmark::DoNotOptimize(index ? geometry::hitTest(d, *index, query)
                                       : geometry::hitTestByScan(d, query));
    });
}

// nearestAnchor takes the index as a pointer, so the null for a scan goes straight through; hit
// testing has a separate function for it.
void BM_NearestAnchor(benchmark::State& state) {
    compareWithScan(state, [](doc::Document const& d, SegmentIndex const* index, Geom::Point p,
                              double tolerance) {
        benchmark::DoNotOptimize(geometry::nearestAnchor(d, index, p, tolerance));
    });
}

void documentArgs(benchmark::internal::Benchmark* b) {
    // One iteration is enough because compareWithScan times each cursor itself. The benchmark's
    // own time column covers the indexed and scanned passes together, so the counters are the
    // figures to read.
    b->ArgNames({"paths", "zoom"})->Iterations(1)->Unit(benchmark::kMillisecond);
    for (int paths : {1000, 10000, 100000})
        for (int zoom = 0; zoom < 5; ++zoom)
            b->Args({paths, zoom});
}

BENCHMARK(BM_HitTest)->Name("HitTest")->Apply(documentArgs);
BENCHMARK(BM_NearestAnchor)->Name("NearestAnchor")->Apply(documentArgs);

} // namespace
} // namespace gw::bench
