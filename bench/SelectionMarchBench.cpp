// One step of the marching dashes in a 1600 x 1000 view of a 3000 x 2000 document whose
// selection is an ellipse over most of it: the dashes drawn again over the render cache and
// the area to show answered, at the fit zoom (50 %) and at 100 % (the top left corner shown,
// the outline across the view). Argument 0: the runs kept from the step before, as while the
// view stays unchanged; 1: the cache invalidated before each step, so that every step works
// the runs out again.
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"
#include "src/view/render/ViewOverlays.h"
#include "src/view/render/ViewRenderCache.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

CTavrinDoc& EllipseDocument()
{
    static std::unique_ptr<CTavrinDoc> document = [] {
        auto doc = std::make_unique<CTavrinDoc>();
        doc->SetSize(CSize(3000, 2000));
        O2DArrayPoint outline;
        for (int i = 0; i < 720; ++i) {
            const double angle = i * M_PI / 360;
            outline.push_back(CPoint(LONG(1500 + 1400 * std::cos(angle)), LONG(1000 + 900 * std::sin(angle))));
        }
        auto selection = std::make_unique<CRegion>();
        selection->SetFromPolygon(outline, 0, false, 1, 8);
        doc->SetSelectionRegion(std::move(selection));
        return doc;
    }();
    return *document;
}

void MarchAt(benchmark::State& run, double scale)
{
    ViewDrawState state;
    state.document = &EllipseDocument();
    state.docToView = O2DLtGeneral(scale, 0, 0, scale, 0, 0);
    auto cache = CViewRenderCache::Create(CSize(1600, 1000));
    const bool invalidated = run.range(0) != 0;
    std::vector<CRect> shown;
    for (auto _ : run) {
        if (invalidated) cache->InvalidateRect(CRect(0, 0, 1, 1));
        state.dashPhase = (state.dashPhase + 1) & 7;
        shown = MarchSelectionOutline(*cache, state);
    }
    // What the window shows again per step: rectangles and their pixels.
    double pixels = 0;
    for (const CRect& r : shown) pixels += double(r.Width()) * r.Height();
    run.counters["rectangles"] = double(shown.size());
    run.counters["pixels"] = pixels;
}

void MarchAtFit(benchmark::State& run) { MarchAt(run, 0.5); }
void MarchAt100(benchmark::State& run) { MarchAt(run, 1.0); }

} // namespace

BENCHMARK(MarchAtFit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(MarchAt100)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
