/*
 * Stores or loads the web part of a document body, the archive's direction choosing the path. The
 * order is fixed: horizontal lines, vertical lines, cells, hotspots. Loading fills local objects
 * first, and the document's grid is replaced as the last step.
 */
#include "src/document/imagemaps/DocumentWebRecords.h"

#include "platform/afx/Archive.h"
#include "src/document/doc/DocumentWebRecordsHook.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"

#include <memory>

namespace {
constexpr int kWebSliceMatrixSince = 12;
constexpr int kWebImageMapsSince = 13;

// One line set as an object; a stored null is a set without lines.
void WebSerializeLines(CArchive& ar, CSlices& lines)
{
    if (ar.IsStoring()) {
        ar.WriteObject(&lines);
        return;
    }
    const std::unique_ptr<CSlices> read(static_cast<CSlices*>(ar.ReadOwnedObject(RUNTIME_CLASS(CSlices))));
    // A null record gives an empty set that keeps the slot's own orientation.
    lines = read ? *read : CSlices(lines.IsVertical());
}
} // namespace

void SerializeDocumentWebRecords(CArchive& ar, const CTavrinDoc& document, int schema)
{
    CSliceGrid& grid = GetSliceGrid(document);
    CSliceGrid read;
    CSliceGrid& target = ar.IsStoring() ? grid : read;
    WebSerializeLines(ar, target.GetSlices(false));
    WebSerializeLines(ar, target.GetSlices(true));
    // Each line adds one band: 2 horizontal and 3 vertical lines make 3 rows of 4 columns. When
    // loading a body older than the cells, a matrix of this size is made up for it.
    const int rows = int(target.GetSlices(false).Positions().size()) + 1;
    const int columns = int(target.GetSlices(true).Positions().size()) + 1;
    if (schema >= kWebSliceMatrixSince) {
        target.GetMatrix().Serialize(ar);
        // When loading, this throws before the document's grid or hotspots have been touched.
        if (!target.CellsFitLines()) throw CArchiveException(CArchiveException::genericException);
    } else {
        target.GetMatrix() = CImageSliceMatrix(rows, columns);
    }
    CImageMapList& maps = GetImageMaps(document);
    if (schema >= kWebImageMapsSince) {
        if (ar.IsStoring()) {
            maps.Serialize(ar);
        } else {
            // An exception during this read leaves the document's hotspots as they were.
            CImageMapList readMaps;
            readMaps.Serialize(ar);
            maps = std::move(readMaps);
        }
    }
    if (ar.IsLoading()) grid = std::move(read);
}

void RegisterDocumentWebRecords()
{
    SetDocumentWebRecordsHook(SerializeDocumentWebRecords);
}
