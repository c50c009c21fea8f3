// The photo workspace engine's pixel loops on one 24 MP RGBA picture in memory (6000 x 4000,
// noise): the masked blend of a filtered copy with its source (beside a memcpy of the same
// bytes), the session histogram's count, and the spot-repair patch search for a 64 x 64 target
// in the middle. Prints the median CPU seconds of each; with a folder argument it first writes
// the pictures there (source.rgba, filtered.rgba, mask.grey: raw rows) for the peers, and
// after the timings the results of one more blend and count (blend.rgba; histogram.u32, the
// 1024 bins as 32-bit numbers) for bench/agree.py.
//
//   corvane_engine_bench [folder]
#include "bench/BenchProcess.h"
#include "platform/raster/MaskedBlend.h"
#include "src/corvane/engine/HistogramCount.h"
#include "src/corvane/engine/PatchSearch.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
using BenchProcess::MedianCpuSeconds;

Kernel::CPtr<LockedBitmap> Noise(int bits, int order, unsigned seed)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(kWidth, kHeight, bits, order, 0, false, 0);
    std::mt19937 random(seed);
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = bitmap->GetRow(y);
        for (int i = 0; i < kWidth * bitmap->GetBytesPerPixel(); ++i) row[i] = BYTE(random());
    }
    return bitmap;
}

bool Write(const std::string& path, const LockedBitmap& bitmap)
{
    std::ofstream out(path, std::ios::binary);
    for (int y = 0; y < bitmap.Height(); ++y)
        out.write(reinterpret_cast<const char*>(bitmap.GetRow(y)), std::streamsize(bitmap.Width()) * bitmap.GetBytesPerPixel());
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    const auto source = Noise(32, Kernel::ColourOrder::RGB, 1);
    const auto filtered = Noise(32, Kernel::ColourOrder::RGB, 2);
    const auto mask = Noise(8, Kernel::ColourOrder::Grey, 3);
    if (argc > 1 && !(Write(std::string(argv[1]) + "/source.rgba", *source) &&
                      Write(std::string(argv[1]) + "/filtered.rgba", *filtered) &&
                      Write(std::string(argv[1]) + "/mask.grey", *mask)))
        return 1;

    const auto result = filtered->Clone();
    const size_t bytes = size_t(kWidth) * kHeight * 4;
    const double blend = MedianCpuSeconds([&] {
        std::memcpy(result->GetBits(), filtered->GetBits(), bytes);
        BlendWithMask(result.get(), source.get(), mask.get(), true);
    });
    const double copy = MedianCpuSeconds([&] { std::memcpy(result->GetBits(), filtered->GetBits(), bytes); });
    const double histogram = MedianCpuSeconds([&] {
        OndixCorvane::HistogramCounts counts;
        OndixCorvane::AccumulateHistogram(*source, counts);
    });
    const CRect target(kWidth / 2 - 32, kHeight / 2 - 32, kWidth / 2 + 32, kHeight / 2 + 32);
    const double patch = MedianCpuSeconds([&] { OndixCorvane::BruteForcePatchFinder().Find(*source, target); });
    if (argc > 1) {
        std::memcpy(result->GetBits(), filtered->GetBits(), bytes);
        OndixCorvane::HistogramCounts counts;
        if (!BlendWithMask(result.get(), source.get(), mask.get(), true) ||
            !Write(std::string(argv[1]) + "/blend.rgba", *result) || !OndixCorvane::AccumulateHistogram(*source, counts))
            return 1;
        std::ofstream bins(std::string(argv[1]) + "/histogram.u32", std::ios::binary);
        if (!bins.write(reinterpret_cast<const char*>(counts.bins.data()), sizeof counts.bins)) return 1;
    }
    // The blend's run includes one copy of the bytes to start from the filtered picture again.
    std::printf("blend_seconds=%.4f\nmemcpy_seconds=%.4f\nhistogram_seconds=%.4f\npatch_seconds=%.4f\n",
                blend - copy, copy, histogram, patch);
    return 0;
}
