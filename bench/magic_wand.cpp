// Magic wand on a 4-megapixel colour image: a contiguous fill over a field of similar colours
// broken by walls, and a global selection of the same (compare_opencv_magic_wand.sh runs
// OpenCV's floodFill on the same picture). With --dump PATH it makes the contiguous selection
// once and writes it as a mask (RegionDump.h).
#include "BenchDumpMain.h"
#include "RegionDump.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kSide = 2048; // 2048 × 2048 = 4 megapixels

Kernel::CPtr<LockedBitmap> MakeSource()
{
    Kernel::CPtr<LockedBitmap> source(new CMemoryBitmap);
    source->CreateBitmap(kSide, kSide, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF808080);
    for (int y = 0; y < kSide; ++y) {
        BYTE* row = source->GetRow(y);
        for (int x = 0; x < kSide; ++x) {
            BYTE* p = row + 4 * x;
            // Gentle noise within the tolerance, and a wall every 64 rows with a gap.
            const BYTE v = BYTE(120 + (x * 7 + y * 13) % 16);
            const bool wall = y % 64 == 63 && x % 512 != 0;
            p[0] = p[1] = p[2] = wall ? 0 : v;
        }
    }
    return source;
}

void MagicWand(benchmark::State& state)
{
    const Kernel::CPtr<LockedBitmap> source = MakeSource();
    const bool contiguous = state.range(0) != 0;
    for (auto _ : state) {
        CRegion region;
        region.MagicWand({kSide / 2, kSide / 2}, 20, false, contiguous, source.get(), CRect(0, 0, kSide, kSide),
                         {kSide, kSide}, 255, 8, 7);
        benchmark::DoNotOptimize(region.GetBitmap());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide);
}
bool DumpSelection(const std::string& path, std::string_view)
{
    const Kernel::CPtr<LockedBitmap> source = MakeSource();
    CRegion region;
    region.MagicWand({kSide / 2, kSide / 2}, 20, false, true, source.get(), CRect(0, 0, kSide, kSide), {kSide, kSide},
                     255, 8, 7);
    return BenchDump::WriteRegion(path, region, kSide, kSide);
}
} // namespace

BENCHMARK(MagicWand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpSelection); }
