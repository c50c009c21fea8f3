// Refine Border's worker (MattingThread: samples, pair search, estimate, smoothing and the tile
// solve) on a 2000 x 2000 picture: a red disc of radius 600 with a soft edge over a blue
// gradient, with pixel noise, and a 30-pixel unknown band about the edge.
// compare_opencv_matting.sh runs OpenCV's alphamat infoFlow on the same picture and trimap.
//
//   bench_matting [threads]      (default 1) prints cpu_seconds=, wall_seconds=
//   bench_matting [threads] --dump PATH
//                                also writes the matte (BenchDump.h): 255 in the foreground,
//                                0 in the background, the worker's alpha in the band
#include "BenchDump.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/smartselect/MattingThread.h"

#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>

namespace {

constexpr int kSide = 2000, kCentre = 1000, kRadius = 600, kBand = 15;

// The same formulas as matting_opencv.py.
double DiscAlpha(int x, int y) { return std::clamp((kRadius + 4 - std::hypot(x - kCentre, y - kCentre)) / 8, 0.0, 1.0); }

Kernel::CPtr<Kernel::CBaseBitmap> Picture()
{
    Kernel::CPtr<Kernel::CBaseBitmap> picture(new Kernel::CMemoryBaseBitmap);
    picture->Create(kSide, kSide, 24, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double a = DiscAlpha(x, y);
            const int noise = int((long(x) * 7919 + long(y) * 104729) % 11) - 5;
            const double red = a * 220 + (1 - a) * 20, green = a * 40 + (1 - a) * (20 + x * 60 / kSide),
                         blue = a * 40 + (1 - a) * (180 - y * 60 / kSide);
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[0] = BYTE(std::clamp(int(std::lround(blue)) + noise, 0, 255));
            p[1] = BYTE(std::clamp(int(std::lround(green)) + noise, 0, 255));
            p[2] = BYTE(std::clamp(int(std::lround(red)) + noise, 0, 255));
        }
    return picture;
}

Trimap Hints()
{
    Trimap t(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        int start = 0, label = -1;
        for (int x = 0; x <= kSide; ++x) {
            const double r = x < kSide ? std::hypot(x - kCentre, y - kCentre) : 0;
            const int l = x == kSide ? -1 : r < kRadius - kBand ? TrimapForeground : r >= kRadius + kBand ? TrimapBackground : 0;
            if (l == label) continue;
            if (label > 0) t.SetRun(start, y, x - start, label);
            start = x;
            label = l;
        }
    }
    return t;
}

// The band's alpha comes in row order of its pixels.
bool WriteMatte(const std::string& path, const Trimap& hints, const MatteResult& result)
{
    std::vector<BYTE> row(static_cast<size_t>(kSide));
    size_t next = 0;
    BenchDump::Picture matte{kSide, kSide, 1};
    matte.row = [&](int y) -> const void* {
        for (int x = 0; x < kSide; ++x) {
            const int label = hints.GetLabel(x, y);
            const float alpha = label == TrimapForeground ? 1.0f
                                : label == TrimapBackground ? 0.0f
                                : next < result.alpha.size() ? result.alpha[next++] : 0.0f;
            row[size_t(x)] = BYTE(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
        }
        return row.data();
    };
    return BenchDump::Write(path, matte) && next == result.alpha.size();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const int threads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, std::size_t(threads));
    const Kernel::CPtr<Kernel::CBaseBitmap> picture = Picture();
    const Trimap hints = Hints();
    MattingThread worker(picture, hints, hints, nullptr, 0.5f);
    const std::clock_t cpu = std::clock();
    const auto wall = std::chrono::steady_clock::now();
    if (!worker.Start()) return 1;
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    MatteResult result;
    if (!worker.TakeResults(&result)) return 1;
    std::printf("unknown_pixels=%zu\ncpu_seconds=%.6f\nwall_seconds=%.6f\n", result.alpha.size(), cpuSeconds, wallSeconds);
    return dump.empty() || WriteMatte(dump, hints, result) ? 0 : 1;
}
