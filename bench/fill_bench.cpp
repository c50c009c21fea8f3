// Gradient fills of a 4000 x 3000 8-bit RGBA bitmap, linear along a slanted axis and radial
// (compare_pixman_gradients.sh draws the same gradients with pixman), and the background
// eraser's contiguous search over one 4000 x 3000 region (compare_fills.sh runs OpenCV's
// floodFill on the same picture). With --dump PATH the work the filter names is done once and
// written (BenchDumpMain.h): the gradient (Linear or Radial), or for BgEraseSearch the region
// the search found as a mask (255 where the erase lowered alpha).
#include "BenchDumpMain.h"
#include "src/drawingengine/viruv/BgEraserFiller.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/drawingengine/viruv/FillRasterisers.h"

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

void BgEraseSearch(benchmark::State& state)
{
    const auto test = NewSearchPicture();
    const auto target = NewPicture();
    for (auto _ : state) EraseFromCentre(*target, *test);
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

// Erases an opaque copy of the search picture once and writes where alpha went down: every
// pixel the search reaches loses some (the farthest colour still keeps 40 % of the weight).
bool DumpSearchRegion(const std::string& path)
{
    const auto test = NewSearchPicture();
    const auto target = NewSearchPicture();
    EraseFromCentre(*target, *test);
    std::vector<BYTE> row(kWidth);
    BenchDump::Picture mask(kWidth, kHeight, 1);
    mask.row = [&](int y) -> const void* {
        for (int x = 0; x < kWidth; ++x) row[size_t(x)] = target->GetBits(CPoint(x, y))[3] < 255 ? 255 : 0;
        return row.data();
    };
    return BenchDump::Write(path, mask);
}

bool Dump(const std::string& path, std::string_view filter)
{
    if (filter.find("BgErase") != std::string_view::npos) return DumpSearchRegion(path);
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

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, Dump); }
