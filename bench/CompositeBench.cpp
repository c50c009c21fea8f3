// Four-layer composite of 5000 x 5000 RGBA pixels: a base with a multiply, a screen and an
// overlay layer over it, and the Normal blend alone (the 8-bit fast path) for comparison.
#include "platform/raster/BlendLayer.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

constexpr int kSide = 5000;

void FillNoise(CRasterMemoryBitmap& bitmap, unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* row = bitmap.GetRow(y);
        for (int i = 0; i < bitmap.Width() * 4; ++i) row[i] = BYTE(random());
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

void Restore(Layers& l)
{
    std::memcpy(l.target.GetBits(), l.base.GetBits(), size_t(l.base.GetBytesPerScanline()) * kSide);
}

void FourLayerComposite(benchmark::State& state)
{
    Layers& l = Shared();
    for (auto _ : state) {
        Restore(l);
        for (const auto& [layer, mode] : {std::pair{&l.multiply, BlendMode::Multiply},
                                          std::pair{&l.screen, BlendMode::Screen},
                                          std::pair{&l.overlay, BlendMode::Overlay}}) {
            BlendSettings settings;
            settings.mode = mode;
            BlendLayer(l.target, *layer, settings);
        }
        benchmark::DoNotOptimize(l.target.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide * 3);
}
BENCHMARK(FourLayerComposite)->Unit(benchmark::kMillisecond)->UseRealTime();

void NormalBlendFastPath(benchmark::State& state)
{
    Layers& l = Shared();
    for (auto _ : state) {
        Restore(l);
        BlendLayer(l.target, l.multiply, BlendSettings{});
        benchmark::DoNotOptimize(l.target.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSide) * kSide);
}
BENCHMARK(NormalBlendFastPath)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
