#pragma once
// What the panel benches share: the 1600 x 1200 preview of opaque noise, a session showing it
// under one panel, the panel's whole path after a fader move (the session renders its
// profile's composite through its effect filter), the effect's own Apply of the panel's
// parameters, paired timing of two kinds of work and how far two results agree. Blocks print
// in the form of paired_cpu.py (CPU seconds, which count every thread of the process), which
// bench/table.py reads, with the wall seconds beside them.
#include "BenchProcess.h"

#include "platform/raster/filters/FilterParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace PanelBench {

constexpr int kWidth = 1600, kHeight = 1200;

// Random opaque colours, RGBA, red first.
inline Kernel::CPtr<LockedBitmap> Preview()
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

// A session whose one image is the picture under one panel made from the parameters.
class PanelSession {
public:
    PanelSession(Kernel::CPtr<LockedBitmap> picture, const CFilterParams& params) : m_picture(std::move(picture))
    {
        m_session.AddImage(m_picture, &params);
        m_session.PostInit(false);
    }

    OndixCorvane::CvnPlugin& Panel() { return *m_session.GetCurrentResource()->GetProfile().GetPlugin(0); }

    // What the session renders of the picture now; none when it fails.
    Kernel::CPtr<LockedBitmap> Render()
    {
        const std::unique_ptr<OndixCorvane::EffectFilter> render = m_session.CreateEffectFilter(false, nullptr);
        if (!render || render->Render() != CEffectFilter::kDone) {
            std::printf("render failed\n");
            return nullptr;
        }
        return render->GetResult();
    }

    // The effect of the panel's parameters applied on its own from the picture into output.
    void Apply(CRasterMemoryBitmap& output)
    {
        if (!output.HasPixels())
            output.Create(m_picture->Width(), m_picture->Height(), 32, m_picture->GetColourOrder(), 0);
        const std::unique_ptr<CFilterParams> params = Panel().GetFilterParams();
        const std::unique_ptr<CEffectFilter> filter = params->CreateFilter();
        params->SetIntoFilter(*filter);
        FilterParamBlock block;
        block.input = m_picture.get(); // read only
        block.output = &output;
        if (filter->Apply(block) != CEffectFilter::kDone) std::printf("apply failed\n");
    }

private:
    Kernel::CPtr<LockedBitmap> m_picture;
    OndixCorvane::Corvane m_session{nullptr};
};

// Wall and CPU seconds of each run of one kind of work.
struct Times {
    std::vector<double> wall, cpu;
};

// Runs each piece of work once a pair, one after the other, `pairs` times, after one run each
// that is not counted.
inline std::vector<Times> Pairs(const std::vector<std::function<void()>>& works, int pairs)
{
    std::vector<Times> times(works.size());
    for (const auto& work : works) work();
    for (int pair = 0; pair < pairs; ++pair)
        for (size_t i = 0; i < works.size(); ++i) {
            const double cpu = BenchProcess::CpuSecondsSoFar();
            const auto start = std::chrono::steady_clock::now();
            works[i]();
            times[i].wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            times[i].cpu.push_back(BenchProcess::CpuSecondsSoFar() - cpu);
        }
    return times;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// a[i] / b[i], pair by pair.
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / std::max(b[i], 1e-9));
    return ratios;
}

// A block of two sides and their ratio, as paired_cpu.py prints it, and the wall figures.
inline void PrintPairs(const std::string& title, const std::string& nameA, const Times& a, const std::string& nameB,
                       const Times& b)
{
    const auto side = [](const std::string& name, const std::vector<double>& cpu) {
        std::printf("%-28s CPU s  median %.4f  min %.4f  max %.4f\n", name.c_str(), Median(cpu),
                    *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()));
    };
    std::printf("== %s, %zu pairs ==\n", title.c_str(), a.cpu.size());
    side(nameA, a.cpu);
    side(nameB, b.cpu);
    const std::vector<double> cpu = Ratios(a.cpu, b.cpu), wall = Ratios(a.wall, b.wall);
    std::printf("ratio A/B  median %.2f  min %.2f  max %.2f\n", Median(cpu), *std::min_element(cpu.begin(), cpu.end()),
                *std::max_element(cpu.begin(), cpu.end()));
    std::printf("wall s: %s %.4f, %s %.4f, A/B pair by pair median %.2f (%.2f-%.2f)\n", nameA.c_str(), Median(a.wall),
                nameB.c_str(), Median(b.wall), Median(wall), *std::min_element(wall.begin(), wall.end()),
                *std::max_element(wall.begin(), wall.end()));
}

// How far the samples of a picture differ from those of another of its size and layout whose
// row y starts at rowOf(y), in levels.
inline void PrintAgreement(const Kernel::CBaseBitmap& a, const std::function<const BYTE*(int y)>& rowOf)
{
    double sum = 0, largest = 0;
    size_t count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const BYTE *p = a.GetRow(y), *q = rowOf(y);
        for (int i = 0; i < a.Width() * a.GetBytesPerPixel(); ++i, ++count) {
            const double d = std::abs(double(p[i]) - double(q[i]));
            sum += d;
            largest = std::max(largest, d);
        }
    }
    std::printf("outputs: mean difference %.4f, largest difference %.0f (levels of 255)\n", sum / double(count), largest);
}

inline void PrintAgreement(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    PrintAgreement(a, [&](int y) { return b.GetRow(y); });
}

} // namespace PanelBench
