// Scaling the 5000 x 5000 RGBA 8-bit picture to 50 % with each filter; Lanczos is the one
// compare_resample.sh runs beside `vips resize`. CPU figures are the whole process's (every
// worker thread), per resize. With --dump PATH it writes the Lanczos resize once instead.
#include "BenchDumpMain.h"
#include "BenchPicture.h"

#include "platform/raster/Resampler.h"

#include <benchmark/benchmark.h>

namespace {

void HalfSize(benchmark::State& state)
{
    static const std::unique_ptr<CRasterMemoryBitmap> source = BenchPicture::Load();
    CRasterMemoryBitmap target;
    target.Create(source->Width() / 2, source->Height() / 2, 32, source->GetColourOrder(), 0);
    const CResampler resampler(*source, int(state.range(0)));
    for (auto _ : state) {
        if (!resampler.Resample(target)) state.SkipWithError("resample failed");
        benchmark::DoNotOptimize(target.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(source->Width()) * source->Height());
}
BENCHMARK(HalfSize)
    ->ArgName("mode")
    ->Arg(ResampleMode::Lanczos)
    ->Arg(ResampleMode::Bicubic)
    ->Arg(ResampleMode::Bilinear)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

bool DumpLanczos(const std::string& path, std::string_view)
{
    const std::unique_ptr<CRasterMemoryBitmap> source = BenchPicture::Load();
    CRasterMemoryBitmap target;
    target.Create(source->Width() / 2, source->Height() / 2, 32, source->GetColourOrder(), 0);
    return CResampler(*source, ResampleMode::Lanczos).Resample(target) && BenchDump::WriteBitmap(path, target);
}

} // namespace

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpLanczos); }
