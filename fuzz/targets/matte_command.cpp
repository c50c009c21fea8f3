// The Smart Selection Brush's matte command as undo data keeps it: its trimap, then one alpha
// and foreground colour for each matted cell. A command that reads stores stably, and writes
// its matte into a bitmap of its trimap's size without reading past its entries.
#include "fuzz/FuzzRecords.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/commands/selection/commands/MatteCmd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::unique_ptr<CMatteCmd> command = Fuzz::ReadRecordStoringStably<CMatteCmd>({data, size});
    if (!command) return 0;
    const Trimap& trimap = command->GetTrimap();
    Fuzz::Check(command->GetAlpha().size() == command->GetForeground().size(), "one colour for each alpha");
    // Small trimaps only: the bitmap is as large as the trimap.
    if (trimap.IsEmpty() || std::int64_t(trimap.GetWidth()) * trimap.GetHeight() > 1 << 20) return 0;
    Kernel::CMemoryBaseBitmap bitmap;
    if (bitmap.Create(trimap.GetWidth(), trimap.GetHeight(), 32, Kernel::ColourOrder::BGR, 0))
        command->ApplyMatte(bitmap, CPoint(0, 0));
    return 0;
}
