// Gradient fills of a 4000 x 3000 8-bit RGBA bitmap, linear along a slanted axis and radial
// (compare_pixman_gradients.sh draws the same gradients with pixman), and the background
// eraser's contiguous search over one 4000 x 3000 region and over one brush's area of it, a
// 200 x 200 square about its centre, as a dab searches, its erase weighed wholly (dab:0) or by
// a hard round tip's dab mask as a stroke's dab is (dab:1) (compare_fills.sh runs OpenCV's
// floodFill on the same picture and patch). With --dump PATH the work the filter names is done once and
// written (BenchDumpMain.h): the gradient (Linear or Radial), or for BgEraseSearch and BgEraseDab
// the region the search found, weighed wholly, as a mask (255 where the erase lowered alpha).
#include "BenchDumpMain.h"
#include "src/drawingengine/viruv/BgEraserFiller.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/drawingengine/viruv/FillRasterisers.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr int kWidth = 4000, kHeight = 3000;

Kernel::CPtr<CMemoryBitmap> NewPicture()
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    bitmap->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0);
    return bitmap;
}

template <class Fill>
void SetUp(Fill& fill, const Kernel::CGradientSolid& gradient, CPoint start, CPoint end)
{
    fill.SetGradient(&gradient);
    fill.SetStart(start);
    fill.SetEnd(end);
}

const Kernel::CGradientSolid kGradient(0xFF2080F0, 0xFFF08020);

template <class Fill>
void GradientFill(benchmark::State& state, CPoint start, CPoint end)
{
    const auto bitmap = NewPicture();
    Fill fill;
    SetUp(fill, kGradient, start, end);
    for (auto _ : state) RenderFill(*bitmap, fill, bitmap->GetBounds(), O2DLtGeneral());
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

void LinearFill(benchmark::State& state)
{
    GradientFill<CLinearFill>(state, CPoint(0, 0), CPoint(4000, 1000));
}

void RadialFill(benchmark::State& state)
{
    GradientFill<CRadialFill>(state, CPoint(2000, 1500), CPoint(3500, 1500));
}

// Grey noise within the tolerance everywhere: the search covers the whole region.
Kernel::CPtr<CMemoryBitmap> NewSearchPicture()
{
    const auto test = NewPicture();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            BYTE* p = test->GetBits(CPoint(x, y));
            p[0] = p[1] = p[2] = BYTE(120 + (x * 7 + y * 13) % 16);
            p[3] = 255;
        }
    return test;
}

const BgEraseParams kSearchParams = [] {
    BgEraseParams params;
    params.UseDabMask = false;
    return params;
}();

void EraseFromCentre(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& test)
{
    CBgEraserFiller filler;
    BgErase(filler, target, test, CPoint(kWidth / 2, kHeight / 2), 20, 100, DabSelection{}, kSearchParams);
}

// A brush's area about the centre: the dab clips both bitmaps to it while it searches.
constexpr int kDabSide = 200;
const CRect kDabArea(CPoint((kWidth - kDabSide) / 2, (kHeight - kDabSide) / 2), CSize(kDabSide, kDabSide));

void BgEraseSearch(benchmark::State& state)
{
    const auto test = NewSearchPicture();
    const auto target = NewPicture();
    for (auto _ : state) EraseFromCentre(*target, *test);
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

void BgEraseDab(benchmark::State& state)
{
    const auto test = NewSearchPicture();
    const auto target = NewPicture();
    test->SetClipRect(kDabArea);
    target->SetClipRect(kDabArea);
    const Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(kDabSide, 100, 1000));
    BgEraseParams params = kSearchParams;
    params.Tip = tip.get();
    params.UseDabMask = state.range(0) != 0;
    for (auto _ : state) {
        CBgEraserFiller filler;
        BgErase(filler, *target, *test, CPoint(kWidth / 2, kHeight / 2), 20, 100, DabSelection{}, params);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kDabSide) * kDabSide);
}

// Erases an opaque copy of the search picture once within area and writes where alpha went down
// there: every pixel the search reaches loses some (the farthest colour still keeps 40 % of
// the weight).
bool DumpSearchRegion(const std::string& path, const CRect& area)
{
    const auto test = NewSearchPicture();
    const auto target = NewSearchPicture();
    test->SetClipRect(area);
    target->SetClipRect(area);
    EraseFromCentre(*target, *test);
    std::vector<BYTE> row(size_t(area.Width()));
    BenchDump::Picture mask(area.Width(), area.Height(), 1);
    mask.row = [&](int y) -> const void* {
        for (int x = 0; x < area.Width(); ++x)
            row[size_t(x)] = target->GetBits(area.TopLeft() + CSize(x, y))[3] < 255 ? 255 : 0;
        return row.data();
    };
    return BenchDump::Write(path, mask);
}

bool Dump(const std::string& path, std::string_view filter)
{
    if (filter.find("BgEraseDab") != std::string_view::npos) return DumpSearchRegion(path, kDabArea);
    if (filter.find("BgErase") != std::string_view::npos) return DumpSearchRegion(path, CRect(0, 0, kWidth, kHeight));
    const auto bitmap = NewPicture();
    if (filter.find("Radial") != std::string_view::npos) {
        CRadialFill fill;
        SetUp(fill, kGradient, CPoint(2000, 1500), CPoint(3500, 1500));
        RenderFill(*bitmap, fill, bitmap->GetBounds(), O2DLtGeneral());
    } else {
        CLinearFill fill;
        SetUp(fill, kGradient, CPoint(0, 0), CPoint(4000, 1000));
        RenderFill(*bitmap, fill, bitmap->GetBounds(), O2DLtGeneral());
    }
    return BenchDump::WriteBitmap(path, *bitmap);
}
} // namespace

BENCHMARK(LinearFill)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(RadialFill)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BgEraseSearch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BgEraseDab)->ArgName("dab")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, Dump); }
