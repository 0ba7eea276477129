// One cursor move of the Gaugewren Tool, as a window delivers it: "AI Track Cursor" through the
// host's tool events, then the annotation draw message for what the move invalidated. The real
// host runs in this process with the built module file; nothing is selected, so the module's
// search visits every visible path. Three cases, each its own entry at each size: steady moves,
// the first move after a one-path edit, and the first move after opening. In steady moves, time
// and heap allocations inside the module's entry point are counted apart from the rest, so the
// module's share and the host's own allocations show.

#include "allocation_counter.h"
#include "generated_document.h"

#include "bench/support/bench_host.h"

#include "host/runtime/dialogs/drawer_port.h"
#include "host/runtime/host.h"
#include "host/runtime/host_actions.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/tool_events.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using gw::bench::allocationCount;

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 900;
constexpr int kSweepLength = 2048;

// What the module's entry point costs, messages nested inside it counted once.
struct ModuleCost {
    PluginMainProc realEntry = nullptr;
    int depth = 0;
    Clock::duration time{};
    std::uint64_t allocations = 0;
};
ModuleCost moduleCost;

HostErr timedEntry(const char* caller, const char* selector, void* message) {
    if (moduleCost.depth++ > 0) {
        const HostErr result = moduleCost.realEntry(caller, selector, message);
        --moduleCost.depth;
        return result;
    }
    const std::uint64_t allocationsBefore = allocationCount();
    const Clock::time_point start = Clock::now();
    const HostErr result = moduleCost.realEntry(caller, selector, message);
    moduleCost.time += Clock::now() - start;
    moduleCost.allocations += allocationCount() - allocationsBefore;
    --moduleCost.depth;
    return result;
}

// One started host with the module for the whole run; documents come and go.
gw::Host& host() {
    static gw::Host* running = [] {
        gw::Host* started = &gw::bench::startHostWithModule(GW_MODULE_FILE);
        gw::LoadedModule& module = *started->modules().front();
        moduleCost.realEntry = module.entry;
        module.entry = timedEntry;
        return started;
    }();
    return *running;
}

// A smooth sweep over the whole view in steps of a few pixels, as a hand moves a mouse.
std::vector<gw::doc::ViewPoint> cursorSweep() {
    std::vector<gw::doc::ViewPoint> sweep;
    for (int i = 0; i < kSweepLength; ++i) {
        const double turn = 2 * std::numbers::pi * i / kSweepLength;
        sweep.push_back({static_cast<int32_t>(kViewWidth / 2 + 560 * std::sin(3 * turn)),
                         static_cast<int32_t>(kViewHeight / 2 + 420 * std::sin(4 * turn + 0.5))});
    }
    return sweep;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// One generated drawing opened as a person opens one, view 0 over the middle of its page at
// zoom 1, the Gaugewren Tool chosen.
struct OpenedDrawing {
    gw::doc::Document* document = nullptr;
    gw::doc::DocumentView* view = nullptr;
    std::vector<gw::doc::Art*> paths;
};

OpenedDrawing openDrawing(gw::Host& running, gw::ToolEvents& events, int paths) {
    gw::bench::GeneratedDocument generated = gw::bench::makeDocument(paths);
    OpenedDrawing opened;
    opened.paths = std::move(generated.paths);
    opened.document = &gw::actions::openDocument(running, std::move(generated.document));
    opened.view = opened.document->views().front().get();
    opened.view->setSize(kViewWidth, kViewHeight);
    opened.view->setZoom(1);
    opened.view->setOrigin(
        {generated.side / 2 - kViewWidth / 2.0f, generated.side / 2 + kViewHeight / 2.0f});
    events.choose(running.objects().toolNamed("Gaugewren Tool"));
    running.takeInvalidations();
    return opened;
}

void closeDrawing(gw::Host& running, gw::ToolEvents& events, OpenedDrawing& opened) {
    events.choose(nullptr);
    gw::actions::closeDocument(running, *opened.document);
    running.takeInvalidations();
}

// One move and the annotation draw message for what it invalidated, timed in microseconds.
struct Mover {
    Mover(gw::Host& host, gw::ToolEvents& toolEvents, gw::doc::DocumentView& shown)
        : running(host), events(toolEvents), view(shown) {}

    gw::Host& running;
    gw::ToolEvents& events;
    gw::doc::DocumentView& view;
    QImage frame{kViewWidth, kViewHeight, QImage::Format_RGB32};
    std::vector<ViewRect> areas;

    double move(gw::doc::ViewPoint at) {
        QPainter painter(&frame);
        gw::DrawerPort port{&painter, 0};
        const Clock::time_point start = Clock::now();
        events.move(view, at);
        areas.clear();
        for (const gw::Invalidation& invalidation : running.takeInvalidations())
            if (invalidation.view == &view) areas.push_back(invalidation.rect);
        if (!areas.empty()) running.drawAnnotations(&view, gw::toPortRef(port), areas);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
};

void reportMoves(benchmark::State& state, std::vector<double> const& microseconds) {
    state.counters["median_us"] = percentile(microseconds, 0.5);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
    state.counters["worst_us"] = percentile(microseconds, 1.0);
}

// Moves on a drawing whose index, bounds and matching art are all made.
void BM_CursorMove_steady(benchmark::State& state) {
    gw::Host& running = host();
    gw::ToolEvents events(running);
    OpenedDrawing opened = openDrawing(running, events, static_cast<int>(state.range(0)));
    Mover mover{running, events, *opened.view};
    const std::vector<gw::doc::ViewPoint> sweep = cursorSweep();
    mover.move(sweep.back());

    std::vector<double> microseconds;
    std::uint64_t allocations = 0;
    moduleCost.time = {};
    moduleCost.allocations = 0;
    // Fewer moves than positions still cross the whole view.
    const std::size_t stride = std::max<std::size_t>(1, sweep.size() / state.max_iterations);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = allocationCount();
        microseconds.push_back(mover.move(sweep[next % sweep.size()]));
        state.SetIterationTime(microseconds.back() * 1e-6);
        allocations += allocationCount() - allocationsBefore;
        next += stride;
    }

    const double moves = static_cast<double>(microseconds.size());
    double total = 0;
    for (double us : microseconds)
        total += us;
    reportMoves(state, microseconds);
    const double inModule = std::chrono::duration<double, std::micro>(moduleCost.time).count();
    state.counters["module_share_pct"] = 100 * inModule / total;
    state.counters["allocs_per_move"] = static_cast<double>(allocations) / moves;
    state.counters["host_allocs_per_move"] =
        static_cast<double>(allocations - moduleCost.allocations) / moves;
    closeDrawing(running, events, opened);
}

// The first move after one path was moved by a few points, as a person drags one object.
void BM_CursorMove_after_edit(benchmark::State& state) {
    gw::Host& running = host();
    gw::ToolEvents events(running);
    OpenedDrawing opened = openDrawing(running, events, static_cast<int>(state.range(0)));
    Mover mover{running, events, *opened.view};
    const std::vector<gw::doc::ViewPoint> sweep = cursorSweep();
    mover.move(sweep.back());

    std::mt19937 rng(5);
    std::uniform_int_distribution<std::size_t> anyPath(0, opened.paths.size() - 1);
    std::vector<double> microseconds;
    std::size_t next = 0;
    for (auto _ : state) {
        opened.document->beginStep();
        opened.document->transform(opened.paths[anyPath(rng)], gw::doc::Matrix::translation(3, -2));
        gw::actions::documentChanged(running, *opened.document);
        running.takeInvalidations();
        microseconds.push_back(mover.move(sweep[next++ * 37 % sweep.size()]));
        state.SetIterationTime(microseconds.back() * 1e-6);
    }
    reportMoves(state, microseconds);
    closeDrawing(running, events, opened);
}

// The first move on a drawing just opened.
void BM_CursorMove_after_open(benchmark::State& state) {
    gw::Host& running = host();
    gw::ToolEvents events(running);
    const std::vector<gw::doc::ViewPoint> sweep = cursorSweep();
    std::vector<double> microseconds, nextMoves;
    for (auto _ : state) {
        OpenedDrawing opened = openDrawing(running, events, static_cast<int>(state.range(0)));
        Mover mover{running, events, *opened.view};
        const std::size_t at = microseconds.size() * 101 % sweep.size();
        microseconds.push_back(mover.move(sweep[at]));
        state.SetIterationTime(microseconds.back() * 1e-6);
        // The same move again: what the first costs beyond a steady one.
        nextMoves.push_back(mover.move(sweep[(at + 1) % sweep.size()]));
        closeDrawing(running, events, opened);
    }
    reportMoves(state, microseconds);
    state.counters["next_move_median_us"] = percentile(nextMoves, 0.5);
}

// Moves per size keep the whole run within a few minutes; a new drawing per first move is made
// outside the timing.
void steadyArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("paths")->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CursorMove_steady)->Apply(steadyArgs)->Arg(1000)->Iterations(512);
BENCHMARK(BM_CursorMove_steady)->Apply(steadyArgs)->Arg(10000)->Iterations(128);
BENCHMARK(BM_CursorMove_steady)->Apply(steadyArgs)->Arg(100000)->Iterations(32);
BENCHMARK(BM_CursorMove_after_edit)->Apply(steadyArgs)->Arg(1000)->Iterations(256);
BENCHMARK(BM_CursorMove_after_edit)->Apply(steadyArgs)->Arg(10000)->Iterations(64);
BENCHMARK(BM_CursorMove_after_edit)->Apply(steadyArgs)->Arg(100000)->Iterations(16);
BENCHMARK(BM_CursorMove_after_open)->Apply(steadyArgs)->Arg(1000)->Iterations(16);
BENCHMARK(BM_CursorMove_after_open)->Apply(steadyArgs)->Arg(10000)->Iterations(8);
BENCHMARK(BM_CursorMove_after_open)->Apply(steadyArgs)->Arg(100000)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The host stays up to the end; its modules are shut down as the process exits.
    host().quit();
    return 0;
}
