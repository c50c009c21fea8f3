// Saving and opening a native document of ten 4000 x 3000 layers, each a different gradient
// so that the pictures compress like photographs rather than like flat colour.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/nativeformat/NativeDocument.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr CSize kCanvas(4000, 3000);
constexpr int kLayers = 10;

void FillGradient(LockedBitmap& bitmap, int seed)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* pixel = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, pixel += 4) {
            pixel[0] = BYTE(x * (seed + 1) / 16);
            pixel[1] = BYTE(y * (seed + 2) / 12);
            pixel[2] = BYTE((x + y) * (seed + 3) / 28);
            pixel[3] = 255;
        }
    }
}

std::unique_ptr<CTavrinDoc> TenLayerDocument()
{
    auto doc = std::make_unique<CTavrinDoc>();
    doc->SetSize(kCanvas);
    for (int i = 0; i < kLayers; ++i) {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(kCanvas, ColourMode::RGB, 8, i > 0);
        FillGradient(*layer->GetBitmap(), i);
        layer->SetOpacity(unsigned(100 - 5 * i));
        doc->AddLayer(std::move(layer), true);
    }
    return doc;
}

std::filesystem::path BenchFile()
{
    return std::filesystem::temp_directory_path() / "native_document_bench.Vxd";
}

void SaveTenLayers(benchmark::State& state)
{
    const auto doc = TenLayerDocument();
    for (auto _ : state) benchmark::DoNotOptimize(CNativeDocument(*doc).SaveToFile(BenchFile()));
    state.counters["bytes"] = double(std::filesystem::file_size(BenchFile()));
}

void OpenTenLayers(benchmark::State& state)
{
    {
        const auto doc = TenLayerDocument();
        CNativeDocument(*doc).SaveToFile(BenchFile());
    }
    for (auto _ : state) {
        CTavrinDoc doc;
        benchmark::DoNotOptimize(CNativeDocument(doc).LoadFromFile(BenchFile()));
    }
    std::filesystem::remove(BenchFile());
}

BENCHMARK(SaveTenLayers)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(OpenTenLayers)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
