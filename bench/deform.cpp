// A 4000 x 3000 RGBA layer turned by 7 degrees and scaled by 1.1 about its centre through
// CUndoTransform::Apply with bilinear resampling, as the deform tool applies a drag
// (compare_deform.sh runs OpenCV's warpAffine on the same picture and transform). The layer
// is put back between runs outside the timing. With --dump PATH it transforms once and writes
// the layer, printing where its top left corner lies as "left top" (--benchmark_filter=source:
// the noise before the transform).
#include "BenchDumpMain.h"
#include "platform/raster/filters/Deformer.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/records/UndoTransform.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int kDeformWidth = 4000, kDeformHeight = 3000;

// The transform of the comparison: about the centre, turn by 7 degrees, then scale by 1.1.
O2DLtGeneral DeformTransform()
{
    O2DLtGeneral t = O2DLtTranslate(-kDeformWidth / 2.0, -kDeformHeight / 2.0);
    t += O2DLtRotate(7 * std::numbers::pi / 180);
    t += O2DLtScale(1.1);
    t += O2DLtTranslate(kDeformWidth / 2.0, kDeformHeight / 2.0);
    return t;
}

// The document's one noise layer, selected.
CLayer* AddNoiseLayer(CTavrinDoc& document)
{
    document.SetSize(CSize(kDeformWidth, kDeformHeight));
    auto created = std::make_unique<CLayer>();
    created->CreateBitmap(CSize(kDeformWidth, kDeformHeight), ColourMode::RGB, 8, true);
    std::mt19937 random(7);
    LockedBitmap& bitmap = *created->GetBitmap();
    for (int y = 0; y < kDeformHeight; ++y)
        for (int i = 0; i < kDeformWidth * 4; ++i) bitmap.GetRow(y)[i] = BYTE(random());
    CLayer* layer = created.get();
    document.AddLayer(std::move(created), true);
    document.GetSelectedLayers().AddLayer(layer, true);
    return layer;
}

void DeformLayer(benchmark::State& state)
{
    CTavrinDoc document;
    CLayer* layer = AddNoiseLayer(document);
    const std::unique_ptr<CLayer> original(layer->Duplicate());
    const O2DLtGeneral transform = DeformTransform();
    CDeformer::Instance().PushResampleOption(CDeformer::kBilinear);
    for (auto _ : state) {
        state.PauseTiming();
        layer->CopyFrom(*original);
        const Kernel::CPtr<CUndoTransform> record(new CUndoTransform(&document));
        record->Begin(TransformKind::SelectedLayers, &transform);
        state.ResumeTiming();
        if (!record->Apply()) state.SkipWithError("apply failed");
    }
    CDeformer::Instance().PopResampleOption();
    state.SetItemsProcessed(state.iterations() * std::int64_t(kDeformWidth) * kDeformHeight);
}
BENCHMARK(DeformLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

bool DumpDeformed(const std::string& path, std::string_view filter)
{
    CTavrinDoc document;
    CLayer* layer = AddNoiseLayer(document);
    if (filter != "source") {
        const O2DLtGeneral transform = DeformTransform();
        CDeformer::Instance().PushResampleOption(CDeformer::kBilinear);
        const Kernel::CPtr<CUndoTransform> record(new CUndoTransform(&document));
        record->Begin(TransformKind::SelectedLayers, &transform);
        const bool applied = record->Apply();
        CDeformer::Instance().PopResampleOption();
        if (!applied) return false;
    }
    const CRect rect = layer->GetLocalRect();
    std::printf("%d %d\n", int(rect.left), int(rect.top));
    return layer->GetBitmap() && BenchDump::WriteBitmap(path, *layer->GetBitmap());
}

} // namespace

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpDeformed); }
