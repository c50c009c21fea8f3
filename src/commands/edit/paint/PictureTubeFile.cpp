/*
 * Reads a tube file into a temporary document and takes from it the bottom layer's bitmap, with
 * the cell counts, step and placement the filter found.
 */
#include "src/commands/edit/paint/PictureTubeFile.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/psp/PSPFilter.h"

namespace PictureTubeFile {

int MajorVersion(const std::filesystem::path& file)
{
    int major = 0;
    return CPSPFilter::IsPSPFile(file, &major) ? major : 0;
}

std::optional<PictureTube> Read(const std::filesystem::path& file)
{
    CPSPFilter filter;
    CTavrinDoc document;
    if (!filter.ReadFile(file, document)) return std::nullopt;
    const CLayer* bottom = document.GetBottomLayer();
    LockedBitmap* picture = bottom && !bottom->IsAdjustmentLayer() ? bottom->GetBitmap() : nullptr;
    if (!picture) return std::nullopt;
    const CPSPFilter::PSPTubeInfo& info = filter.GetTubeInfo();
    // The counts are compared unsigned, before any conversion, so a huge value is refused and the
    // casts to int below lose nothing.
    if (info.cellsAcross < 1 || info.cellsAcross > std::uint32_t(picture->Width()) || info.cellsDown < 1 ||
        info.cellsDown > std::uint32_t(picture->Height()))
        return std::nullopt;
    PictureTube tube;
    // The local document goes away on return; the tube's counted pointer keeps the bitmap alive.
    tube.picture = Kernel::CPtr<LockedBitmap>(picture);
    tube.columns = int(info.cellsAcross);
    tube.rows = int(info.cellsDown);
    // The cap keeps MakeTip's step * 100 within an int: 1048576 * 100 is 104857600.
    tube.step = int(std::min<std::uint32_t>(info.step, 1u << 20));
    tube.placement = int(std::min<std::uint32_t>(info.selectionMode, 255));
    return tube;
}

} // namespace PictureTubeFile
