// Re-rendering a 4000 x 3000 RGBA filter layer whose one group holds a Gaussian blur item at
// opacity 50, beside the same work done directly (one Apply of the blur and one blend at
// 127) and beside vips' gaussblur (as `vips gaussblur in out sigma`) in this process on the same
// pixels, from memory into memory (VipsInMemory.h; built with libvips-dev). Prints the median
// CPU time (user + system, threads included) of five runs of each and the ratios.
//
//   build/bench/filter_layer_compare [sigma]     (default 5)
#include "BenchProcess.h"
#include "VipsInMemory.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/GaussianBlurEffect.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using BenchProcess::kRuns;
using BenchProcess::MedianCpuSeconds;

constexpr CSize kSize(4000, 3000);

// Noise in the layers' own format (blue first, 8 bits per channel, alpha).
Kernel::CPtr<LockedBitmap> Picture()
{
    Kernel::CPtr<LockedBitmap> picture = CLayer::NewLayerBitmap(Kernel::ColourOrder::BGR, 8);
    picture->CreateBitmap(kSize.cx, kSize.cy, 32, Kernel::ColourOrder::BGR, 0, false, 0);
    std::mt19937 random(24);
    for (int y = 0; y < kSize.cy; ++y) {
        BYTE* row = picture->GetBits(CPoint(0, y));
        for (int i = 0; i < kSize.cx * 4; ++i) row[i] = BYTE(random());
    }
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    const double sigma = argc > 1 ? std::atof(argv[1]) : 5.0;
    const Kernel::CPtr<LockedBitmap> picture = Picture();

    CTavrinDoc document;
    document.SetSize(kSize);
    auto made = std::make_unique<CFilterLayer>();
    made->SetSourceBitmap(picture.get());
    CFilterLayer* layer = made.get();
    document.AddLayer(std::move(made), true);
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = sigma;
    auto group = std::make_unique<FilterGroup>();
    group->AddItem(std::make_unique<FilterParamsItem>(std::move(blur), 50, 0, nullptr));
    layer->AddFilterGroup(std::move(group));
    const double rerender = MedianCpuSeconds([&] {
        if (!layer->UpdateFilteredBitmap()) std::fprintf(stderr, "re-render failed\n");
    });

    // The direct path: the blur from the picture into a buffer, blended at 127 over a copy.
    Kernel::CPtr<LockedBitmap> blurred = picture->Clone();
    Kernel::CPtr<LockedBitmap> target = picture->Clone();
    const double direct = MedianCpuSeconds([&] {
        FilterParamBlock block;
        block.input = picture.get();
        block.output = blurred.get();
        block.renderRect = block.rectNow = picture->GetBounds();
        CGaussianBlurEffect(sigma).Apply(block);
        BlendSettings settings;
        settings.opacity = 127;
        target->BlendLayer(blurred.get(), settings);
    });

    CVipsInMemory vipsSide(argv[0], *picture);
    const double vips = vipsSide.MedianSeconds("gaussblur", CVipsInMemory::Clock::Cpu, sigma);

    std::printf("filter layer re-render, 4000 x 3000 RGBA, Gaussian blur sigma %.1f at 50 %%, median CPU time of %d "
                "runs (seconds)\n",
                sigma, kRuns);
    std::printf("  direct Apply and one blend   %.4f\n", direct);
    std::printf("  filter layer re-render       %.4f   ratio to direct %.2f (goal <= 1.20)\n", rerender,
                rerender / direct);
    if (vips > 0) {
        std::printf("  vips gaussblur (in memory)   %.4f, %d threads\n", vips, vipsSide.Threads());
        std::printf("  re-render / vips gaussblur   %.2f (goal <= 2.00)\n", rerender / vips);
    } else {
        std::printf("  vips gaussblur: not available (build with libvips-dev)\n");
    }
    return 0;
}
