// The filter stack's cached re-render on a 6000 x 4000 RGBA picture: a five-panel profile
// (Levels, Curves, HSL, Gaussian blur radius 2, Unsharp Mask radius 1) rendered once in full,
// so that every panel's picture is cached; then a change in the fourth panel, rendered from the
// third panel's cached picture (the blur and the sharpening only), as the stack does 500 ms
// after a change. The renders run on this thread through the stack's own render path.
//
//   corvane_stack make FOLDER      writes FOLDER/intermediate.rgba (the cached picture the
//                                   re-render starts from) and FOLDER/ours.rgba (its result)
//   corvane_stack render           prints cpu_seconds= and wall_seconds= of one re-render
//                                   (medians of five), preview_shown_ms= (the 20 ms wait plus
//                                   the low-resolution preview's median wall time at half
//                                   scale) and preview_fitted_shown_ms= (the same at the scale
//                                   the dialog first shows the picture at)
#include "bench/BenchProcess.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/FilterStack.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>

using namespace OndixCorvane;

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kChangedPanel = 3;
constexpr int kFader = 1001;
// The view's scale for a 6000 x 4000 picture fitted in the session's dialog at its first size.
constexpr double kFittedScale = 0.07;

// The stack's surroundings: timers fired by the bench, renders run at once on this thread.
struct InlineHost : FilterStackHost {
    void StartTimer(int id, int) override { timers[id] = true; }
    bool KillTimer(int id) override { return timers.erase(id) > 0; }
    void Submit(std::unique_ptr<EffectFilter> filter) override
    {
        filter->Render();
        finished.push_back(std::move(filter));
    }
    void CancelRender() override {}
    void WaitIdle(bool) override {}
    std::unique_ptr<EffectFilter> TakeFinished() override
    {
        if (finished.empty()) return nullptr;
        auto first = std::move(finished.front());
        finished.erase(finished.begin());
        return first;
    }
    CEffectFilterProgress* GetProgress() override { return nullptr; }
    void CreateHosts() override {}
    void DestroyHosts() override {}
    void ResiteHosts() override {}
    void SetCurrentPanel(CvnPlugin*) override {}
    void ShowProgress(bool) override {}
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void ShowResult() override {}
    double GetViewScale() const override { return viewScale; }

    // Fires the timer when it runs, and takes the result back as the dialog does.
    bool Fire(FilterStack& stack, int id)
    {
        if (!timers.count(id)) return false;
        stack.OnTimer(id);
        stack.OnResultReady();
        return true;
    }

    std::map<int, bool> timers;
    std::vector<std::unique_ptr<EffectFilter>> finished;
    double viewScale = 1.0;
};

// A photograph's stand-in: smooth colour ramps with grain, so that blur and sharpening show.
Kernel::CPtr<LockedBitmap> Picture()
{
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    picture->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::RGB, 0, false, 0);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = picture->GetRow(y);
        for (int x = 0; x < kWidth; ++x) {
            const double wave = 60 * std::sin(x / 90.0) * std::cos(y / 70.0);
            row[4 * x + 0] = BYTE(std::clamp(int(40 + 160.0 * x / kWidth + wave) + grain(random), 0, 255));
            row[4 * x + 1] = BYTE(std::clamp(int(200 - 150.0 * y / kHeight + wave) + grain(random), 0, 255));
            row[4 * x + 2] = BYTE(std::clamp(int(128 + wave) + grain(random), 0, 255));
            row[4 * x + 3] = 255;
        }
    }
    return picture;
}

void AddFivePanels(CCompositeFilterParams& composite)
{
    auto levels = std::make_unique<CLevelsParams>();
    levels->SetInput1(0, 12);
    levels->SetInput2(0, 240);
    composite.AddParams(std::move(levels));
    composite.AddParams(std::make_unique<CCurvesParams>());
    auto hsl = std::make_unique<CHSLParams>();
    hsl->m_saturation[0] = 20;
    composite.AddParams(std::move(hsl));
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = 2.0;
    composite.AddParams(std::move(blur));
    composite.AddParams(std::make_unique<CUnsharpMaskParams>());
}

bool Write(const std::string& path, const LockedBitmap& picture)
{
    std::ofstream out(path, std::ios::binary);
    for (int y = 0; y < picture.Height(); ++y)
        out.write(reinterpret_cast<const char*>(picture.GetRow(y)), std::streamsize(picture.Width()) * 4);
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    if (!(verb == "make" && argc == 3) && !(verb == "render" && argc == 2)) {
        std::fprintf(stderr, "usage: corvane_stack make FOLDER | corvane_stack render\n");
        return 2;
    }
    const Kernel::CPtr<LockedBitmap> picture = Picture();
    CCompositeFilterParams panels;
    AddFivePanels(panels);
    Corvane session(nullptr);
    session.AddImage(picture, &panels);
    session.PostInit(false);
    InlineHost host;
    // The cache may take what it needs: this is about its speed, not its memory rule.
    FilterStack stack(session, host, [] { return std::uint64_t(1) << 40; });
    stack.OnSetCurrentResource(session.GetCurrentResource());
    if (!host.Fire(stack, FilterStack::kFullTimer) || stack.GetCache().GetLastFilled() != 4) {
        std::fprintf(stderr, "the first full render did not fill the cache\n");
        return 1;
    }
    Profile& profile = *stack.GetProfile();
    CvnPlugin& changed = *profile.GetPlugin(kChangedPanel);
    const auto change = [&] {
        changed.SetFilterParams(*changed.GetFilterParams());
        stack.OnPluginSettingChanged(&changed, kFader, false);
    };
    if (verb == "make") {
        const std::string folder = argv[2];
        const Kernel::CPtr<LockedBitmap> intermediate = stack.GetCache().Get(kChangedPanel - 1);
        change();
        if (!host.Fire(stack, FilterStack::kFullTimer) || !session.GetTargetBitmap()) return 1;
        return Write(folder + "/intermediate.rgba", *intermediate) && Write(folder + "/ours.rgba", *session.GetTargetBitmap()) ? 0 : 1;
    }
    const auto rerender = [&] {
        change();
        if (!host.Fire(stack, FilterStack::kFullTimer)) std::abort();
    };
    const double cpu = BenchProcess::MedianCpuSeconds(rerender);
    const double wall = BenchProcess::MedianSeconds(rerender);
    // The preview: a view below 0.75 previews the change at its scale after 20 ms; at half
    // scale, and at the scale the session's dialog first shows the picture at (fitted: 7 %).
    const auto previewAt = [&](double scale) {
        host.viewScale = scale;
        return FilterStack::kPreviewDelay + 1000 * BenchProcess::MedianSeconds([&] {
                   change();
                   if (!host.Fire(stack, FilterStack::kPreviewTimer)) std::abort();
                   host.KillTimer(FilterStack::kFullTimer);
               });
    };
    const double half = previewAt(0.5);
    const double fitted = previewAt(kFittedScale);
    std::printf("cpu_seconds=%.4f\nwall_seconds=%.4f\npreview_shown_ms=%.1f\npreview_fitted_shown_ms=%.1f\n", cpu, wall,
                half, fitted);
    return 0;
}
