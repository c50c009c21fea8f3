// A fader move of the Motion Blur, Lens Flares and Oil panels to a new 1600 x 1200 preview:
// the panel's whole path (the fader moves, the session renders the profile's composite through
// its effect filter) beside the effect's own Apply of the same parameters on the same preview,
// one after the other, pair by pair (goal: the panel adds at most 10 %), and how far the two
// results agree.
//
//   build/bench/request_panels_compare
//
// For compare_motion_blur.sh: writes the preview (raw RGBA bytes), applies the motion blur of
// distance 20 at angle 0 RUNS times, writes its result there too and prints the medians of
// one Apply's CPU and wall seconds.
//
//   build/bench/request_panels_compare motion-blur PREVIEW.rgba RESULT.rgba RUNS
#include "PanelBench.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/PluginLensFlare.h"
#include "src/corvane/panels/PluginMotionBlur.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

using namespace PanelBench;

// The Oil panel's Scale fader (its brush size).
constexpr int kOilScaleSlider = 1254;

void WriteRaw(const char* path, const Kernel::CBaseBitmap& picture)
{
    std::ofstream raw(path, std::ios::binary);
    for (int y = 0; y < picture.Height(); ++y)
        raw.write(reinterpret_cast<const char*>(picture.GetRow(y)), std::streamsize(4) * picture.Width());
}

// The panel's fader moved between its value and the next, and the effect's own Apply.
void Compare(const char* name, const Kernel::CPtr<LockedBitmap>& picture, const CFilterParams& params, int faderKey, int pairs)
{
    PanelSession session(picture, params);
    OndixCorvane::CvnPlugin& panel = session.Panel();
    const double first = panel.GetValue(faderKey).value_or(0);
    Kernel::CPtr<LockedBitmap> rendered;
    CRasterMemoryBitmap applied;
    const std::vector<Times> times = Pairs(
        {[&] {
             panel.OnFaderMoved(faderKey, panel.GetValue(faderKey).value_or(0) == first ? first + 1 : first);
             rendered = session.Render();
         },
         [&] { session.Apply(applied); }},
        pairs);
    PrintPairs(std::string(name) + " fader move, 1600 x 1200 preview: panel path / effect's Apply (goal <= 1.10)",
               "panel path", times[0], "effect's Apply", times[1]);
    if (rendered) PrintAgreement(*rendered, applied);
}

int MotionBlurApply(const char* previewPath, const char* resultPath, int runs)
{
    const Kernel::CPtr<LockedBitmap> picture = Preview();
    WriteRaw(previewPath, *picture);
    CMotionBlurParams motion;
    motion.m_angle = 0;
    motion.m_distance = 20;
    PanelSession session(picture, motion);
    CRasterMemoryBitmap result;
    const Times times = Pairs({[&] { session.Apply(result); }}, runs)[0];
    WriteRaw(resultPath, result);
    std::printf("cpu_seconds=%.6f\nwall_seconds=%.6f\n", Median(times.cpu), Median(times.wall));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    OndixCorvane::RegisterCorvanePanels();
    if (argc == 5 && std::strcmp(argv[1], "motion-blur") == 0) return MotionBlurApply(argv[2], argv[3], std::atoi(argv[4]));
    const Kernel::CPtr<LockedBitmap> picture = Preview();
    CMotionBlurParams motion;
    motion.m_angle = 0;
    motion.m_distance = 20;
    Compare("Motion Blur", picture, motion, OndixCorvane::PluginMotionBlur::kDistanceSlider, 15);
    Compare("Lens Flares", picture, CLensFlaresParams(), OndixCorvane::PluginLensFlare::kIntensitySlider, 9);
    Compare("Oil", picture, COilParams(), kOilScaleSlider, 5);
    return 0;
}
