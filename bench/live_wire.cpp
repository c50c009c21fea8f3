// The magnetic lasso's live wire: seeding (the edge-cost map of the window) and the first
// path across the window (which expands all of it), for a 150 x 150 and a 600 x 600 window on
// a 1200 x 1200 grey picture of overlapping discs. compare_opencv_live_wire.sh runs OpenCV's
// intelligent scissors on the same picture beside it.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/smartselect/EdgeSearcher.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kSide = 1200;

// Discs of 40 to 200 pixels on a ramp; the same formula as live_wire_opencv.py.
void DrawDiscs(Kernel::CMemoryBaseBitmap& picture)
{
    picture.Create(kSide, kSide, 8, 0, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int value = 60 + (x + y) / 24;
            for (int k = 0; k < 12; ++k) {
                const int cx = (k * 397) % kSide, cy = (k * 631) % kSide, r = 40 + (k * 53) % 160;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) value = 30 + (k * 37) % 200;
            }
            *picture.GetBits(CPoint(x, y)) = BYTE(value);
        }
}

void LiveWire(benchmark::State& state)
{
    Kernel::CMemoryBaseBitmap picture;
    DrawDiscs(picture);
    const int window = int(state.range(0));
    const CPoint seed(kSide / 2, kSide / 2);
    const CPoint target(seed.x + window / 2 - 2, seed.y + window / 2 - 2);
    std::vector<CPoint> path;
    for (auto _ : state) {
        CFibEdgeSearcher searcher(&picture);
        searcher.SetWindowSize({window, window});
        searcher.SetSeedPoint(seed);
        benchmark::DoNotOptimize(searcher.FindPath(target, path));
    }
}

} // namespace

BENCHMARK(LiveWire)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
