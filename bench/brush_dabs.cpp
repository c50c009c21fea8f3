// Round dabs of hardness 50 on a 4000 x 3000 8-bit RGBA layer, 20 and 200 pixels across:
// scattered dabs, and a 10 000-pixel stroke at 25 % spacing (compare_mypaint.sh runs the same
// dabs through libmypaint). With --dump PATH the dabs the filter names (ScatteredDabs/20/,
// Stroke/200/...) are laid once and the layer written (BenchDumpMain.h).
#include "BenchDumpMain.h"
#include "BrushDabPath.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include <benchmark/benchmark.h>

namespace {

// What one benchmark paints with: a tip of hardness 50 and spacing 25, its brush, and the layer it
// paints on. The tip must stay declared before the brush, because members are initialised in that
// order and the brush is built from the tip.
struct DabBench {
    explicit DabBench(int diameter) : tip(new VirUVRoundBrushTip(diameter, 50, 25)), brush(tip.get())
    {
        layer = new CMemoryBitmap;
        layer->CreateBitmap(kDabLayerWidth, kDabLayerHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0);
        context.SetTarget(layer.get());
        brush.SetColour(0x2060C0);
    }
    Kernel::CPtr<CMemoryBitmap> layer;
    Kernel::CPtr<VirUVRoundBrushTip> tip;
    VirUVBrush brush;
    WinPaintContext context;
};

void LayScattered(DabBench& bench, int count)
{
    for (int i = 0; i < count; ++i) {
        double x, y;
        ScatteredDab(i, &x, &y);
        bench.brush.Dab(&bench.context, CPoint(LONG(x), LONG(y)));
    }
}

// Items are dabs, so the reported rate is dabs per second. The layer is not cleared between
// iterations; later passes paint over earlier ones.
void ScatteredDabs(benchmark::State& state)
{
    const int diameter = int(state.range(0));
    DabBench bench(diameter);
    const int count = ScatteredDabCount(diameter);
    for (auto _ : state) LayScattered(bench, count);
    state.SetItemsProcessed(state.iterations() * count);
}

// One continuous stroke of four segments, from corner 0 through corners 1 to 4, with the
// coordinates cut to whole pixels.
void LayStroke(DabBench& bench)
{
    double x, y;
    StrokeCorner(0, &x, &y);
    bench.brush.BeginStroke(&bench.context, CPoint(LONG(x), LONG(y)));
    for (int j = 1; j < 5; ++j) {
        StrokeCorner(j, &x, &y);
        bench.brush.StrokeTo(&bench.context, CPoint(LONG(x), LONG(y)));
    }
}

// Items here are pixels of stroke length, 10000 a pass, not dabs: at 25 % spacing the 20-pixel tip
// steps 5 pixels and the 200-pixel tip 50.
void Stroke(benchmark::State& state)
{
    DabBench bench(int(state.range(0)));
    for (auto _ : state) LayStroke(bench);
    state.SetItemsProcessed(state.iterations() * 10000);
}

// The diameter is 200 only if the filter contains "/200"; "ScatteredDabs/20/" does not, so it
// gives 20. A filter without "Stroke", even an empty one, lays the scattered dabs.
bool DumpDabs(const std::string& path, std::string_view filter)
{
    const int diameter = filter.find("/200") != std::string_view::npos ? 200 : 20;
    DabBench bench(diameter);
    if (filter.find("Stroke") != std::string_view::npos)
        LayStroke(bench);
    else
        LayScattered(bench, ScatteredDabCount(diameter));
    return BenchDump::WriteBitmap(path, *bench.layer);
}

} // namespace

// CPU time is taken for the whole process, so work done on other threads counts too.
BENCHMARK(ScatteredDabs)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Stroke)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpDabs); }
