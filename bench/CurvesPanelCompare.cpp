// A fader move of the parametric Curves panel to its new 1600 x 1200 preview: the panel's
// black pointer moves, the session renders the profile's composite through its effect filter,
// and the result is the preview; beside it `vips maplut` (libvips-tools) maps the same picture
// through the same curve as a table, timed as a process with `vips copy` of the same file
// subtracted (its file reading and writing). Prints the median wall time of five runs of each
// and the ratio.
//
//   build/bench/curves_panel_compare
#include "BenchProcess.h"
#include "VipsFile.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

using BenchProcess::kRuns;
using BenchProcess::MedianSeconds;
using BenchProcess::Run;
using namespace OndixCorvane;

constexpr int kWidth = 1600, kHeight = 1200;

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

// The curve's table: a 256 x 1 picture whose pixel v holds the curve's level of v in every
// colour band and v in alpha.
Kernel::CPtr<LockedBitmap> Table(const PluginCurvesParametric& panel)
{
    Kernel::CPtr<LockedBitmap> table(new LockedLTB);
    table->CreateBitmap(256, 1, 32, Kernel::ColourOrder::RGB, 0, true, 0);
    for (int v = 0; v < 256; ++v) {
        const BYTE level = BYTE(std::lround(255 * panel.GetCurve(0).Evaluate(v / 255.0)));
        BYTE* pixel = table->GetRow(0) + 4 * v;
        pixel[0] = pixel[1] = pixel[2] = level;
        pixel[3] = BYTE(v);
    }
    return table;
}

} // namespace

int main()
{
    RegisterCorvanePanels();
    const Kernel::CPtr<LockedBitmap> picture = Preview();
    Corvane session(nullptr);
    CCurvesParams curves;
    curves.m_parametric = true;
    session.AddImage(*picture, &curves);
    session.PostInit(false);
    auto& panel = static_cast<PluginCurvesParametric&>(*session.GetCurrentResource()->GetProfile().GetPlugin(0));
    panel.SelectChannel(0);

    int level = 0;
    const double ours = MedianSeconds([&] {
        // Each run moves the pointer somewhere new.
        level = level == 64 ? 63 : 64;
        panel.MovePointer(0, level);
        const std::unique_ptr<EffectFilter> render = session.CreateEffectFilter(false, nullptr);
        if (!render || render->Render() != 0) std::printf("render failed\n");
    });

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumvex_curves_panel_compare";
    std::filesystem::create_directories(folder);
    const std::string in = (folder / "in.v").string(), out = (folder / "out.v").string(), lut = (folder / "lut.v").string();
    double vips = 0, vipsIo = 0;
    if (WriteVipsFile(in, *picture) && WriteVipsFile(lut, *Table(panel)) && Run({"vips", "maplut", in, out, lut})) {
        vips = MedianSeconds([&] { Run({"vips", "maplut", in, out, lut}); });
        vipsIo = MedianSeconds([&] { Run({"vips", "copy", in, out}); });
    }
    std::filesystem::remove_all(folder);

    std::printf("parametric Curves fader move, 1600 x 1200 RGBA preview, median of %d runs (seconds)\n", kRuns);
    std::printf("  panel, composite, effect filter, result   %.4f\n", ours);
    if (vips > 0) {
        std::printf("  vips maplut (process)                     %.4f, vips copy of the same file %.4f\n", vips, vipsIo);
        const double mapped = std::max(vips - vipsIo, 1e-6);
        std::printf("  ours / vips maplut %.2f, ours / (maplut - copy) %.2f (goal <= 1.50)\n", ours / vips, ours / mapped);
    } else {
        std::printf("  vips maplut: not available (install libvips-tools)\n");
    }
    return 0;
}
