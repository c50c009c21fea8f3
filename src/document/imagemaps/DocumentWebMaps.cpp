#include "src/document/imagemaps/DocumentWebMaps.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"

#include <map>

namespace {

struct DocumentWebMapsEntry {
    CImageMapList maps;
    CSliceGrid grid;
};

// Keyed by document id, never by address, so that a later document at the same address
// starts empty. Documents belong to the user-interface thread, and so does this table.
std::map<GUID, DocumentWebMapsEntry>& WebMapsTable()
{
    static std::map<GUID, DocumentWebMapsEntry> table;
    return table;
}

} // namespace

CImageMapList& GetImageMaps(const CTavrinDoc& document) { return WebMapsTable()[document.GetDocumentId()].maps; }

CSliceGrid& GetSliceGrid(const CTavrinDoc& document) { return WebMapsTable()[document.GetDocumentId()].grid; }

void TransformWebMaps(const CTavrinDoc& document, const O2DLtBase& transform, double horizontalScale,
                      double verticalScale)
{
    const CImageMapList& maps = GetImageMaps(document);
    for (int i = 0; i < maps.GetImageMapCount(); ++i) maps.GetImageMap(i)->Transform(transform);
    CSliceGrid& grid = GetSliceGrid(document);
    if (!grid.Transform(transform)) grid.Scale(horizontalScale, verticalScale);
}

void OffsetWebMaps(const CTavrinDoc& document, CPoint offset)
{
    const CImageMapList& maps = GetImageMaps(document);
    for (int i = 0; i < maps.GetImageMapCount(); ++i) maps.GetImageMap(i)->Offset(offset.x, offset.y);
    GetSliceGrid(document).Offset(offset);
}

void ForgetWebMaps(const CTavrinDoc& document) { WebMapsTable().erase(document.GetDocumentId()); }
