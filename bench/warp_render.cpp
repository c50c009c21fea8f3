// The warp brush's full render of a 4000 x 3000 RGBA 8-bit layer through a smooth
// displacement field (one grid point per 2 x 2 pixels) and a bilinear source sampler, the
// work of the warp tool's commit. compare_opencv_warp.sh runs OpenCV's remap (bilinear) on
// the same picture and field beside it (warp_render_opencv.py makes both the same way). With
// --dump PATH it renders once and writes the result instead (BenchDumpMain.h).
#include "BenchDumpMain.h"
#include "platform/raster/Resampler.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/drawingengine/viruv/WarpBrush.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include "WarpBenchPicture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using WarpBench::kHeight;
using WarpBench::kWidth;

// The displacement at a pixel position, in pixels.
double WarpBenchDx(double x, double y) { return 6 * std::sin(2 * std::numbers::pi * y / 400) + 3 * std::cos(2 * std::numbers::pi * x / 700); }
double WarpBenchDy(double x, double) { return 5 * std::cos(2 * std::numbers::pi * x / 500); }

// The brush with the comparison's displacement field.
void SetField(CElasticBrush& brush)
{
    brush.SetResolution(1, nullptr);
    brush.m_ImageSize = CSize(kWidth, kHeight);
    brush.AllocateFields();
    CWarpField& fx = *brush.GetFieldX();
    CWarpField& fy = *brush.GetFieldY();
    for (int gy = 0; gy < fx.Height(); ++gy)
        for (int gx = 0; gx < fx.Width(); ++gx) {
            fx.At(gx, gy) = float(WarpBenchDx(gx * 2.0, gy * 2.0));
            fy.At(gx, gy) = float(WarpBenchDy(gx * 2.0, gy * 2.0));
        }
}

void FullWarpRender(benchmark::State& state)
{
    const Kernel::CPtr<CMemoryBitmap> source = WarpBench::Picture();
    Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
    if (!source || !target->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0)) {
        state.SkipWithError("out of memory");
        return;
    }
    const CResampler resampler(*source, ResampleMode::Bilinear, AcquireMethod::ClampToEdge, 0);
    Kernel::CPtr<VirUVBrushTip> tip(new VirUVRoundBrushTip(20, 50, 12));
    CElasticBrush brush(tip.get());
    SetField(brush);
    for (auto _ : state) {
        brush.Render(target.get(), &resampler, nullptr, nullptr, CPoint(0, 0));
        benchmark::DoNotOptimize(target->GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}
BENCHMARK(FullWarpRender)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

bool DumpRender(const std::string& path, std::string_view)
{
    const Kernel::CPtr<CMemoryBitmap> source = WarpBench::Picture();
    Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
    if (!source || !target->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0)) return false;
    const CResampler resampler(*source, ResampleMode::Bilinear, AcquireMethod::ClampToEdge, 0);
    Kernel::CPtr<VirUVBrushTip> tip(new VirUVRoundBrushTip(20, 50, 12));
    CElasticBrush brush(tip.get());
    SetField(brush);
    brush.Render(target.get(), &resampler, nullptr, nullptr, CPoint(0, 0));
    return BenchDump::WriteBitmap(path, *target);
}

} // namespace

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpRender); }
