// A Gaussian blur applied through the effect command to a 4000 x 3000 RGBA layer inside an
// elliptical selection, beside the same blur run by the filter alone on a copy of the layer:
// the difference is the command's own work (the copy, the crossfade through the selection
// and the difference record). CPU figures are the whole process's, per blur.
#include "platform/raster/filters/EffectParams.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr double kRadius = 10;

// Both benchmarks fill their layer through this fixed seed, so they start from identical pixels.
// It writes four bytes per pixel, alpha included, so the bitmap must have 32 bits per pixel; a
// narrower one would be overrun.
void FillNoise(LockedBitmap& bitmap)
{
    std::mt19937 random(7);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int i = 0; i < bitmap.Width() * 4; ++i) bitmap.GetRow(y)[i] = BYTE(random());
}

// An 8-bit mask the size of the layer, 255 inside the ellipse that touches its edges and 0
// outside, with no soft edge.
std::unique_ptr<CRegion> Ellipse()
{
    auto region = std::make_unique<CRegion>(8);
    region->Create(CRect(0, 0, kWidth, kHeight), 0, 8);
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Offsets run from the pixel's centre, scaled so the ellipse becomes the unit circle.
            // Pixel (0, 0) gives about -0.9998 and -0.9997, whose squares sum to nearly 2, so it
            // stays 0; pixel (0, 1499) sums to about 0.9995 and gets 255.
            const double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
            region->GetBitmap()->GetRow(y)[x] = dx * dx + dy * dy <= 1 ? 255 : 0;
        }
    return region;
}

void FilterAlone(benchmark::State& state)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(kWidth, kHeight), ColourMode::RGB, 8, true);
    FillNoise(*layer->GetBitmap());
    CGaussianBlurParams params;
    params.m_radius = kRadius;
    for (auto _ : state) {
        // The filter reads the layer and writes to this clone, so the source stays unchanged and
        // each iteration blurs the same pixels. Cloning and creating the filter fall inside the
        // timing.
        const Kernel::CPtr<LockedBitmap> copy = layer->GetBitmap()->Clone();
        const std::unique_ptr<CEffectFilter> filter = params.CreateFilter();
        FilterParamBlock block;
        block.input = layer->GetBitmap();
        block.output = copy.get();
        block.renderRect = block.rectNow = CRect(0, 0, kWidth, kHeight);
        filter->Apply(block);
        benchmark::DoNotOptimize(copy->GetBits());
    }
}
// Wall time decides how many iterations run, while the CPU column counts the whole process.
BENCHMARK(FilterAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void ThroughTheEffectCommand(benchmark::State& state)
{
    RegisterUndoRecords(ProgramUndoRecords());
    CTavrinDoc doc;
    InstallCommandStack(doc, kUndoSteps.defaultValue);
    doc.SetSize(CSize(kWidth, kHeight));
    auto owned = std::make_unique<CLayer>();
    owned->CreateBitmap(CSize(kWidth, kHeight), ColourMode::RGB, 8, true);
    FillNoise(*owned->GetBitmap());
    // Taken before the move below, which leaves the owning pointer empty.
    CLayer* layer = owned.get();
    doc.AddLayer(std::move(owned), true);
    doc.SetCurrentLayer(layer);
    doc.SetSelectionRegion(Ellipse());
    for (auto _ : state) {
        // The command takes ownership of its parameters, so each iteration builds new ones.
        auto params = std::make_unique<CGaussianBlurParams>();
        params->m_radius = kRadius;
        Kernel::CPtr<CCmd> command(new CEffectFilterCmd(std::move(params)));
        command->SetInteractive(false);
        command->SetDocument(&doc);
        // The temporary session is destroyed at the end of this statement, so its destructor is
        // timed too.
        CmdSession(&doc).Execute(command);
        state.PauseTiming();
        // Emptied on every pass so that undo records do not pile up across iterations, with the
        // clock stopped to keep that out of the result.
        GetCommandStack(&doc)->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(ThroughTheEffectCommand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
