// A 4000 x 3000 soft-edged shape with a drop shadow (blur 20, distance 15) and a bevel (blur
// 10) composited through CLayer::RenderWithEffectsInto (RenderIntoLayer), beside the same
// steps written for this bench in numpy and OpenCV (bench/layer_effects_opencv.py: OpenCV's
// blurs, shift and Sobel, numpy's arithmetic on one thread; no library offers these layer
// effects as such) at 1, 2, 4 and all threads. Both sides are timed by CPU time (user +
// system, every thread) of the rendering alone, in memory; ours clears its target before the
// clock starts. Prints the median of five runs of each and the ratio (goal <= 1.5), then how
// far one more render (untimed) lies from the peer's, both over white (bench/agree.py).
//
//   build/bench/layer_effects

#include "BenchDump.h"
#include "BenchProcess.h"

#include "src/document/layer/Layer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/SurfaceEffects.h"

#include <tbb/global_control.h>
#include <tbb/info.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr CSize kSize(4000, 3000);

// A disc of radius 1100 with a soft rim, blue-ish, on a transparent layer.
std::unique_ptr<CLayer> Shape()
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(kSize, ColourMode::RGB, 8, true);
    LockedBitmap& bitmap = *layer->GetBitmap();
    for (int y = 0; y < kSize.cy; ++y) {
        BYTE* row = bitmap.GetBits(CPoint(0, y));
        for (int x = 0; x < kSize.cx; ++x, row += 4) {
            const double d = std::hypot(x - kSize.cx / 2.0, y - kSize.cy / 2.0);
            const double a = std::clamp((1100.0 - d) / 8.0 + 0.5, 0.0, 1.0);
            row[0] = 204;
            row[1] = 128;
            row[2] = 51;
            row[3] = BYTE(std::lround(a * 255));
        }
    }
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetRadius(20);
    shadow.SetDistance(15);
    layer->GetLayerEffects().SetEffect(shadow);
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    bevel.SetBlur(10);
    bevel.SetDepth(10);
    layer->GetLayerEffects().SetEffect(bevel);
    return layer;
}

std::map<int, double> OpenCvSeconds(const std::vector<int>& threads)
{
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "lumvex_layer_effects_opencv.txt";
    std::vector<std::string> arguments = {"/usr/bin/python3", std::string(BENCH_SOURCE_DIR) + "/layer_effects_opencv.py",
                                          out.string()};
    for (int t : threads) arguments.push_back(std::to_string(t));
    std::map<int, double> seconds;
    if (!BenchProcess::Run(arguments)) return seconds;
    std::ifstream in(out);
    int t = 0;
    double s = 0;
    while (in >> t >> s) seconds[t] = s;
    std::filesystem::remove(out);
    return seconds;
}

// Renders once more into the white target and prints how far it lies from the peer's result
// over white; the peer imitates the effects (its own shape rim, shadow offset and bevel light),
// so the figures say how alike the two look, not how far ours is from a true result.
void CompareWithOpenCv(CLayer& shape, CLayer& target)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumvex_layer_effects_agree";
    std::filesystem::create_directories(folder);
    target.GetBitmap()->Clear(0xFFFFFFFF);
    shape.RenderIntoLayer(target);
    const std::string ours = (folder / "ours.pam").string(), theirs = (folder / "opencv.npy").string();
    std::fflush(stdout);
    if (BenchDump::WriteBitmap(ours, *target.GetBitmap()) &&
        BenchProcess::Run({"/usr/bin/python3", std::string(BENCH_SOURCE_DIR) + "/layer_effects_opencv.py", "--dump", theirs}))
        BenchProcess::Run({"/usr/bin/python3", std::string(BENCH_SOURCE_DIR) + "/agree.py", "--channels", "3", "--note",
                           "the peer imitates the effects (its own rim, shadow offset and bevel light), both over white",
                           "the effect layers", "OpenCV", ours, theirs});
    std::filesystem::remove_all(folder);
}

} // namespace

int main()
{
    const std::unique_ptr<CLayer> shape = Shape();
    auto target = std::make_unique<CLayer>();
    target->CreateBitmap(kSize, ColourMode::RGB, 8, false);
    std::vector<int> threads = {1, 2, 4};
    if (const int all = tbb::info::default_concurrency(); all > 4) threads.push_back(all);

    const std::map<int, double> opencv = OpenCvSeconds(threads);
    std::printf("layer effects, 4000 x 3000 shape, drop shadow (blur 20, distance 15) and bevel (blur 10), "
                "median CPU seconds of %d runs\n",
                BenchProcess::kRuns);
    for (int t : threads) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(t));
        std::vector<double> runs;
        for (int run = 0; run < BenchProcess::kRuns; ++run) {
            target->GetBitmap()->Clear(0xFFFFFFFF);
            const double start = BenchProcess::CpuSecondsSoFar();
            shape->RenderIntoLayer(*target);
            runs.push_back(BenchProcess::CpuSecondsSoFar() - start);
        }
        std::sort(runs.begin(), runs.end());
        const double ours = runs[runs.size() / 2];
        const auto found = opencv.find(t);
        if (found == opencv.end()) {
            std::printf("  %2d threads: ours %.4f   OpenCV not available (install python3-opencv)\n", t, ours);
            continue;
        }
        std::printf("  %2d threads: ours %.4f   OpenCV %.4f   ratio %.2f (goal <= 1.50)\n", t, ours, found->second,
                    ours / found->second);
    }
    CompareWithOpenCv(*shape, *target);
    return 0;
}
