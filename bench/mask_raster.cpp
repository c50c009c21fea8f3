// Rasterising a mask's regions at 6000 x 4000: 50 round, wavy polygons of 64 corners each,
// filled with anti-aliased edges into an 8-bit mask (CFilterParamsMask::GenerateMask, as a
// masked filter group renders; the mask keeps its default refinements, so nothing follows the
// fill). mask_raster_opencv.py fills the same polygons with OpenCV's
// fillPoly and LINE_AA (compare_opencv_mask_raster.sh).
//
//   mask_raster [--dump PATH]
//                     prints covered=<sum of mask values / 255> and
//                     cpu_seconds=<median of 5 runs>; with --dump, then fills once more and
//                     writes the mask (BenchDump.h)
#include "BenchDump.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/filters/FilterParamsMask.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPolygons = 50;
constexpr int kCorners = 64;
constexpr int kRuns = 5;

// The polygons mask_raster_opencv.py makes too.
O2DPolyPolygon Regions()
{
    O2DPolyPolygon regions;
    for (int k = 0; k < kPolygons; ++k) {
        const double cx = 300 + (k % 10) * 560, cy = 300 + (k / 10) * 700, r = 200 + 30 * (k % 7);
        O2DArrayPoint polygon;
        for (int i = 0; i < kCorners; ++i) {
            const double angle = 2 * std::numbers::pi * i / kCorners;
            const double reach = r * (1 + 0.25 * std::sin(5 * angle));
            polygon.emplace_back(int(std::floor(cx + reach * std::cos(angle) + 0.5)), int(std::floor(cy + reach * std::sin(angle) + 0.5)));
        }
        regions.AddPolygon(polygon);
    }
    return regions;
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    CFilterParamsMask mask("Bench");
    mask.SetOutline(Regions());
    std::vector<double> times;
    double covered = 0;
    for (int run = 0; run < kRuns; ++run) {
        const double start = CpuSeconds();
        const Kernel::CPtr<Kernel::CBaseBitmap> pixels = mask.GenerateMask(kWidth, kHeight);
        times.push_back(CpuSeconds() - start);
        if (!pixels) return 1;
        long long sum = 0;
        for (int y = 0; y < kHeight; ++y) {
            const BYTE* row = pixels->GetRow(y);
            for (int x = 0; x < kWidth; ++x) sum += row[x];
        }
        covered = double(sum) / 255;
    }
    std::sort(times.begin(), times.end());
    std::printf("covered=%.0f\ncpu_seconds=%.6f\n", covered, times[times.size() / 2]);
    if (dump.empty()) return 0;
    const Kernel::CPtr<Kernel::CBaseBitmap> pixels = mask.GenerateMask(kWidth, kHeight);
    return pixels && BenchDump::WriteBitmap(dump, *pixels) ? 0 : 1;
}
