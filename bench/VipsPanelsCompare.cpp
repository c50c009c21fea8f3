// A fader move of the Levels, parametric Curves and Unsharp Mask panels to a new 1600 x 1200
// preview beside libvips on the same preview in memory, through its C API. Ours is the panel's
// whole path: the fader moves and notifies the session, the session builds the effect's
// per-channel tables once and renders the profile's composite through its effect filter into a
// new result, 8-bit samples looked up in byte tables. vips_maplut maps the same RGBA bytes
// through the same table (our effect's result on a ramp of every level) into new memory; for
// Unsharp Mask vips_sharpen (sigma the panel's radius; vips sharpens the L of LAB with its own
// curve, so that figure is indicative and the outputs are not compared). Both sides run on as
// many threads as the process may use cores, vips with its cache off; the two run in turn, pair
// by pair (goal: ours at or under vips' CPU time).
//
//   build/bench/vips_panels_compare
#include "PanelBench.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/corvane/panels/PluginLevels.h"
#include "src/corvane/panels/PluginUnsharpMask.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"

#include <vips/vips.h>

#include <sched.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace PanelBench;
using namespace OndixCorvane;

// vips' picture of the same bytes, red first, four bands.
VipsImage* VipsPicture(const LockedBitmap& picture, std::vector<BYTE>& bytes)
{
    const size_t row = size_t(picture.Width()) * 4;
    bytes.resize(row * size_t(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) std::memcpy(bytes.data() + row * size_t(y), picture.GetRow(y), row);
    VipsImage* image = vips_image_new_from_memory(bytes.data(), bytes.size(), picture.Width(), picture.Height(), 4,
                                                  VIPS_FORMAT_UCHAR);
    image->Type = VIPS_INTERPRETATION_sRGB;
    return image;
}

// The table of the panel's effect now: its result on a ramp of every level, alpha kept.
VipsImage* TableOf(PanelSession& session)
{
    Kernel::CPtr<LockedBitmap> ramp(new LockedLTB);
    ramp->CreateBitmap(256, 1, 32, Kernel::ColourOrder::RGB, 0, true, 0xFF000000);
    for (int v = 0; v < 256; ++v) std::memset(ramp->GetRow(0) + 4 * v, v, 3);
    CRasterMemoryBitmap mapped;
    mapped.Create(256, 1, 32, Kernel::ColourOrder::RGB, 0);
    const std::unique_ptr<CFilterParams> params = session.Panel().GetFilterParams();
    const std::unique_ptr<CEffectFilter> filter = params->CreateFilter();
    params->SetIntoFilter(*filter);
    FilterParamBlock block;
    block.input = ramp.get();
    block.output = &mapped;
    filter->Apply(block);
    BYTE table[256 * 4];
    std::memcpy(table, mapped.GetRow(0), sizeof table);
    for (int v = 0; v < 256; ++v) table[4 * v + 3] = BYTE(v);
    return vips_image_new_from_memory_copy(table, sizeof table, 256, 1, 4, VIPS_FORMAT_UCHAR);
}

// Runs one vips operation from the picture into memory; the result's bytes, or empty.
std::vector<BYTE> RunVips(VipsImage* in, VipsImage* table, double sigma)
{
    VipsImage* out = nullptr;
    if (table ? vips_maplut(in, &out, table, nullptr) : vips_sharpen(in, &out, "sigma", sigma, nullptr)) {
        std::printf("vips failed: %s\n", vips_error_buffer());
        vips_error_clear();
        return {};
    }
    size_t size = 0;
    void* bytes = vips_image_write_to_memory(out, &size);
    std::vector<BYTE> result(static_cast<BYTE*>(bytes), static_cast<BYTE*>(bytes) + (bytes ? size : 0));
    g_free(bytes);
    g_object_unref(out);
    return result;
}

// The panel's move beside vips_maplut with the panel's table (or vips_sharpen of sigma, when
// sharpenSigma > 0), pair by pair.
void Compare(const char* name, const LockedBitmap& picture, PanelSession& session, const std::function<void()>& move,
             VipsImage* in, double sharpenSigma)
{
    constexpr int kPairs = 15;
    Kernel::CPtr<LockedBitmap> rendered;
    VipsImage* table = sharpenSigma > 0 ? nullptr : TableOf(session);
    const char* peer = table ? "vips maplut" : "vips sharpen";
    const std::vector<Times> times = Pairs({[&] {
                                                move();
                                                rendered = session.Render();
                                            },
                                            [&] { RunVips(in, table, sharpenSigma); }},
                                           kPairs);
    PrintPairs(std::string(name) + " fader move, 1600 x 1200 preview: panel path / " + peer + " (goal <= 1.00)",
               "panel path", times[0], peer, times[1]);
    if (table && rendered) {
        // The table of the panel as it was last rendered.
        g_object_unref(table);
        table = TableOf(session);
        const std::vector<BYTE> theirs = RunVips(in, table, 0);
        if (theirs.size() == size_t(picture.Width()) * size_t(picture.Height()) * 4)
            PrintAgreement(*rendered, [&](int y) { return theirs.data() + size_t(y) * size_t(picture.Width()) * 4; });
    }
    if (!table)
        std::printf("outputs: ours against vips sharpen: different work: vips sharpens the L of LAB with its own curve\n");
    if (table) g_object_unref(table);
}

int UsableCores()
{
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}

} // namespace

int main(int, char** argv)
{
    if (VIPS_INIT(argv[0])) {
        std::printf("vips cannot start\n");
        return 1;
    }
    vips_concurrency_set(UsableCores());
    vips_cache_set_max(0);
    RegisterCorvanePanels();
    const Kernel::CPtr<LockedBitmap> picture = Preview();
    std::vector<BYTE> bytes;
    VipsImage* in = VipsPicture(*picture, bytes);
    std::printf("vips on %d threads\n", vips_concurrency_get());

    CLevelsParams levels;
    PanelSession levelsSession(picture, levels);
    auto& levelsPanel = static_cast<PluginLevels&>(levelsSession.Panel());
    levelsPanel.ShowChannel(0);
    int black = 50;
    Compare("Levels", *picture, levelsSession, [&] { levelsPanel.MoveInputPointer(0, black = black == 50 ? 51 : 50); },
            in, 0);

    CCurvesParams curves;
    curves.m_parametric = true;
    PanelSession curvesSession(picture, curves);
    auto& curvesPanel = static_cast<PluginCurvesParametric&>(curvesSession.Panel());
    curvesPanel.SelectChannel(0);
    int level = 64;
    Compare("Curves", *picture, curvesSession, [&] { curvesPanel.MovePointer(0, level = level == 64 ? 63 : 64); }, in, 0);

    CUnsharpMaskParams unsharp;
    unsharp.m_radius = 2;
    unsharp.m_amount = 1;
    unsharp.m_threshold = 0;
    PanelSession unsharpSession(picture, unsharp);
    CvnPlugin& unsharpPanel = unsharpSession.Panel();
    const double amount = unsharpPanel.GetValue(PluginUnsharpMask::kAmountSlider).value_or(0);
    Compare("Unsharp Mask", *picture, unsharpSession, [&] {
        const double now = unsharpPanel.GetValue(PluginUnsharpMask::kAmountSlider).value_or(0);
        unsharpPanel.OnFaderMoved(PluginUnsharpMask::kAmountSlider, now == amount ? amount + 1 : amount);
    }, in, unsharp.m_radius);

    g_object_unref(in);
    vips_shutdown();
    return 0;
}
