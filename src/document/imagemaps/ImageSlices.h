#pragma once
// The document's slice grid for web export: horizontal and vertical slice lines (CSlices) and
// the matrix of cells between them (CImageSliceMatrix), each cell with a link URL and an
// alternative text. With h horizontal and v vertical lines the matrix has h + 1 rows of v + 1
// cells; a new grid has no lines and one cell.
#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CSlices : public CObject {
    DECLARE_SERIAL(CSlices)
public:
    static constexpr int kSchema = 11;

    CSlices() = default;
    explicit CSlices(bool vertical) : m_vertical(vertical) {}

    // Schema 11, the count and positions, vertical (int32) and the hit-test rectangle.
    void Serialize(CArchive& ar) override;
    std::int64_t GetMemorySize() const { return 80 + 4 * std::int64_t(m_positions.size()); }

    std::vector<std::int32_t>& Positions() { return m_positions; }
    const std::vector<std::int32_t>& Positions() const { return m_positions; }
    bool IsVertical() const { return m_vertical; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    bool operator==(const CSlices& other) const;

private:
    std::vector<std::int32_t> m_positions;
    bool m_vertical = false;
    CRect m_rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
};

struct CImageSlice {
    std::string url;
    std::string altText;
    bool operator==(const CImageSlice&) const = default;
};

class CImageSliceMatrix {
public:
    CImageSliceMatrix() = default;
    CImageSliceMatrix(int rows, int columns) : m_rows(size_t(std::max(rows, 0)), std::vector<CImageSlice>(size_t(std::max(columns, 0)))) {}

    // Schema 11, the row count, then each row: its cell count and each cell's URL and text.
    void Serialize(CArchive& ar);
    std::int64_t GetMemorySize() const;

    int GetRowCount() const { return int(m_rows.size()); }
    int GetColumnCount(int row) const { return row >= 0 && row < GetRowCount() ? int(m_rows[size_t(row)].size()) : 0; }
    // The cell at row and column, null outside the matrix.
    CImageSlice* GetSlice(int row, int column);
    const CImageSlice* GetSlice(int row, int column) const;
    // A horizontal line adds a row of as many cells as the first row has (at least one); a
    // vertical line a cell to every row. Removing takes the last row or every row's last cell.
    void AddLine(bool vertical);
    void RemoveLine(bool vertical);
    bool operator==(const CImageSliceMatrix&) const = default;

private:
    std::vector<std::vector<CImageSlice>> m_rows{std::vector<CImageSlice>(1)};
};

// The two line sets and the matrix, as the document keeps them.
class CSliceGrid {
public:
    CSlices& GetSlices(bool vertical) { return vertical ? m_vertical : m_horizontal; }
    const CSlices& GetSlices(bool vertical) const { return vertical ? m_vertical : m_horizontal; }
    CImageSliceMatrix& GetMatrix() { return m_matrix; }
    const CImageSliceMatrix& GetMatrix() const { return m_matrix; }
    CImageSlice* GetImageSlice(int row, int column) { return m_matrix.GetSlice(row, column); }
    // Appends a line at the position and the cells it makes.
    void AddImageSliceLine(bool vertical, std::int32_t position);
    // Takes one line's worth of cells out of the matrix (the positions are the caller's).
    void RemoveImageSliceLine(bool vertical) { m_matrix.RemoveLine(vertical); }

private:
    CSlices m_horizontal{false};
    CSlices m_vertical{true};
    CImageSliceMatrix m_matrix;
};
