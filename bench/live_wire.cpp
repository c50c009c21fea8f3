// The magnetic lasso's live wire: seeding (the edge-cost map of the window) and the first
// path across the window (which expands all of it), for a 150 x 150 and a 600 x 600 window on
// a 1200 x 1200 grey picture of overlapping discs. compare_opencv_live_wire.sh runs OpenCV's
// intelligent scissors on the same picture beside it. With --dump PATH the path of the window
// the filter names (LiveWire/150/ or LiveWire/600/) is found once and written as a mask of the
// window (255 on the path, the seed included).
#include "BenchDumpMain.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/smartselect/EdgeSearcher.h"

#include <benchmark/benchmark.h>

#include <charconv>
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

const CPoint kSeed(kSide / 2, kSide / 2);

// The far corner of the window, as OpenCV's side takes it.
CPoint Target(int window)
{
    return CPoint(kSeed.x + window / 2 - 2, kSeed.y + window / 2 - 2);
}

void LiveWire(benchmark::State& state)
{
    Kernel::CMemoryBaseBitmap picture;
    DrawDiscs(picture);
    const int window = int(state.range(0));
    const CPoint seed = kSeed;
    const CPoint target = Target(window);
    std::vector<CPoint> path;
    for (auto _ : state) {
        CFibEdgeSearcher searcher(&picture);
        searcher.SetWindowSize({window, window});
        searcher.SetSeedPoint(seed);
        benchmark::DoNotOptimize(searcher.FindPath(target, path));
    }
}

bool DumpPath(const std::string& path, std::string_view filter)
{
    int window = 150;
    if (const size_t at = filter.find('/'); at != std::string_view::npos)
        std::from_chars(filter.data() + at + 1, filter.data() + filter.size(), window);
    Kernel::CMemoryBaseBitmap picture;
    DrawDiscs(picture);
    CFibEdgeSearcher searcher(&picture);
    searcher.SetWindowSize({window, window});
    searcher.SetSeedPoint(kSeed);
    std::vector<CPoint> points;
    if (searcher.FindPath(Target(window), points) < 0) return false;
    points.push_back(kSeed);
    // The window as OpenCV's side crops it: its left and top at the seed less half the side.
    const CPoint origin(kSeed.x - window / 2, kSeed.y - window / 2);
    std::vector<BYTE> mask(size_t(window) * window, 0);
    for (const CPoint p : points) {
        const int x = p.x - origin.x, y = p.y - origin.y;
        if (x < 0 || y < 0 || x >= window || y >= window) return false;
        mask[size_t(y) * window + x] = 255;
    }
    BenchDump::Picture picture8(window, window, 1);
    picture8.row = [&](int y) -> const void* { return mask.data() + size_t(y) * window; };
    return BenchDump::Write(path, picture8);
}

} // namespace

BENCHMARK(LiveWire)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpPath); }
