// One scroll or zoom step of the window on a generated drawing. BM_Paint: the artwork painted
// afresh, every node visited and tested. BM_KeptPaint: the window's way, the kept artwork
// brought up to date (a scroll moves the kept pixels and paints the strip that came into view,
// a zoom paints what the segment index finds in view, an edit what it touched). The view is
// 1200 × 900 pixels; the drawing is N paths of 10 anchors on a page of √N × 60 pt
// (bench/geometry).

#include "generated_document.h"

#include "bench/support/bench_host.h"

#include "host/rendering/artwork_painter.h"
#include "host/rendering/kept_artwork.h"
#include "host/runtime/document_suites/document_index.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 900;

enum class Step { Scroll, Zoom, WholePage, Edit };
const char* const kStepNames[] = {"scroll", "zoom", "whole_page", "edit"};

// Scroll: 40 pixels sideways at zoom 1 over the middle of the page. Zoom: between 100 % and
// 125 % about the view's centre. Whole page: the page fits the view, every path shows. Edit:
// at zoom 1, the path nearest the view's centre moved by 5 points and back.
void placeView(gw::doc::DocumentView& view, Step step, bool odd,
               const gw::bench::GeneratedDocument& generated) {
    const float middle = generated.side / 2;
    switch (step) {
    case Step::Scroll:
    case Step::Edit:
        view.setZoom(1);
        view.setOrigin({middle - kViewWidth / 2.0f + (odd && step == Step::Scroll ? 40 : 0),
                        middle + kViewHeight / 2.0f});
        break;
    case Step::Zoom: {
        const double zoom = odd ? 1.25 : 1;
        view.setZoom(zoom);
        view.setOrigin({static_cast<float>(middle - kViewWidth / 2.0 / zoom),
                        static_cast<float>(middle + kViewHeight / 2.0 / zoom)});
        break;
    }
    case Step::WholePage:
        view.fitRect(generated.document->documentRect());
        break;
    }
}

void BM_Paint(benchmark::State& state) {
    gw::bench::offscreenApplication();
    const auto step = static_cast<Step>(state.range(0));
    gw::bench::GeneratedDocument& generated =
        gw::bench::generatedDocument(static_cast<int>(state.range(1)));
    gw::doc::DocumentView view;
    view.setSize(kViewWidth, kViewHeight);
    QImage frame(kViewWidth, kViewHeight, QImage::Format_RGB32);
    int n = 0;
    for (auto _ : state) {
        placeView(view, step, n++ % 2 != 0, generated);
        QPainter painter(&frame);
        gw::rendering::ArtworkPainter(*generated.document, view).paint(painter);
    }
    state.SetLabel(kStepNames[state.range(0)]);
}

BENCHMARK(BM_Paint)
    ->ArgNames({"step", "paths"})
    ->ArgsProduct({{0, 1, 2}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

// The path whose bounds' centre is nearest to `centre`.
gw::doc::Art* pathNear(const gw::bench::GeneratedDocument& generated, gw::doc::ArtPoint centre) {
    gw::doc::Art* nearest = generated.paths.front();
    double best = HUGE_VAL;
    for (gw::doc::Art* path : generated.paths)
        if (const auto box = generated.document->bounds(path)) {
            const double distance = std::hypot((box->left + box->right) / 2 - centre.x,
                                               (box->top + box->bottom) / 2 - centre.y);
            if (distance < best) best = distance, nearest = path;
        }
    return nearest;
}

void BM_KeptPaint(benchmark::State& state) {
    gw::bench::offscreenApplication();
    const auto step = static_cast<Step>(state.range(0));
    gw::bench::GeneratedDocument& generated =
        gw::bench::generatedDocument(static_cast<int>(state.range(1)));
    gw::doc::Document& document = *generated.document;
    gw::docsuites::prepareForTracking(document); // as opening does: the index is made
    gw::doc::DocumentView view;
    view.setSize(kViewWidth, kViewHeight);
    gw::rendering::KeptArtwork kept;
    const int listener =
        document.addListener([&](const gw::doc::ArtChange& change) { kept.apply(change); });
    placeView(view, step, false, generated);
    kept.update(document, view);
    gw::doc::Art* edited = pathNear(generated, {generated.side / 2, generated.side / 2});
    int n = 0;
    for (auto _ : state) {
        const bool odd = n++ % 2 != 0;
        if (step == Step::Edit) {
            const float by = odd ? -5.f : 5.f;
            document.transform(edited, {1, 0, 0, 1, by, by});
        }
        placeView(view, step, odd, generated);
        benchmark::DoNotOptimize(kept.update(document, view).constBits());
    }
    document.removeListener(listener);
    document.clearUndo();
    state.SetLabel(kStepNames[state.range(0)]);
}

BENCHMARK(BM_KeptPaint)
    ->ArgNames({"step", "paths"})
    ->ArgsProduct({{0, 1, 3}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
