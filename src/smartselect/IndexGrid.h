#pragma once
// IndexGrid: a dense rectangle of int32 indices; -1 outside the rectangle and where a cell has
// no index. NumberUnknownCells gives the label-0 cells of a trimap 0, 1, 2 ... in raster order.
#include "src/smartselect/Trimap.h"

#include <cstdint>
#include <vector>

class IndexGrid {
public:
    explicit IndexGrid(const CRect& area)
        : m_area(area), m_cells(std::size_t(std::max(0, area.Width())) * std::size_t(std::max(0, area.Height())), -1)
    {
    }

    std::int32_t Get(int x, int y) const
    {
        if (!m_area.PtInRect(CPoint(x, y))) return -1;
        return m_cells[std::size_t(y - m_area.top) * std::size_t(m_area.Width()) + std::size_t(x - m_area.left)];
    }
    // Numbers the label-0 cells of the trimap inside the rectangle in raster order; answers
    // their count.
    std::int32_t NumberUnknownCells(const Trimap& t)
    {
        std::int32_t count = 0;
        for (int y = std::max(0, int(m_area.top)), x = 0, end = 0; t.NextUnknownRun(&y, &x, &end) && y < m_area.bottom; x = end)
            for (int i = std::max(x, int(m_area.left)); i < std::min(end, int(m_area.right)); ++i)
                m_cells[std::size_t(y - m_area.top) * std::size_t(m_area.Width()) + std::size_t(i - m_area.left)] = count++;
        return count;
    }

private:
    CRect m_area;
    std::vector<std::int32_t> m_cells;
};
