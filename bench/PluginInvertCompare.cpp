// Invert of the 5000 x 5000 RGBA picture through a plug-in (the test plug-ins' Invert, run in
// the plug-in runner as the Plugin Filters menu runs it) beside `vips invert` (libvips-tools)
// on the same bytes in vips' own file format. Both sides are processes that pay their start
// and their data's way in and out. Also prints a run of a plug-in that does nothing: the
// runner's start and the transfer of the picture. Median CPU time (user + system, the
// runner's included) of five runs of each.
//
//   build/bench/plugin_invert_compare
#include "BenchPicture.h"
#include "BenchProcess.h"
#include "VipsFile.h"

#include "src/filters/plugins/PluginFilter.h"
#include "src/filters/plugins/PluginList.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using BenchProcess::kRuns;
using BenchProcess::MedianCpuSeconds;
using BenchProcess::Run;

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

int main()
{
    CPluginList::CreateInstance("None", 0);
    GetPluginList()->Scan(LUMVEX_TEST_PLUGINS);
    SetPluginRunnerPath(LUMVEX_PLUGIN_RUNNER);
    const auto picture = BenchPicture::Load();
    const double invert = PluginRun(*picture, "Lumvex Tests", "Invert");
    const double transfer = PluginRun(*picture, "Older Tests", "Older Blurs");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumvex_plugin_invert";
    std::filesystem::create_directories(folder);
    const std::string in = (folder / "in.v").string(), out = (folder / "out.v").string();
    double vips = 0;
    if (WriteVipsFile(in, *picture) && Run({"vips", "invert", in, out}))
        vips = MedianCpuSeconds([&] { Run({"vips", "invert", in, out}); });
    std::filesystem::remove_all(folder);
    CPluginList::DestroyInstance();

    std::printf("invert, 5000 x 5000 RGBA, median CPU time of %d runs (seconds)\n", kRuns);
    std::printf("  plug-in Invert in the runner   %.4f\n", invert);
    std::printf("  runner start and transfer      %.4f (a plug-in that does nothing)\n", transfer);
    if (vips > 0)
        std::printf("  vips invert (process)          %.4f   plug-in / vips %.2f (goal <= 1.50)\n", vips, invert / vips);
    else
        std::printf("  vips invert: not available (install libvips-tools)\n");
    return 0;
}
