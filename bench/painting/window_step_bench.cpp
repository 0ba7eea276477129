// One scroll or zoom step of the window's canvas, end to end: the real host with the built
// module, a generated drawing opened through the host's open action, the canvas shown on the
// offscreen platform with the Gaugewren Tool chosen. A scroll step is the horizontal scroll
// bar moved by 40 pixels (the modules hear of the new view, the kept artwork moves, the strip
// that came into view is painted, the annotations are drawn); a zoom step goes between 100 %
// and 125 % about the centre (everything in view painted again); the third step scrolls at
// 125 %, where a step of 40 pixels is not a whole number of points. The view is 1200 × 900 pixels.

#include "generated_document.h"

#include "bench/support/bench_host.h"

#include "host/runtime/host.h"
#include "host/runtime/host_actions.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/tool_events.h"
#include "host/ui/document_canvas.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>

namespace {

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 900;

gw::Host& host() {
    static gw::Host& running = gw::bench::startHostWithModule(GW_MODULE_FILE);
    return running;
}

enum class Step { Scroll, Zoom, ScrollZoomed };

void BM_WindowStep(benchmark::State& state) {
    gw::Host& running = host();
    const auto step = static_cast<Step>(state.range(0));
    gw::bench::GeneratedDocument generated =
        gw::bench::makeDocument(static_cast<int>(state.range(1)));
    gw::ToolEvents events(running);
    gw::ui::DocumentCanvas canvas(running, events);
    canvas.setRulersShown(false);
    canvas.show();
    canvas.resize(kViewWidth + canvas.verticalScrollBar()->sizeHint().width(),
                  kViewHeight + canvas.horizontalScrollBar()->sizeHint().height());
    gw::doc::Document& document = gw::actions::openDocument(running, std::move(generated.document));
    canvas.documentReplaced();
    events.choose(running.objects().toolNamed("Gaugewren Tool"));
    const QPoint centre(canvas.viewport()->width() / 2, canvas.viewport()->height() / 2);
    canvas.zoomTo(step == Step::ScrollZoomed ? 1.25 : 1, centre);
    QScrollBar& bar = *canvas.horizontalScrollBar();
    bar.setValue((bar.minimum() + bar.maximum()) / 2);
    int n = 0;
    for (auto _ : state) {
        const bool odd = n++ % 2 != 0;
        if (step == Step::Zoom)
            canvas.zoomTo(odd ? 1 : 1.25, centre);
        else
            bar.setValue(bar.value() + (odd ? -40 : 40));
    }
    static const char* const names[] = {"scroll", "zoom", "scroll_at_125"};
    state.SetLabel(names[state.range(0)]);
    events.choose(nullptr);
    gw::actions::closeDocument(running, document);
    canvas.documentReplaced();
    running.takeInvalidations();
}

BENCHMARK(BM_WindowStep)
    ->ArgNames({"step", "paths"})
    ->ArgsProduct({{0, 1, 2}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
