// Rebuilding the Layers tree of a 40-layer 4000 x 3000 document: 40 rows, each with its layer
// rendered into a 56-pixel thumbnail (compare_layers_tree.sh runs OpenCV's bilinear resize
// of the same 40 pictures to the same size beside it); and the rebuild after an update that
// changed one layer, which renders that layer's thumbnail alone. With --dump PATH it writes the
// thumbnails of the first ten layers (the ten kinds of picture), one under another.
// Both benchmarks run on one thread, as the OpenCV side does (cv2.setNumThreads(1)): TBB is
// held to one thread, so that no parallel split makes the two do different work.
#include "bench/BenchDumpMain.h"
#include "bench/TenLayerDocument.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/layers/LayersTreeModel.h"
#include "src/panels/thumbnails/PanelThumbnails.h"

#include <QImage>

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <vector>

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
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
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
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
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

bool DumpThumbnails(const std::string& path, std::string_view)
{
    const std::unique_ptr<CTavrinDoc> doc = MakeFortyLayers();
    CLayersTreeModel tree;
    tree.SetDefaultItemHeight(64);
    tree.SetClientSize(CSize(250, 600));
    tree.OnUpdate(nullptr, doc.get(), 0, nullptr);
    const CSize size = ThumbnailSizeFor(*doc, tree.GetDefaultItemHeight() - 8);
    std::vector<QImage> thumbnails;
    for (int i = 0; i < 10; ++i) {
        thumbnails.push_back(tree.LayerThumbnailFor(*doc->GetLayer(i), size).convertToFormat(QImage::Format_RGBA8888));
        if (thumbnails.back().size() != thumbnails.front().size()) return false;
    }
    const int height = thumbnails.front().height();
    BenchDump::Picture picture{thumbnails.front().width(), height * 10, 4};
    picture.row = [&](int y) -> const void* { return thumbnails[size_t(y / height)].constScanLine(y % height); };
    return BenchDump::Write(path, picture);
}

} // namespace

BENCHMARK(LayersTreeRebuild)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(LayersTreeRebuildOneLayerChanged)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpThumbnails); }
