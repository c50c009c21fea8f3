// Redrawing a whole document view (1600 x 1000 pixels) of a 4000 x 3000 document of ten
// half-transparent layers in several blend modes, at 100 % and 25 %, with the tiles drawn as
// one piece (split 1) or in blocks on TBB's threads (split 4).
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/view/render/DrawDocument.h"
#include "src/view/render/ViewRenderCache.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// Builds the document on the first call and hands the same one to later runs, so its cost is paid
// once and, since RedrawView calls this before its loop, stays out of the timings.
CTavrinDoc& TenLayerDocument()
{
    static std::unique_ptr<CTavrinDoc> document = [] {
        auto doc = std::make_unique<CTavrinDoc>();
        doc->SetSize(CSize(4000, 3000));
        std::mt19937 random(7);
        for (int i = 0; i < 10; ++i) {
            auto layer = std::make_unique<CLayer>();
            layer->CreateBitmap(CSize(4000, 3000), ColourMode::RGB, 8, true);
            LockedBitmap* bitmap = layer->GetBitmap();
            for (int y = 0; y < bitmap->Height(); ++y) {
                BYTE* row = bitmap->GetRow(y);
                // Alpha is random too, so a pixel's own transparency varies beneath the layer's
                // opacity of 60.
                for (int x = 0; x < bitmap->Width() * 4; ++x) row[x] = BYTE(random());
            }
            layer->SetOpacity(60);
            // Modes 0 to 3 in turn: layers 0, 4 and 8 share mode 0.
            layer->SetBlendMode(i % 4);
            doc->AddLayer(std::move(layer), true);
        }
        return doc;
    }();
    return *document;
}

void RedrawView(benchmark::State& run, double scale)
{
    ViewDrawState state;
    state.document = &TenLayerDocument();
    state.docToView = O2DLtGeneral(scale, 0, 0, scale, 0, 0);
    // The two transforms must stay inverses of each other, so a new scale has to go in before
    // this.
    state.docToView.GetInverse(state.viewToDoc);
    state.zoomPercent = int(scale * 100);
    auto cache = CViewRenderCache::Create(CSize(1600, 1000));
    const int split = int(run.range(0));
    for (auto _ : run) {
        // Without this a later pass could reuse what the pass before had drawn.
        cache->InvalidateAll();
        RedrawRenderCache(state, *cache, split);
    }
}

void RedrawAt100(benchmark::State& run) { RedrawView(run, 1.0); }
void RedrawAt25(benchmark::State& run) { RedrawView(run, 0.25); }

} // namespace

// The argument is the split. Real time is used because the main thread's CPU time would miss work
// done on TBB's threads.
BENCHMARK(RedrawAt100)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RedrawAt25)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
