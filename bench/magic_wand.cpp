// The magic wand on a 4-megapixel photo-like picture (photo_picture.py, read from the raw file
// named in LUMVEX_WAND_PICTURE): contiguous fills from three seeds whose selections cover
// about 5 %, 30 % and 98 % of the picture, and the global selection at the 30 % fill's
// tolerance (compare_opencv_magic_wand.sh runs OpenCV's floodFill with the same seeds and
// tolerances). With --dump PATH it makes the contiguous selection that --benchmark_filter names
// (MagicWand/fill:N/) once and writes it as a mask (RegionDump.h).
#include "BenchDumpMain.h"
#include "RegionDump.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
constexpr int kSide = 2048; // 2048 × 2048 = 4 megapixels

// A seed and tolerance, and the share of the picture its fill covers. floodfill_opencv.py
// holds the same table.
struct Fill {
    int percent;
    CPoint seed;
    int tolerance;
};
constexpr Fill kFills[] = {{5, {1280, 256}, 31}, {30, {768, 256}, 67}, {98, {768, 1792}, 109}};

const Fill& FillOf(int percent)
{
    for (const Fill& fill : kFills)
        if (fill.percent == percent) return fill;
    throw std::invalid_argument("no fill of " + std::to_string(percent) + " %");
}

Kernel::CPtr<LockedBitmap> LoadSource()
{
    const char* path = std::getenv("LUMVEX_WAND_PICTURE");
    if (!path) throw std::runtime_error("LUMVEX_WAND_PICTURE names no picture (photo_picture.py makes one)");
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file) throw std::runtime_error(std::string("cannot open ") + path);
    Kernel::CPtr<LockedBitmap> source(new CMemoryBitmap);
    source->CreateBitmap(kSide, kSide, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000);
    std::vector<BYTE> line(size_t(kSide) * 3);
    for (int y = 0; y < kSide; ++y) {
        if (std::fread(line.data(), 1, line.size(), file.get()) != line.size())
            throw std::runtime_error(std::string(path) + " holds fewer than 2048 x 2048 RGB pixels");
        BYTE* row = source->GetRow(y);
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c) row[4 * x + c] = line[size_t(3 * x + c)];
    }
    return source;
}

void Select(CRegion& region, const LockedBitmap& source, const Fill& fill, bool contiguous)
{
    region.MagicWand(fill.seed, fill.tolerance, false, contiguous, &source, CRect(0, 0, kSide, kSide), {kSide, kSide},
                     255, 8, 7);
}

void MagicWand(benchmark::State& state)
{
    const Kernel::CPtr<LockedBitmap> source = LoadSource();
    const Fill& fill = FillOf(int(state.range(0)));
    for (auto _ : state) {
        CRegion region;
        Select(region, *source, fill, true);
        benchmark::DoNotOptimize(region.GetBitmap());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide);
}
BENCHMARK(MagicWand)->ArgName("fill")->Arg(5)->Arg(30)->Arg(98)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void GlobalMagicWand(benchmark::State& state)
{
    const Kernel::CPtr<LockedBitmap> source = LoadSource();
    for (auto _ : state) {
        CRegion region;
        Select(region, *source, FillOf(30), false);
        benchmark::DoNotOptimize(region.GetBitmap());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide);
}
BENCHMARK(GlobalMagicWand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

bool DumpSelection(const std::string& path, std::string_view filter)
{
    const auto at = filter.find("fill:");
    const int percent = at == std::string_view::npos ? 30 : std::atoi(std::string(filter.substr(at + 5)).c_str());
    const Kernel::CPtr<LockedBitmap> source = LoadSource();
    CRegion region;
    Select(region, *source, FillOf(percent), true);
    return BenchDump::WriteRegion(path, region, kSide, kSide);
}
} // namespace

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpSelection); }
