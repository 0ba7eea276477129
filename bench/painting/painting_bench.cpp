// One scroll or zoom step of the window on a generated drawing: the artwork painted afresh for
// the view's new place, as the canvas does after the view changes. The view is 1200 × 900
// pixels; the drawing is N paths of 10 anchors on a page of √N × 60 pt (bench/geometry).

#include "generated_document.h"

#include "host/rendering/artwork_painter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 900;

QGuiApplication& application() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "painting_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

enum class Step { Scroll, Zoom, WholePage };

// Scroll: 40 pixels sideways at zoom 1 over the middle of the page. Zoom: between 100 % and
// 125 % about the view's centre. Whole page: the page fits the view, every path shows.
void BM_Paint(benchmark::State& state) {
    application();
    const auto step = static_cast<Step>(state.range(0));
    gw::bench::GeneratedDocument& generated =
        gw::bench::generatedDocument(static_cast<int>(state.range(1)));
    gw::doc::Document& document = *generated.document;
    gw::doc::DocumentView view;
    view.setSize(kViewWidth, kViewHeight);
    const float middle = generated.side / 2;
    QImage frame(kViewWidth, kViewHeight, QImage::Format_RGB32);
    int n = 0;
    for (auto _ : state) {
        const bool odd = n++ % 2 != 0;
        switch (step) {
        case Step::Scroll:
            view.setZoom(1);
            view.setOrigin(
                {middle - kViewWidth / 2.0f + (odd ? 40 : 0), middle + kViewHeight / 2.0f});
            break;
        case Step::Zoom: {
            const double zoom = odd ? 1.25 : 1;
            view.setZoom(zoom);
            view.setOrigin({static_cast<float>(middle - kViewWidth / 2.0 / zoom),
                            static_cast<float>(middle + kViewHeight / 2.0 / zoom)});
            break;
        }
        case Step::WholePage:
            view.fitRect(document.documentRect());
            break;
        }
        QPainter painter(&frame);
        gw::rendering::ArtworkPainter(document, view).paint(painter);
    }
    static const char* const names[] = {"scroll", "zoom", "whole_page"};
    state.SetLabel(names[state.range(0)]);
}

BENCHMARK(BM_Paint)
    ->ArgNames({"step", "paths"})
    ->ArgsProduct({{0, 1, 2}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
