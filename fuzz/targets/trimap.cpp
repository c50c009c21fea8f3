// Trimaps as undo records keep them (stroke lists of the smart selection brush). A trimap that
// reads stores stably, and bears the run walks and derived trimaps a segmentation makes of it.
#include "fuzz/FuzzRecords.h"
#include "src/smartselect/Trimap.h"
#include "src/smartselect/TrimapAllocator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::unique_ptr<Trimap> trimap = Fuzz::ReadRecordStoringStably<Trimap>({data, size});
    if (!trimap) return 0;
    int y = 0, x = 0, end = 0, label = 0;
    while (trimap->NextRun(&y, &x, &end, &label)) {
        Fuzz::Check(x < end && trimap->GetLabel(x, y) == label, "a run walk answers runs of the trimap");
        x = end;
    }
    TrimapAllocator allocator;
    allocator.Release(trimap->MakeUnknownBand(1, &allocator));
    Trimap coarser;
    trimap->Downscale(2, &coarser);
    int fx = 0, fy = 0;
    if (trimap->FindFirst(TrimapForeground, &fx, &fy)) trimap->FillAndAbsorb(fx, fy, TrimapVisited, 16, nullptr);
    return 0;
}
