// Gaussian blur of the 5000 x 5000 RGBA picture with edges extended, at sigma 10 reaching
// three standard deviations (radius 30: as far as OpenCV's kernel for that sigma and vips'
// with min-ampl 0.01) at 8 and 16 bits, at sigma 2, and with kernels reaching four standard
// deviations, which at 8 bits the recursive Gaussian runs (sigma 15 and 30).
// compare_gaussian_blur.sh runs the 8-bit sigma 10 blur beside vips and OpenCV.
// CPU figures are the whole process's (every worker thread), per blur. With --dump PATH it
// writes the 8-bit sigma 10 blur once instead (BenchDumpMain.h).
#include "BenchDumpMain.h"
#include "BenchPicture.h"

#include "platform/raster/filters/Convolver.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

const CRasterMemoryBitmap& Picture8()
{
    static const std::unique_ptr<CRasterMemoryBitmap> eight = BenchPicture::Load();
    return *eight;
}

const CRasterMemoryBitmap& Picture16()
{
    static const std::unique_ptr<CRasterMemoryBitmap> sixteen = [] {
        const CRasterMemoryBitmap& eight = Picture8();
        auto wide = std::make_unique<CRasterMemoryBitmap>();
        wide->Create(eight.Width(), eight.Height(), 64, eight.GetColourOrder(), 0);
        for (int y = 0; y < eight.Height(); ++y) {
            const BYTE* in = eight.GetRow(y);
            BYTE* out = wide->GetRow(y);
            for (int i = 0; i < eight.Width() * 4; ++i) {
                const WORD v = Kernel::Widen8To16(in[i]);
                std::memcpy(out + 2 * i, &v, 2);
            }
        }
        return wide;
    }();
    return *sixteen;
}

CConvolver Gaussian(double sigma, double radius)
{
    CConvolver convolver;
    convolver.SetGaussian(radius, radius / sigma);
    convolver.m_mode = CConvolver::EdgeExtend;
    return convolver;
}

void GaussianBlur(benchmark::State& state)
{
    const int bits = int(state.range(0));
    const double sigma = double(state.range(1));
    const double radius = double(state.range(2));
    const CRasterMemoryBitmap& source = bits == 16 ? Picture16() : Picture8();
    CRasterMemoryBitmap target;
    target.Create(source.Width(), source.Height(), source.GetBitsPerPixel(), source.GetColourOrder(), 0);
    CConvolver convolver = Gaussian(sigma, radius);
    for (auto _ : state) {
        if (!convolver.Convolve(&source, &target, CRect(), CPoint(-1, -1))) state.SkipWithError("blur failed");
        benchmark::DoNotOptimize(target.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(source.Width()) * source.Height());
}
BENCHMARK(GaussianBlur)
    ->ArgNames({"bits", "sigma", "radius"})
    ->Args({8, 10, 30})
    ->Args({16, 10, 30})
    ->Args({8, 2, 6})
    ->Args({8, 15, 60})
    ->Args({8, 30, 120})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

bool DumpBlur(const std::string& path, std::string_view)
{
    const CRasterMemoryBitmap& source = Picture8();
    CRasterMemoryBitmap target;
    target.Create(source.Width(), source.Height(), source.GetBitsPerPixel(), source.GetColourOrder(), 0);
    CConvolver convolver = Gaussian(10, 30);
    return convolver.Convolve(&source, &target, CRect(), CPoint(-1, -1)) && BenchDump::WriteBitmap(path, target);
}

} // namespace

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpBlur); }
