// The HDR tone mappers on one 4000 x 3000 float radiance picture (made here): a scene of soft
// tiles over a ramp, about four decades deep. "write <path>" saves it as a Radiance file for the
// peers; the other steps time one run and print cpu_seconds=<CPU seconds of the step, all
// threads>, median of the runs:
//   frameworks  the frameworks mapper at full size with its bilateral smoothing (default radius)
//   dodgeburn   dodge and burn
//   bilateral   the bilateral filter at radius 100 on the luminance of the picture's top band of
//               kBandRows rows, scaled to 0..1 (the whole picture takes the peer about nine
//               minutes a round)
//
//   hdr_tone_map write <path> | frameworks|dodgeburn|bilateral [runs] | bilateral --dump PATH
//
// "--dump PATH" smooths the luminance once, untimed, and writes it (BenchDump.h).
#include "bench/BenchDump.h"
#include "bench/BenchProcess.h"
#include "src/hdr/BilateralFilter.h"
#include "src/hdr/FloatPlane.h"
#include "src/hdr/ToneMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kBandRows = 500;

double Radiance(int x, int y, int c)
{
    const int tile = ((y / 50) * 80 + x / 50) % 97;
    return 0.002 * std::exp(0.07 * tile + 0.0004 * (x + y) + 0.1 * c);
}

// Blue, green, red.
CToneMapper::Planes Scene()
{
    CToneMapper::Planes planes;
    for (int c = 0; c < 3; ++c) {
        planes.push_back(HdrPlanes::CreateFloatPlane(kWidth, kHeight));
        for (int y = 0; y < kHeight; ++y) {
            float* row = HdrPlanes::FloatRow(*planes.back(), y);
            for (int x = 0; x < kWidth; ++x) row[x] = float(Radiance(x, y, c));
        }
    }
    return planes;
}

// A Radiance RGBE file, rows without run-length coding.
bool WriteRadiance(const char* path, const CToneMapper::Planes& bgr)
{
    std::ofstream out(path, std::ios::binary);
    out << "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " << kHeight << " +X " << kWidth << "\n";
    std::vector<unsigned char> row(size_t(kWidth) * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float rgb[3] = {HdrPlanes::FloatRow(*bgr[2], y)[x], HdrPlanes::FloatRow(*bgr[1], y)[x],
                                  HdrPlanes::FloatRow(*bgr[0], y)[x]};
            const float top = std::max({rgb[0], rgb[1], rgb[2]});
            unsigned char* p = &row[size_t(x) * 4];
            if (top < 1e-32f) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            int exponent = 0;
            const float scale = std::frexp(top, &exponent) * 256.0f / top;
            for (int c = 0; c < 3; ++c) p[c] = (unsigned char)(rgb[c] * scale);
            p[3] = (unsigned char)(exponent + 128);
        }
        out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
    }
    return bool(out);
}

void RunToEnd(CToneMapper& mapper)
{
    mapper.Start();
    mapper.WaitUntilFinished(OCWorkerThread::INFINITE);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dump = BenchDump::TakePath(argc, argv);
    const char* step = argc > 1 ? argv[1] : "frameworks";
    const CToneMapper::Planes planes = Scene();
    if (std::strcmp(step, "write") == 0) return argc > 2 && WriteRadiance(argv[2], planes) ? 0 : 1;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        double start = 0, end = 0;
        if (std::strcmp(step, "frameworks") == 0) {
            CFrameworksToneMapper mapper(planes);
            mapper.SetLocalContrastRadius(mapper.GetDefaultRadius());
            start = BenchProcess::CpuSecondsSoFar();
            RunToEnd(mapper);
            mapper.Compose(true);
            end = BenchProcess::CpuSecondsSoFar();
        } else if (std::strcmp(step, "dodgeburn") == 0) {
            CDodgeBurnToneMapper mapper(planes);
            start = BenchProcess::CpuSecondsSoFar();
            RunToEnd(mapper);
            end = BenchProcess::CpuSecondsSoFar();
        } else {
            Kernel::CPtr<Kernel::CBaseBitmap> luminance = HdrPlanes::CreateFloatPlane(kWidth, kBandRows);
            for (int y = 0; y < kBandRows; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const double v = 0.0722 * HdrPlanes::FloatRow(*planes[0], y)[x] + 0.7152 * HdrPlanes::FloatRow(*planes[1], y)[x] +
                                     0.2126 * HdrPlanes::FloatRow(*planes[2], y)[x];
                    HdrPlanes::FloatRow(*luminance, y)[x] = float(std::log10(v + 1e-4) / 4 + 0.75);
                }
            start = BenchProcess::CpuSecondsSoFar();
            HdrPlanes::BilateralSmooth(*luminance, 100, nullptr);
            end = BenchProcess::CpuSecondsSoFar();
            if (!dump.empty()) {
                BenchDump::Picture smoothed{kWidth, kBandRows, 1, BenchDump::Sample::F32};
                smoothed.row = [&](int y) -> const void* { return HdrPlanes::FloatRow(*luminance, y); };
                return BenchDump::Write(dump, smoothed) ? 0 : 1;
            }
        }
        times.push_back(end - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("cpu_seconds=%.6f\n", times[times.size() / 2]);
    return 0;
}
