// One cursor move of the Gaugewren Tool, as a window delivers it: "AI Track Cursor" through the
// host's tool events, then the annotation draw message for what the move invalidated. The real
// host runs in this process with the built module file; nothing is selected, so the module's
// search visits every visible path. Time and heap allocations inside the module's entry point
// are counted apart from the rest, so the module's share and the host's own allocations show.

#include "allocation_counter.h"
#include "generated_document.h"

#include "host/runtime/dialogs/drawer_port.h"
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/tool_events.h"
#include "host/ui/artwork_painter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <stdexcept>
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

QApplication& application() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cursor_move_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// One started host with the module for the whole run; documents come and go.
gw::Host& host() {
    static gw::Host* running = [] {
        application();
        gw::HostOptions options;
        options.modules = {GW_MODULE_FILE};
        auto* started = new gw::Host(options);
        started->start();
        if (started->modules().size() != 1 || !started->modules().front()->entry)
            throw std::runtime_error("the module did not load: " GW_MODULE_FILE);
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
    return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

void BM_CursorMove(benchmark::State& state) {
    gw::Host& running = host();
    gw::bench::GeneratedDocument generated =
        gw::bench::makeDocument(static_cast<int>(state.range(0)));
    gw::doc::Document* document = running.workspace().add(std::move(generated.document));
    gw::doc::DocumentView& view = *document->views().front();
    view.setSize(kViewWidth, kViewHeight);
    view.setZoom(1);
    view.setOrigin(
        {generated.side / 2 - kViewWidth / 2.0f, generated.side / 2 + kViewHeight / 2.0f});

    // Exclusive-or drawing needs the artwork beneath; it is rendered once, not per move.
    QImage frame(view.width(), view.height(), QImage::Format_RGB32);
    QPainter painter(&frame);
    gw::ui::ArtworkPainter(*document, view).paint(painter);
    gw::DrawerPort port{&painter, 0};

    gw::ToolEvents events(running);
    gw::Tool* tool = running.objects().toolNamed("Gaugewren Tool");
    if (!tool) {
        state.SkipWithError("the module added no Gaugewren Tool");
        return;
    }
    events.choose(tool);
    running.takeInvalidations();

    const std::vector<gw::doc::ViewPoint> sweep = cursorSweep();
    // The first move builds the host's segment index for the document; it is reported apart,
    // since every later move finds it made.
    const Clock::time_point firstStart = Clock::now();
    events.move(view, sweep.back());
    const double firstMove =
        std::chrono::duration<double, std::micro>(Clock::now() - firstStart).count();
    running.takeInvalidations();

    std::vector<double> microseconds;
    microseconds.reserve(state.max_iterations);
    std::vector<ViewRect> areas;
    std::uint64_t allocations = 0;
    moduleCost.time = {};
    moduleCost.allocations = 0;
    // Fewer moves than positions still cross the whole view.
    const std::size_t stride = std::max<std::size_t>(1, sweep.size() / state.max_iterations);
    std::size_t next = 0;

    for (auto _ : state) {
        const gw::doc::ViewPoint at = sweep[next % sweep.size()];
        next += stride;
        const std::uint64_t allocationsBefore = allocationCount();
        const Clock::time_point start = Clock::now();

        events.move(view, at);
        areas.clear();
        for (const gw::Invalidation& invalidation : running.takeInvalidations())
            if (invalidation.view == &view) areas.push_back(invalidation.rect);
        if (!areas.empty()) running.drawAnnotations(&view, gw::toPortRef(port), areas);

        microseconds.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        allocations += allocationCount() - allocationsBefore;
    }

    const double moves = static_cast<double>(microseconds.size());
    double total = 0;
    for (double us : microseconds)
        total += us;
    const double inModule = std::chrono::duration<double, std::micro>(moduleCost.time).count();
    state.counters["first_move_us"] = firstMove;
    state.counters["median_us"] = percentile(microseconds, 0.5);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
    state.counters["module_share_pct"] = 100 * inModule / total;
    state.counters["allocs_per_move"] = static_cast<double>(allocations) / moves;
    state.counters["host_allocs_per_move"] =
        static_cast<double>(allocations - moduleCost.allocations) / moves;

    events.choose(nullptr);
    painter.end();
    running.workspace().close(document);
    running.takeInvalidations();
}

// Moves per size keep the whole run near two minutes at today's cost per move.
BENCHMARK(BM_CursorMove)
    ->ArgName("paths")
    ->Arg(1000)
    ->Iterations(512)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorMove)
    ->ArgName("paths")
    ->Arg(10000)
    ->Iterations(128)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorMove)
    ->ArgName("paths")
    ->Arg(100000)
    ->Iterations(32)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The host stays up to the end; its modules are shut down as the process exits.
    host().quit();
    return 0;
}
