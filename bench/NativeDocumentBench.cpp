// Saving and opening a native document of ten 4000 x 3000 layers (TenLayerDocument.h).
// compare_vips_open.sh opens the same layers beside vips reading them from a TIFF.
#include "bench/TenLayerDocument.h"
#include "src/importexport/nativeformat/NativeDocument.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::filesystem::path BenchFile()
{
    return std::filesystem::temp_directory_path() / "native_document_bench.Vxd";
}

void SaveTenLayers(benchmark::State& state)
{
    const auto doc = TenLayerDocument::Make();
    for (auto _ : state) benchmark::DoNotOptimize(CNativeDocument(*doc).SaveToFile(BenchFile()));
    state.counters["bytes"] = double(std::filesystem::file_size(BenchFile()));
}

void OpenTenLayers(benchmark::State& state)
{
    {
        const auto doc = TenLayerDocument::Make();
        CNativeDocument(*doc).SaveToFile(BenchFile());
    }
    for (auto _ : state) {
        CTavrinDoc doc;
        benchmark::DoNotOptimize(CNativeDocument(doc).LoadFromFile(BenchFile()));
    }
    std::filesystem::remove(BenchFile());
}

BENCHMARK(SaveTenLayers)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();
BENCHMARK(OpenTenLayers)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
