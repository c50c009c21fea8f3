// Invert of the 5000 x 5000 RGBA picture through a plug-in (the test plug-ins' Invert, run in
// the plug-in runner as the Plugin Filters menu runs it) beside vips' invert in this process on
// the same pixels, from memory into memory (VipsInMemory.h; built with libvips-dev). Also
// prints a run of a plug-in that does nothing: the runner's start and the transfer of the
// picture, which the plug-in's figure includes and vips' does not, and the ratio without them.
// Median CPU time (user + system, the runner's and vips' threads included) of five runs of each.
//
//   build/bench/plugin_invert_compare
#include "BenchPicture.h"
#include "BenchProcess.h"
#include "VipsInMemory.h"

#include "src/filters/plugins/PluginFilter.h"
#include "src/filters/plugins/PluginList.h"

#include <cstdio>

namespace {

using BenchProcess::kRuns;
using BenchProcess::MedianCpuSeconds;

double PluginRun(CRasterMemoryBitmap& picture, const char* category, const char* name)
{
    CAdobePlugin* plugin = GetPluginList()->FindPlugin(category, name);
    if (!plugin) return 0;
    return MedianCpuSeconds([&] {
        CPluginFilter filter(plugin);
        filter.Apply(picture, nullptr);
    });
}

} // namespace

int main(int, char** argv)
{
    CPluginList::CreateInstance("None", 0);
    GetPluginList()->Scan(LUMVEX_TEST_PLUGINS);
    SetPluginRunnerPath(LUMVEX_PLUGIN_RUNNER);
    const auto picture = BenchPicture::Load();
    const double invert = PluginRun(*picture, "Lumvex Tests", "Invert");
    const double transfer = PluginRun(*picture, "Older Tests", "Older Blurs");

    CVipsInMemory vipsSide(argv[0], *picture);
    const double vips = vipsSide.MedianSeconds("invert", CVipsInMemory::Clock::Cpu);
    CPluginList::DestroyInstance();

    std::printf("invert, 5000 x 5000 RGBA, median CPU time of %d runs (seconds)\n", kRuns);
    std::printf("  plug-in Invert in the runner   %.4f\n", invert);
    std::printf("  runner start and transfer      %.4f (a plug-in that does nothing)\n", transfer);
    if (vips > 0) {
        std::printf("  vips invert (in memory)        %.4f   plug-in / vips %.2f (goal <= 1.50)\n", vips, invert / vips);
        std::printf("  plug-in invert alone / vips %.2f (less the runner's start and transfer)\n",
                    (invert - transfer) / vips);
    } else {
        std::printf("  vips invert: not available (build with libvips-dev)\n");
    }
    return 0;
}
