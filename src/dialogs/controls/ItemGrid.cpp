/*
 * Computes cell positions, scroll limits and key targets for a grid of equal cells, without
 * touching a window. A line is a row in row-major layouts and a column otherwise, and
 * GetItemsPerLine is the base for converting between indexes and cells. Scrolling changes
 * m_firstRow and m_firstColumn and returns old minus new, so the caller knows whether to repaint.
 * KeyTarget just answers an index, which the caller stores. The layout must be current before a
 * call, and both cell sides must be non-zero because they are divisors.
 */
#include "src/dialogs/controls/ItemGrid.h"

#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/dialog/ScrollCodes.h"

#include <algorithm>

int CItemGrid::GetItemsPerLine() const
{
    // Counts whole cells: a client 250 wide with cells of 60 holds 4. The minimum of 1 keeps later
    // divisions by this value valid in a very small window.
    const int perLine = m_layout.rowMajor ? m_layout.client.cx / m_layout.cell.cx : m_layout.client.cy / m_layout.cell.cy;
    return std::max(1, perLine);
}

void CItemGrid::IndexToCell(int index, int& row, int& column) const
{
    // With 4 per line, index 9 is row 2, column 1 in row-major order, and column 2, row 1
    // otherwise.
    const int perLine = GetItemsPerLine();
    if (m_layout.rowMajor) {
        row = index / perLine;
        column = index % perLine;
    } else {
        column = index / perLine;
        row = index % perLine;
    }
}

int CItemGrid::CellToIndex(int row, int column) const
{
    const int perLine = GetItemsPerLine();
    int index;
    if (m_layout.rowMajor) {
        // Without this test a cell past the end of a line would wrap: with 4 per line, row 0,
        // column 4 would give index 4, which belongs to row 1.
        if (column >= perLine) return -1;
        index = row * perLine + column;
    } else {
        if (row >= perLine) return -1;
        index = column * perLine + row;
    }
    return index < m_layout.count ? index : -1;
}

int CItemGrid::GetRowCount() const
{
    // Rounds up so that a part-filled last line counts: 10 items at 4 per line give 13 / 4 = 3
    // rows.
    const int perLine = GetItemsPerLine();
    return m_layout.rowMajor ? (m_layout.count + perLine - 1) / perLine : perLine;
}

int CItemGrid::GetColumnCount() const
{
    const int perLine = GetItemsPerLine();
    return m_layout.rowMajor ? perLine : (m_layout.count + perLine - 1) / perLine;
}

int CItemGrid::GetVisibleRows(bool countPartial) const
{
    // Adding one pixel less than a cell rounds up: height 250 with cells of 60 gives 4 whole rows,
    // or 5 with the partial one.
    return std::max(1, int((m_layout.client.cy + (countPartial ? m_layout.cell.cy - 1 : 0)) / m_layout.cell.cy));
}

int CItemGrid::GetVisibleColumns(bool countPartial) const
{
    return std::max(1, int((m_layout.client.cx + (countPartial ? m_layout.cell.cx - 1 : 0)) / m_layout.cell.cx));
}

CRect CItemGrid::GetItemRect(int index) const
{
    int row = 0, column = 0;
    IndexToCell(index, row, column);
    const CPoint topLeft(m_layout.cell.cx * (column - m_firstColumn), m_layout.cell.cy * (row - m_firstRow));
    return CRect(topLeft, m_layout.cell);
}

int CItemGrid::HitTest(CPoint point) const
{
    // Division truncates towards zero, so without this test a point at -5 would hit the first cell
    // shown.
    if (point.x < 0 || point.y < 0) return -1;
    return CellToIndex(point.y / m_layout.cell.cy + m_firstRow, point.x / m_layout.cell.cx + m_firstColumn);
}

CSize CItemGrid::ScrollToCell(int column, int row, bool allowPartialPage)
{
    const CSize old(m_firstColumn, m_firstRow);
    // With 10 rows and 4 visible the first row stops at 6, or at 9 when a partial page is allowed.
    // The outer max gives 0 when the rows don't fill the window.
    if (row >= 0) m_firstRow = std::max(0, std::min(row, GetRowCount() - (allowPartialPage ? 1 : GetVisibleRows(false))));
    if (column >= 0)
        m_firstColumn = std::max(0, std::min(column, GetColumnCount() - (allowPartialPage ? 1 : GetVisibleColumns(false))));
    return CSize(old.cx - m_firstColumn, old.cy - m_firstRow);
}

CSize CItemGrid::EnsureVisible(int index)
{
    int row = 0, column = 0;
    IndexToCell(index, row, column);
    // A cell before the view becomes the first shown, one after it becomes the last: with current
    // 2 and 4 visible, cell 7 gives 4, showing 4 to 7.
    auto first = [](int cell, int current, int visible) {
        if (cell < current) return cell;
        if (cell > current + visible - 1) return cell - visible + 1;
        return current;
    };
    return ScrollToCell(first(column, m_firstColumn, GetVisibleColumns(false)), first(row, m_firstRow, GetVisibleRows(false)),
                        false);
}

CSize CItemGrid::ScrollBar(bool vertical, int code, int position)
{
    const int first = vertical ? m_firstRow : m_firstColumn;
    const int count = vertical ? GetRowCount() : GetColumnCount();
    const int visible = vertical ? GetVisibleRows(false) : GetVisibleColumns(false);
    int delta = 0;
    switch (code) {
    case SB_LINEUP: delta = -1; break;
    case SB_LINEDOWN: delta = 1; break;
    case SB_PAGEUP: delta = -visible; break;
    case SB_PAGEDOWN: delta = visible; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: delta = position - first; break;
    case SB_TOP: delta = -first; break;
    case SB_BOTTOM: delta = count - 1 - first; break;
    default: break;
    }
    // SB_BOTTOM aims at the last line and is pulled back here: with 10 lines and 4 visible, 9
    // becomes 6. With 3 lines and 4 visible the limit is -1, and the outer max makes it 0.
    const int target = std::max(0, std::min(std::max(0, first + delta), count - visible));
    (vertical ? m_firstRow : m_firstColumn) = target;
    return vertical ? CSize(0, first - target) : CSize(first - target, 0);
}

CSize CItemGrid::Wheel(int wheelDelta)
{
    // A positive delta moves towards the start: 120 gives -1 line. Less than a full notch
    // truncates to 0.
    const int lines = wheelDelta / -120;
    return m_layout.rowMajor ? ScrollToCell(-1, m_firstRow + lines, false) : ScrollToCell(m_firstColumn + lines, -1, false);
}

// The stored index may lie beyond a count that has shrunk since; it is kept but answered as -1.
int CItemGrid::GetSelectedIndex() const { return m_selected >= 0 && m_selected < m_layout.count ? m_selected : -1; }

std::optional<int> CItemGrid::KeyTarget(int virtualKey) const
{
    const int rows = GetRowCount(), columns = GetColumnCount();
    const int pageRows = GetVisibleRows(false), pageColumns = GetVisibleColumns(false);
    const bool rowMajor = m_layout.rowMajor;
    const int last = m_layout.count - 1;
    // With nothing selected, backward keys start at the last item and forward keys at the first.
    if (m_selected < 0) {
        if (m_layout.count == 0) return std::nullopt;
        switch (virtualKey) {
        case VK_PRIOR:
        case VK_END:
        case VK_LEFT:
        case VK_UP: return last;
        case VK_NEXT:
        case VK_HOME:
        case VK_RIGHT:
        case VK_DOWN: return 0;
        default: return std::nullopt;
        }
    }
    // Steps are in indexes, so crossing a line costs a full line of items: a page of 3 rows with 4
    // columns is 12. A key not listed leaves the step at 0.
    int step = 0;
    switch (virtualKey) {
    case VK_PRIOR: step = rowMajor ? -pageRows * columns : -pageColumns * rows; break;
    case VK_NEXT: step = rowMajor ? pageRows * columns : pageColumns * rows; break;
    case VK_END: step = last - m_selected; break;
    case VK_HOME: step = -m_selected; break;
    case VK_LEFT: step = rowMajor ? -1 : -rows; break;
    case VK_UP: step = rowMajor ? -columns : -1; break;
    case VK_RIGHT: step = rowMajor ? 1 : rows; break;
    case VK_DOWN: step = rowMajor ? columns : 1; break;
    default: break;
    }
    // The upper limit comes second on purpose of order: with no items last is -1, and the result
    // is -1 instead of 0.
    int target = std::max(0, m_selected + step);
    if (target >= last) target = last;
    return target;
}
