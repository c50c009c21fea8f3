// A fader move of the Motion Blur and Lens Flares panels to a new 1600 x 1200 preview: the
// panel's whole path (the fader moves, the session renders the profile's composite through its
// effect filter) beside the effect's own Apply of the same parameters on the same preview, one
// after the other, pair by pair. With a raw file path, also writes the preview there (RGBA
// bytes) for compare_motion_blur.sh's OpenCV side. Prints the medians of the wall times and of
// the ratios taken pair by pair.
//
//   build/bench/request_panels_compare [PREVIEW.rgba]
#include "BenchProcess.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/PluginLensFlare.h"
#include "src/corvane/panels/PluginMotionBlur.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

using namespace OndixCorvane;

constexpr int kWidth = 1600, kHeight = 1200;
constexpr int kPairs = 9;

Kernel::CPtr<LockedBitmap> Preview()
{
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    picture->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::RGB, 0, true, 0xFF000000);
    std::mt19937 random(7);
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = picture->GetRow(y);
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) row[4 * x + c] = BYTE(random() & 0xFF);
    }
    return picture;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The panel's path and the effect's own Apply, pair by pair.
void Compare(const char* name, const LockedBitmap& picture, const CFilterParams& params, int faderKey, double a, double b)
{
    Corvane session(nullptr);
    session.AddImage(picture, &params);
    session.PostInit(false);
    CvnPlugin& panel = *session.GetCurrentResource()->GetProfile().GetPlugin(0);
    double value = a;
    const auto moveFader = [&] {
        value = value == a ? b : a;
        panel.OnFaderMoved(faderKey, value);
        const std::unique_ptr<EffectFilter> render = session.CreateEffectFilter(false, nullptr);
        if (!render || render->Render() != 0) std::printf("render failed\n");
    };
    CRasterMemoryBitmap output;
    output.Create(picture.Width(), picture.Height(), 32, picture.GetColourOrder(), 0);
    const auto apply = [&] {
        const std::unique_ptr<CFilterParams> same = panel.GetFilterParams();
        const std::unique_ptr<CEffectFilter> filter = same->CreateFilter();
        same->SetIntoFilter(*filter);
        FilterParamBlock block;
        block.input = const_cast<LockedBitmap*>(&picture); // read only
        block.output = &output;
        if (filter->Apply(block) != CEffectFilter::kDone) std::printf("apply failed\n");
    };
    moveFader();
    apply();
    std::vector<double> ours, own, ratio;
    for (int pair = 0; pair < kPairs; ++pair) {
        ours.push_back(BenchProcess::MedianSeconds(moveFader, 1));
        own.push_back(BenchProcess::MedianSeconds(apply, 1));
        ratio.push_back(ours.back() / std::max(own.back(), 1e-9));
    }
    std::printf("  %-12s panel path %.4f s, effect's Apply %.4f s, panel / Apply %.2f (goal <= 1.10)\n", name, Median(ours),
                Median(own), Median(ratio));
}

} // namespace

int main(int argc, char** argv)
{
    RegisterCorvanePanels();
    const Kernel::CPtr<LockedBitmap> picture = Preview();
    if (argc > 1) {
        std::ofstream raw(argv[1], std::ios::binary);
        for (int y = 0; y < kHeight; ++y) raw.write(reinterpret_cast<const char*>(picture->GetRow(y)), 4 * kWidth);
    }
    std::printf("fader move to a new 1600 x 1200 RGBA preview, %d pairs, medians of wall seconds\n", kPairs);
    CMotionBlurParams motion;
    motion.m_angle = 0;
    motion.m_distance = 20;
    Compare("Motion Blur", *picture, motion, PluginMotionBlur::kDistanceSlider, 20, 21);
    CLensFlaresParams flare;
    Compare("Lens Flares", *picture, flare, PluginLensFlare::kIntensitySlider, 76, 80);
    return 0;
}
