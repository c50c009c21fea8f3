#pragma once
// The document's slice grid for web export: horizontal and vertical slice lines (CSlices) and
// the matrix of cells between them (CImageSliceMatrix), each cell with a link URL and an
// alternative text. With h horizontal and v vertical lines the matrix has h + 1 rows of v + 1
// cells; a new grid has no lines and one cell.
#include "platform/common/OCObject.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CSlices : public OCObject {
    DECLARE_SERIAL(CSlices)
public:
    static constexpr int kSchema = 11;

    CSlices() = default;
    explicit CSlices(bool vertical) : m_vertical(vertical) {}

    // Schema 11, the count and positions, vertical (int32) and the hit-test rectangle.
    void Serialize(CArchive& ar) override;
    std::int64_t GetMemorySize() const { return 80 + 4 * std::int64_t(m_positions.size()); }
    // The child list "Slices" (one integer item per position; left out when empty unless
    // defaults are written), "IsVert" and "Rect". Reading sorts the positions.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    std::vector<std::int32_t>& Positions() { return m_positions; }
    const std::vector<std::int32_t>& Positions() const { return m_positions; }
    bool IsVertical() const { return m_vertical; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    bool operator==(const CSlices& other) const;
    // The index of the first line whose place in the view lies from the tolerance before the
    // point (view pixels) to less than it after; -1 when none does or the point is outside
    // the hit-test rectangle.
    int HitTest(CPoint point, int tolerance, const O2DLtBase& docToView) const;

private:
    std::vector<std::int32_t> m_positions;
    bool m_vertical = false;
    CRect m_rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
};

// One cell: schema 11, the URL and the alternative text; as properties "Url" and "AltText",
// each left out when empty unless defaults are written.
class CImageSlice : public OCObject {
    DECLARE_SERIAL(CImageSlice)
public:
    CImageSlice() = default;
    CImageSlice(const CImageSlice&) = default;
    CImageSlice& operator=(const CImageSlice&) = default;
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    bool operator==(const CImageSlice& other) const { return url == other.url && altText == other.altText; }

    std::string url;
    std::string altText;
};

// One row of cells, left to right; as properties the child list "Slices", one item per cell.
// Reading takes the items that hold a cell and fails when one does not.
class CImageSliceArray : public OCObject, public std::vector<CImageSlice> {
    DECLARE_DYNCREATE(CImageSliceArray)
public:
    CImageSliceArray() = default;
    explicit CImageSliceArray(int cells) : std::vector<CImageSlice>(size_t(std::max(cells, 0))) {}
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    bool operator==(const CImageSliceArray& other) const
    {
        return static_cast<const std::vector<CImageSlice>&>(*this) == other;
    }
};

class CImageSliceMatrix : public IPropHandler {
public:
    CImageSliceMatrix() = default;
    CImageSliceMatrix(int rows, int columns) : m_rows(size_t(std::max(rows, 0)), CImageSliceArray(columns)) {}

    // Schema 11, the row count, then each row in place: schema 11, its cell count and each
    // cell as an object.
    void Serialize(CArchive& ar);
    std::int64_t GetMemorySize() const;
    // The child list "SliceArray", one item per row (left out without rows unless defaults
    // are written). Reading takes the items that hold a row and fails when one does not.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    std::string GetRuntimeClassName() const override { return "CImageSliceMatrix"; }

    int GetRowCount() const { return int(m_rows.size()); }
    int GetColumnCount(int row) const { return row >= 0 && row < GetRowCount() ? int(m_rows[size_t(row)].size()) : 0; }
    // The cell at row and column, null outside the matrix.
    CImageSlice* GetSlice(int row, int column);
    const CImageSlice* GetSlice(int row, int column) const;
    // The cells of a line at an index of its sorted list: the row below a horizontal line, the
    // column right of a vertical one. Inserting makes them empty (a row of as many cells as the
    // first row has, at least one); removing merges them into the cells before the line; moving
    // takes them along to the line's new index.
    void InsertLine(bool vertical, int line);
    void RemoveLine(bool vertical, int line);
    void MoveLine(bool vertical, int from, int to);
    bool operator==(const CImageSliceMatrix& other) const { return m_rows == other.m_rows; }

private:
    std::vector<CImageSliceArray> m_rows{CImageSliceArray(1)};
};

// The two line sets and the matrix, as the document keeps them.
class CSliceGrid {
public:
    CSlices& GetSlices(bool vertical) { return vertical ? m_vertical : m_horizontal; }
    const CSlices& GetSlices(bool vertical) const { return vertical ? m_vertical : m_horizontal; }
    CImageSliceMatrix& GetMatrix() { return m_matrix; }
    const CImageSliceMatrix& GetMatrix() const { return m_matrix; }
    CImageSlice* GetImageSlice(int row, int column) { return m_matrix.GetSlice(row, column); }
    // Whether the matrix has h + 1 rows of v + 1 cells for h horizontal and v vertical lines.
    bool CellsFitLines() const;
    // The line lists stay sorted, and each line keeps its cells when lines are added, removed
    // or moved. Adding answers the new line's index.
    int AddImageSliceLine(bool vertical, std::int32_t position);
    // False for an index outside the list.
    bool RemoveImageSliceLine(bool vertical, int line);
    // The line's new index; -1 for an index outside the list.
    int MoveImageSliceLine(bool vertical, int line, std::int32_t position);
    // Horizontal lines take the vertical factor, vertical lines the horizontal one, rounded.
    void Scale(double horizontal, double vertical);
    // Maps the lines through a transform that keeps or swaps the axes (a quarter turn makes
    // horizontal lines vertical), rounded; each cell goes with the area it covers. False, with
    // nothing changed, for any other transform.
    bool Transform(const O2DLtBase& transform);
    // Horizontal lines move by the offset's y, vertical lines by its x.
    void Offset(CPoint offset);
    // Removes the lines outside the rectangle (bounds kept) with their cells and moves the
    // others by minus its top-left.
    void Crop(const CRect& rect);

private:
    CSlices m_horizontal{false};
    CSlices m_vertical{true};
    CImageSliceMatrix m_matrix;
};
