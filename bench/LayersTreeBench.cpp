// Rebuilding the Layers tree of a 40-layer 4000 x 3000 document: 40 rows, each with its layer
// rendered into a 56-pixel thumbnail (compare_layers_tree.sh runs OpenCV's bilinear resize
// of the same 40 pictures to the same size beside it); and the rebuild after an update that
// changed one layer, which renders that layer's thumbnail alone.
#include "bench/TenLayerDocument.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/layers/LayersTreeModel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTreeLayers = 40;

std::unique_ptr<CTavrinDoc> MakeFortyLayers()
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(TenLayerDocument::kCanvas);
    for (int i = 0; i < kTreeLayers; ++i) {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(TenLayerDocument::kCanvas, ColourMode::RGB, 8, i > 0);
        TenLayerDocument::FillLayer(*layer->GetBitmap(), i % 10);
        doc->AddLayer(std::move(layer), i == kTreeLayers - 1);
    }
    return doc;
}

void LayersTreeRebuild(benchmark::State& state)
{
    const std::unique_ptr<CTavrinDoc> doc = MakeFortyLayers();
    CLayersTreeModel tree;
    tree.SetDefaultItemHeight(64); // 56-pixel thumbnails
    tree.SetClientSize(CSize(250, 600));
    for (auto _ : state) {
        tree.OnUpdate(nullptr, doc.get(), 0, nullptr);
        benchmark::DoNotOptimize(tree.GetRoot().GetChildren().size());
    }
}

void LayersTreeRebuildOneLayerChanged(benchmark::State& state)
{
    const std::unique_ptr<CTavrinDoc> doc = MakeFortyLayers();
    CLayersTreeModel tree;
    tree.SetDefaultItemHeight(64);
    tree.SetClientSize(CSize(250, 600));
    tree.OnUpdate(nullptr, doc.get(), Hint::EverythingChanged, nullptr);
    CDocumentLayer changed;
    changed.AddLayer(doc->GetLayer(kTreeLayers / 2));
    for (auto _ : state) {
        tree.OnUpdate(nullptr, doc.get(), Hint::LayerChanged, &changed);
        benchmark::DoNotOptimize(tree.GetRoot().GetChildren().size());
    }
}

} // namespace

BENCHMARK(LayersTreeRebuild)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(LayersTreeRebuildOneLayerChanged)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK_MAIN();
