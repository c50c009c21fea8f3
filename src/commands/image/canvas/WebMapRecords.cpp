/*
 * Keeps image maps and slices in step with a canvas change. One function takes the undo records of
 * both, and the crop builds on it: it takes them first, then cuts, moves or removes each map and
 * crops the slice grid.
 */
#include "src/commands/image/canvas/WebMapRecords.h"

#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoImageMaps.h"

std::vector<Kernel::CPtr<CUndoEvent>> TakeWebMapRecords(CTavrinDoc& document)
{
    const Kernel::CPtr<CUndoEditImageMap> maps = CreateUndoRecord<CUndoEditImageMap>(&document, UndoType::EditImageMap);
    if (maps) {
        const CImageMapList& list = GetImageMaps(document);
        for (int i = 0; i < list.GetImageMapCount(); ++i) maps->AddImageMap(list.GetImageMap(i));
    }
    // Either entry may be null, so callers test each record before adding it.
    return {maps, CUndoFactory::CreateUndoEvent(&document, UndoType::ImageSlice)};
}

void CropWebMaps(CCmd& command, const CRect& rect)
{
    CTavrinDoc& document = *command.GetDocument();
    for (const Kernel::CPtr<CUndoEvent>& record : TakeWebMapRecords(document))
        if (record) command.AddUndoEvent(record.get());
    CImageMapList& maps = GetImageMaps(document);
    const auto removal = CreateUndoRecord<CUndoRemoveImageMap>(&document, UndoType::RemoveImageMap);
    // Walks from the end so that removing a map does not shift the indices still to be visited.
    for (int i = maps.GetImageMapCount() - 1; i >= 0; --i) {
        CImageMap* map = maps.GetImageMap(i);
        const CRect kept = map->GetRect() & rect;
        if (kept.IsRectEmpty()) {
            if (removal) removal->AddImageMap(map);
            else maps.RemoveImageMap(map);
            continue;
        }
        // A polygon keeps its points whole and only moves.
        if (map->GetShape() != CImageMap::Polygon) map->SetRect(kept);
        // With a crop from (100, 100) to (400, 300), a rectangle from (50, 50) to (150, 150) is
        // cut to start at (100, 100) and ends up from (0, 0) to (50, 50).
        map->Offset(-rect.left, -rect.top);
    }
    // A record that gathered no maps is not added.
    if (removal && removal->GetCount() > 0) command.AddUndoEvent(removal.get());
    GetSliceGrid(document).Crop(rect);
}
