// The colour-range region of a 5000 x 5000 picture for a sampled CIELAB range, and the patch
// search of the blemish remover for a 15 x 15 spot in a 1000 x 1000 picture (a spot below 16
// pixels is searched for at every place, as matchTemplate does, so both sides weigh the same
// places; the search still cuts each sum short once it passes the best)
// (compare_opencv_colour_range.sh runs OpenCV's cvtColor + inRange and matchTemplate beside
// them on the same pictures). Each runs on one thread (threads:1) and on all (threads:0).
// With --dump PATH the work the filter names runs once and writes its result: the region as a
// mask, or the patch found (15 x 15 pixels).
#include "BenchDumpMain.h"
#include "RegionDump.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/ReplaceColourFilter.h"
#include "src/filters/BlemishRemovalFilter.h"
#include "src/filters/ColourRangeRegion.h"
#include "src/util/region/Region.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <optional>

namespace {

// The pictures both sides build: three channels of overlapping ramps, alpha opaque.
std::unique_ptr<CRasterMemoryBitmap> MakePicture(int side)
{
    auto picture = std::make_unique<CRasterMemoryBitmap>();
    picture->Create(side, side, 32, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < side; ++y) {
        BYTE* p = picture->GetRow(y);
        for (int x = 0; x < side; ++x, p += 4) {
            p[2] = BYTE((x * 3 + y * 5) % 256);        // red
            p[1] = BYTE(((x * 7) ^ (y * 3)) % 256);    // green
            p[0] = BYTE((x + y * 2 + (x / 7) * 11) % 256); // blue
            p[3] = 255;
        }
    }
    return picture;
}

// threads:1 holds TBB to one thread; threads:0 leaves it all of them.
std::optional<tbb::global_control> ThreadLimit(const benchmark::State& state)
{
    std::optional<tbb::global_control> limit;
    if (state.range(0) == 1) limit.emplace(tbb::global_control::max_allowed_parallelism, 1);
    return limit;
}

// The sampled CIELAB range of the comparison.
CReplaceColourFilter RangeFilter()
{
    CReplaceColourFilter filter;
    filter.m_lMin = 40, filter.m_lMax = 70;
    filter.m_aMin = -10, filter.m_aMax = 20;
    filter.m_bMin = -10, filter.m_bMax = 30;
    return filter;
}

const CRect kSpot(490, 490, 505, 505);

void ColourRangeRegion(benchmark::State& state)
{
    const auto picture = MakePicture(5000);
    const CReplaceColourFilter filter = RangeFilter();
    const auto limit = ThreadLimit(state);
    for (auto _ : state) {
        auto region = CreateColourRangeRegion(filter, picture.get());
        benchmark::DoNotOptimize(region.get());
    }
}

void PatchSearch(benchmark::State& state)
{
    const auto picture = MakePicture(1000);
    CBruteForcePatchFinder finder;
    const auto limit = ThreadLimit(state);
    for (auto _ : state) {
        const CRect found = finder.FindPatch(*picture, kSpot);
        benchmark::DoNotOptimize(found);
    }
}

bool DumpResult(const std::string& path, std::string_view filter)
{
    if (filter.find("PatchSearch") != std::string_view::npos) {
        const auto picture = MakePicture(1000);
        const CRect found = CBruteForcePatchFinder().FindPatch(*picture, kSpot);
        if (found.IsRectEmpty()) return false;
        BenchDump::Picture patch{found.Width(), found.Height(), 4};
        patch.blueFirst = true;
        patch.row = [&](int y) -> const void* { return picture->GetRow(found.top + y) + 4 * found.left; };
        return BenchDump::Write(path, patch);
    }
    const auto picture = MakePicture(5000);
    const auto region = CreateColourRangeRegion(RangeFilter(), picture.get());
    return region && BenchDump::WriteRegion(path, *region, 5000, 5000);
}

} // namespace

BENCHMARK(ColourRangeRegion)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(PatchSearch)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpResult); }
