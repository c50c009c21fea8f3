// The HDR merge engine on three brackets of 4000 x 3000 8-bit RGB (made here; hdr_merge_opencv.py
// makes the same): a scene of soft tiles over a ramp seen by a gamma-2.2 camera at −2, 0 and
// +2 stops, the brightest bracket shifted by (3, 2) pixels. Times one step and prints
// cpu_seconds=<CPU seconds of the step, all threads>, median of the runs.
//
//   hdr_merge merge|infer|align [runs]
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/ImageAligner.h"

#include "platform/raster/RasterMemoryBitmap.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double Radiance(int x, int y, int c)
{
    const int tile = ((y / 50) * 80 + x / 50) % 97;
    return 0.002 * std::exp(0.07 * tile + 0.0004 * (x + y) + 0.1 * c);
}

Kernel::CPtr<Kernel::CBaseBitmap> Bracket(double exposure, int shiftX, int shiftY)
{
    Kernel::CPtr<CRasterMemoryBitmap> b(new CRasterMemoryBitmap);
    b->Create(kWidth, kHeight, 24, Kernel::ColourOrder::BGR, 0);
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = b->GetRow(y);
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                const double v = std::min(1.0, Radiance(x + shiftX, y + shiftY, c) * exposure);
                row[3 * x + c] = BYTE(std::lround(255 * std::pow(v, 1 / 2.2)));
            }
    }
    return Kernel::CPtr<Kernel::CBaseBitmap>(b.get());
}

} // namespace

int main(int argc, char** argv)
{
    const char* step = argc > 1 ? argv[1] : "merge";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    CHdrBuilder::BitmapList sources{Bracket(0.25, 0, 0), Bracket(1, 0, 0), Bracket(4, 3, 2)};
    const std::vector<double> exposures{0.25, 1, 4};
    O2DPolyPolygon whole(O2DArrayPoint{{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}});
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        double start = 0, end = 0;
        if (std::strcmp(step, "align") == 0) {
            CImageAligner aligner(sources, true);
            start = CpuSeconds();
            aligner.Start();
            aligner.WaitUntilFinished(OCWorkerThread::INFINITE);
            end = CpuSeconds();
        } else {
            const bool infer = std::strcmp(step, "infer") == 0;
            CHdrBuilder builder(sources, CHdrBuilder::BitmapList(3), exposures, 1, whole, infer, false);
            start = CpuSeconds();
            if (infer)
                builder.InferResponseCurves();
            else
                builder.BuildRadiance();
            end = CpuSeconds();
        }
        times.push_back(end - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("cpu_seconds=%.6f\n", times[times.size() / 2]);
    return 0;
}
