// The four-layer composite of compare_vips_composite.sh, in memory: reads a base and a
// multiply, a screen and an overlay layer (raw 5000 x 5000 R G B A files), then blends the
// three over a fresh copy of the base in that order as one stack, RUNS times, and prints the
// median CPU seconds of one blend (the whole process, worker threads included; the copy of
// the base is not counted) as "cpu_seconds=<s>". With RESULT, the blended picture is written
// there as raw R G B A, for comparing with the peer's.
//
//   composite_files BASE MULTIPLY SCREEN OVERLAY RUNS [RESULT]
#include "bench/BenchProcess.h"
#include "platform/raster/BlendLayer.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSide = 5000;

bool ReadRaw(const char* path, CRasterMemoryBitmap& bitmap)
{
    if (!bitmap.Create(kSide, kSide, 32, Kernel::ColourOrder::RGB, 0)) return false;
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    bool read = true;
    for (int y = 0; y < kSide && read; ++y) read = std::fread(bitmap.GetRow(y), 4, kSide, file) == size_t(kSide);
    std::fclose(file);
    return read;
}

bool WriteRaw(const char* path, const CRasterMemoryBitmap& bitmap)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool written = true;
    for (int y = 0; y < kSide && written; ++y) written = std::fwrite(bitmap.GetRow(y), 4, kSide, file) == size_t(kSide);
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: %s BASE MULTIPLY SCREEN OVERLAY RUNS [RESULT]\n", argv[0]);
        return 2;
    }
    CRasterMemoryBitmap base, target, pictures[3];
    if (!ReadRaw(argv[1], base) || !target.Create(kSide, kSide, 32, Kernel::ColourOrder::RGB, 0)) return 1;
    const int modes[3] = {BlendMode::Multiply, BlendMode::Screen, BlendMode::Overlay};
    BlendStackLayer layers[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadRaw(argv[2 + i], pictures[i])) return 1;
        layers[i].source = &pictures[i];
        layers[i].settings.mode = modes[i];
    }
    const size_t rowBytes = size_t(kSide) * 4;
    bool blended = true;
    std::vector<double> seconds;
    for (int run = 0; run < std::max(1, std::atoi(argv[5])); ++run) {
        for (int y = 0; y < kSide; ++y) std::memcpy(target.GetRow(y), base.GetRow(y), rowBytes);
        const double start = BenchProcess::CpuSecondsSoFar();
        blended = BlendLayers(target, layers) && blended;
        seconds.push_back(BenchProcess::CpuSecondsSoFar() - start);
    }
    std::sort(seconds.begin(), seconds.end());
    if (!blended || (argc == 7 && !WriteRaw(argv[6], target))) return 1;
    std::printf("cpu_seconds=%.6f\n", seconds[seconds.size() / 2]);
    return 0;
}
