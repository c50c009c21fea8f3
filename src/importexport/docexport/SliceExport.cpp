/*
 * Scales the document's slice lines to cut positions in the exported picture, divides the picture
 * along them and saves each cell to its own file. ScaleCuts serves both the cut lists and the cell
 * numbers, so slice i of GetExportSlices matches entry i of GetExportSliceCells as long as both
 * come from the same document and export size. A cut list holds the rising start positions of the
 * cells, and Edges adds the far end, so n cuts give n cells.
 */
#include "src/importexport/docexport/SliceExport.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/Helpers.h"

#include <cstring>
#include <string>

namespace {

// Lines that land on one pixel of a smaller export make one cut, so that no slice is empty.
// Sources, when asked for, gets the row (or column) of the document each cut starts: 0 for the
// first, the line's index + 1 for the others.
void ScaleCuts(std::vector<int>& cuts, const CSlices& lines, int exportLength, int documentLength,
               std::vector<int>* sources = nullptr)
{
    // The leading 0 starts the first cell and also gives cuts.back() something to read in the
    // loop.
    cuts.push_back(0);
    if (sources) sources->push_back(0);
    for (size_t i = 0; i < lines.Positions().size(); ++i) {
        // The product is formed in double, which avoids integer overflow and keeps the fraction
        // for rounding. Callers make sure that documentLength is above zero.
        const int scaled = RoundToInt(double(lines.Positions()[i]) * exportLength / documentLength);
        // Lines at 10, 11 and 50 of 100 pixels exported at 20 scale to 2, 2 and 10. The second is
        // dropped, giving cuts 0, 2, 10 and sources 0, 1, 3.
        if (scaled <= cuts.back() || scaled >= exportLength) continue;
        cuts.push_back(scaled);
        if (sources) sources->push_back(int(i) + 1);
    }
}

// The cut list closed by the picture's far edge.
std::vector<int> Edges(const std::vector<int>& cuts, int length)
{
    std::vector<int> edges = cuts;
    edges.push_back(length);
    return edges;
}

Kernel::CPtr<OndixGDI::CLtBitmap> CropBitmap(const OndixGDI::CLtBitmap& picture, const CRect& rect)
{
    // The rectangle must lie inside the picture, as the copy below does not check it;
    // ExportSliceFiles clips it first.
    Kernel::CPtr<OndixGDI::CLtBitmap> cell(
        new OndixGDI::CLtBitmap(rect.Width(), rect.Height(), picture.GetBitsPerPixel(), picture.GetColourOrder()));
    if (!cell->HasPixels()) return nullptr;
    const size_t rowBytes = size_t(rect.Width()) * size_t(picture.GetBytesPerPixel());
    // Copied row by row, because a row of the picture is usually longer than one of the cell.
    for (int y = 0; y < rect.Height(); ++y)
        std::memcpy(cell->GetBits(CPoint(0, y)), picture.GetBits(CPoint(rect.left, rect.top + y)), rowBytes);
    cell->SetResolution(picture.GetXResolution(), picture.GetYResolution());
    return cell;
}

} // namespace

void GetExportSliceCuts(std::vector<int>& rowCuts, std::vector<int>& columnCuts, CSize exportSize,
                        const CTavrinDoc& document)
{
    rowCuts.clear();
    columnCuts.clear();
    const CSliceGrid& grid = GetSliceGrid(document);
    const CSlices& rows = grid.GetSlices(false);
    const CSlices& columns = grid.GetSlices(true);
    const CSize size = document.GetSize();
    // Lines in one direction are enough. The other list then becomes just 0, a single row or
    // column over the full length.
    if ((rows.Positions().empty() && columns.Positions().empty()) || size.cx <= 0 || size.cy <= 0) return;
    ScaleCuts(rowCuts, rows, exportSize.cy, size.cy);
    ScaleCuts(columnCuts, columns, exportSize.cx, size.cx);
}

std::vector<int> GetExportSliceCells(CSize exportSize, const CTavrinDoc& document)
{
    const CSliceGrid& grid = GetSliceGrid(document);
    const CSlices& lines = grid.GetSlices(false);
    const CSize size = document.GetSize();
    // The same test as in GetExportSliceCuts, so that cells and cuts are empty together.
    if ((lines.Positions().empty() && grid.GetSlices(true).Positions().empty()) || size.cx <= 0 || size.cy <= 0)
        return {};
    std::vector<int> rowCuts, columnCuts, rows, columns;
    ScaleCuts(rowCuts, lines, exportSize.cy, size.cy, &rows);
    ScaleCuts(columnCuts, grid.GetSlices(true), exportSize.cx, size.cx, &columns);
    // Counts the document's rows, including those that merge in a small export, because cell
    // numbers refer to the document's grid.
    const int rowCount = int(lines.Positions().size()) + 1;
    std::vector<int> cells;
    // The order is row by row like the slices, while the numbers run down the columns: with two
    // row lines, rowCount is 3 and row 1 of column 1 is cell 4.
    for (const int row : rows)
        for (const int column : columns) cells.push_back(column * rowCount + row);
    return cells;
}

std::vector<ExportSlice> GetExportSlices(const std::vector<int>& rowCuts, const std::vector<int>& columnCuts,
                                         CSize exportSize, const std::filesystem::path& target)
{
    std::vector<ExportSlice> slices;
    if (rowCuts.empty() || columnCuts.empty()) return slices;
    const std::vector<int> rows = Edges(rowCuts, exportSize.cy), columns = Edges(columnCuts, exportSize.cx);
    // Comparing row + 1 with the size pairs each edge with the next one and leaves out the closing
    // edge as a start.
    for (size_t row = 0; row + 1 < rows.size(); ++row)
        for (size_t column = 0; column + 1 < columns.size(); ++column) {
            std::filesystem::path file = target;
            file.replace_filename(target.stem().string() + "_r" + std::to_string(row + 1) + "_c" +
                                  std::to_string(column + 1) + target.extension().string());
            slices.push_back({CRect(columns[column], rows[row], columns[column + 1], rows[row + 1]), file});
        }
    return slices;
}

bool ExportSliceFiles(CLumivexFilterManager& manager, const OndixGDI::CLtBitmap& picture,
                      const std::vector<ExportSlice>& slices, const OndixGDI::Filter::tagExportInfo& info)
{
    const CRect whole(0, 0, picture.Width(), picture.Height());
    for (const ExportSlice& slice : slices) {
        CRect rect;
        // A slice reaching past the picture is clipped to it; one wholly outside makes the export
        // fail.
        if (!rect.IntersectRect(slice.rect, whole)) return false;
        Kernel::CPtr<OndixGDI::CLtBitmap> cell = CropBitmap(picture, rect);
        // Each cell gets its own copy of the settings, since their size is that of the whole
        // picture and must become the cell's.
        OndixGDI::Filter::tagExportInfo cellInfo = info;
        cellInfo.SetSize(rect.Size());
        if (!cell || !manager.Save(*cell, slice.file, info.filterGuid, cellInfo)) return false;
    }
    return true;
}
