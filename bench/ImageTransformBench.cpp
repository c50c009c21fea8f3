// Image Size of a 4000 x 3000 RGBA layer to 2000 x 1500 and a quarter turn of it, each through
// its command on a document with undo, as the Image menu runs them
// (compare_vips_transform.sh times `vips resize 0.5` and `vips rot d90` on the same size).
// With --dump PATH it runs the command the filter names once and writes the layer
// (--benchmark_filter=source: the noise it starts from).
#include "BenchDumpMain.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// A fresh document holding one noisy transparent layer of the full size.
std::unique_ptr<CTavrinDoc> NoisyDocument()
{
    auto document = std::make_unique<CTavrinDoc>();
    InstallCommandStack(*document, kUndoSteps.defaultValue);
    document->SetSize(CSize(kWidth, kHeight));
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(kWidth, kHeight), ColourMode::RGB, 8, true);
    std::mt19937 random(11);
    LockedBitmap& bitmap = *layer->GetBitmap();
    for (int y = 0; y < kHeight; ++y)
        for (int i = 0; i < kWidth * 4; ++i) bitmap.GetRow(y)[i] = BYTE(random());
    document->AddLayer(std::move(layer), true);
    return document;
}

void RunOn(CTavrinDoc& document, CCmd* command)
{
    Kernel::CPtr<CCmd> held(command);
    held->SetInteractive(false);
    held->SetDocument(&document);
    CmdSession session(&document);
    session.Execute(held);
}

void ImageSizeToHalf(benchmark::State& state)
{
    RegisterUndoRecords(ProgramUndoRecords());
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CTavrinDoc> document = NoisyDocument();
        state.ResumeTiming();
        RunOn(*document, new CImageSizeCmd(CSize(kWidth / 2, kHeight / 2), 72.0, 7));
        benchmark::DoNotOptimize(document->GetSize());
    }
}
BENCHMARK(ImageSizeToHalf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void QuarterTurn(benchmark::State& state)
{
    RegisterUndoRecords(ProgramUndoRecords());
    std::unique_ptr<CTavrinDoc> document = NoisyDocument();
    for (auto _ : state) RunOn(*document, new CRotateCmd(27000, 0));
}
BENCHMARK(QuarterTurn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The layer after the command the filter names (the quarter turn, else Image Size), or the
// untouched layer for "source".
bool DumpLayer(const std::string& path, std::string_view filter)
{
    RegisterUndoRecords(ProgramUndoRecords());
    std::unique_ptr<CTavrinDoc> document = NoisyDocument();
    if (filter.find("QuarterTurn") != std::string_view::npos) RunOn(*document, new CRotateCmd(27000, 0));
    else if (filter != "source") RunOn(*document, new CImageSizeCmd(CSize(kWidth / 2, kHeight / 2), 72.0, 7));
    const CLayer* layer = document->GetBottomLayer();
    return layer && layer->GetBitmap() && BenchDump::WriteBitmap(path, *layer->GetBitmap());
}

} // namespace

int main(int argc, char** argv) { return BenchDump::Main(argc, argv, DumpLayer); }
