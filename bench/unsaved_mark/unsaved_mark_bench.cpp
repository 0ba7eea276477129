// One edit (a path renamed, as one undo step) of a drawing opened from SVG, then the question
// the window asks for its unsaved mark. "export_compare" answers it as the window did before
// (the drawing exported and compared with its form when opened); "content_state" as it does
// now (the document's content state against the one when opened).

#include "generated_document.h"

#include "host/svg/svg_export.h"
#include "host/svg/svg_import.h"

#include <benchmark/benchmark.h>

namespace {

enum class Mark { ExportCompare, ContentState };

void BM_EditThenUnsavedMark(benchmark::State& state) {
    const auto mark = static_cast<Mark>(state.range(0));
    const std::string file =
        gw::svg::exportSvg(*gw::bench::makeDocument(static_cast<int>(state.range(1))).document);
    gw::svg::ImportResult opened = gw::svg::importSvg(file, "generated.svg");
    if (!opened) {
        state.SkipWithError("the generated drawing does not open");
        return;
    }
    gw::doc::Document& document = *opened.document;
    gw::doc::Art* edited = nullptr;
    document.forEachArt([&](gw::doc::Art* art) {
        if (!edited && art->type() == gw::doc::ArtType::Path) edited = art;
    });
    const std::string openedForm =
        mark == Mark::ExportCompare ? gw::svg::exportSvg(document) : std::string();
    const uint64_t openedState = document.contentState();
    int n = 0;
    for (auto _ : state) {
        document.beginStep();
        document.setName(edited, n++ % 2 ? "odd" : "even");
        const bool modified = mark == Mark::ExportCompare
                                  ? gw::svg::exportSvg(document) != openedForm
                                  : document.contentState() != openedState;
        benchmark::DoNotOptimize(modified);
    }
    static const char* const names[] = {"export_compare", "content_state"};
    state.SetLabel(names[state.range(0)]);
}

BENCHMARK(BM_EditThenUnsavedMark)
    ->ArgNames({"mark", "paths"})
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
