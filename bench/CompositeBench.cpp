// Blending 5000 x 5000 RGBA 8-bit pixels: the four-layer composite (a base with a multiply, a
// screen and an overlay layer over it, as one stack), each per-pixel blend mode of one layer over a target,
// and a copy of the same bytes (the yardstick of the per-pixel blends). CPU time is the
// process's, all threads counted.
#include "platform/raster/BlendLayer.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <benchmark/benchmark.h>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int kSide = 5000;

// Noise in every byte (alpha included), from a fast generator so that set-up stays short.
void FillNoise(CRasterMemoryBitmap& bitmap, std::uint64_t seed)
{
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* row = bitmap.GetRow(y);
        for (int i = 0; i < bitmap.Width() * 4; i += 4) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            const auto bits = std::uint32_t(state);
            std::memcpy(row + i, &bits, 4);
        }
    }
}

struct Layers {
    CRasterMemoryBitmap base, multiply, screen, overlay, target;
    Layers()
    {
        for (auto* b : {&base, &multiply, &screen, &overlay, &target}) b->Create(kSide, kSide, 32, 1, 0);
        FillNoise(base, 1);
        FillNoise(multiply, 2);
        FillNoise(screen, 3);
        FillNoise(overlay, 4);
    }
};

Layers& Shared()
{
    static Layers layers;
    return layers;
}

void CopyRows(const CRasterMemoryBitmap& from, CRasterMemoryBitmap& to)
{
    const size_t rowBytes = size_t(from.GetBytesPerScanline());
    tbb::parallel_for(tbb::blocked_range<int>(0, from.Height()), [&](const tbb::blocked_range<int>& rows) {
        std::memcpy(to.GetRow(rows.begin()), from.GetRow(rows.begin()), rowBytes * size_t(rows.size()));
    });
}

void FourLayerComposite(benchmark::State& state)
{
    Layers& l = Shared();
    for (auto _ : state) {
        CopyRows(l.base, l.target);
        BlendStackLayer layers[] = {{&l.multiply, {}}, {&l.screen, {}}, {&l.overlay, {}}};
        layers[0].settings.mode = BlendMode::Multiply;
        layers[1].settings.mode = BlendMode::Screen;
        layers[2].settings.mode = BlendMode::Overlay;
        BlendLayers(l.target, layers);
        benchmark::DoNotOptimize(l.target.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide * 3);
}
BENCHMARK(FourLayerComposite)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One layer over the base in a mode; the base is restored outside the timing.
void PerPixelBlend(benchmark::State& state)
{
    Layers& l = Shared();
    BlendSettings settings;
    settings.mode = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CopyRows(l.base, l.target);
        state.ResumeTiming();
        BlendLayer(l.target, l.multiply, settings);
        benchmark::DoNotOptimize(l.target.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide);
}
BENCHMARK(PerPixelBlend)
    ->ArgName("mode")
    ->ArgsProduct({{BlendMode::Normal, BlendMode::Multiply, BlendMode::Screen, BlendMode::Overlay, BlendMode::Darken,
                    BlendMode::Lighten, BlendMode::Dodge, BlendMode::Burn, BlendMode::HardLight, BlendMode::SoftLight,
                    BlendMode::Difference, BlendMode::Exclusion, BlendMode::Add, BlendMode::Subtract,
                    BlendMode::Invert, BlendMode::Hue, BlendMode::Saturation, BlendMode::Colour,
                    BlendMode::Lightness, BlendMode::DarkerColour, BlendMode::LighterColour, BlendMode::Copy,
                    BlendMode::Crossfade}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The yardstick: a copy of the layer's bytes over the target, in rows on the same threads.
void CopyLayer(benchmark::State& state)
{
    Layers& l = Shared();
    for (auto _ : state) {
        CopyRows(l.multiply, l.target);
        benchmark::DoNotOptimize(l.target.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide);
}
BENCHMARK(CopyLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
