#pragma once
// The geometry and navigation of an item window: equal cells laid out row by row (or column
// by column), whole-cell scrolling, the selected item and how keys, scroll bars and the
// wheel move them. The window supplies the item count, the cell size and its client size.
#include "platform/win/Geometry.h"

#include <optional>

struct ItemGridLayout {
    int count = 0;
    CSize cell{1, 1};
    bool rowMajor = true;
    CSize client;
};

class CItemGrid {
public:
    explicit CItemGrid(const ItemGridLayout& layout) : m_layout(layout) {}
    void SetLayout(const ItemGridLayout& layout) { m_layout = layout; }
    const ItemGridLayout& GetLayout() const { return m_layout; }

    int GetItemsPerLine() const;
    void IndexToCell(int index, int& row, int& column) const;
    // -1 for a cell without an item.
    int CellToIndex(int row, int column) const;
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetVisibleRows(bool countPartial) const;
    int GetVisibleColumns(bool countPartial) const;
    // The item's cell after scrolling, in client pixels.
    CRect GetItemRect(int index) const;
    int HitTest(CPoint point) const;

    int GetFirstRow() const { return m_firstRow; }
    int GetFirstColumn() const { return m_firstColumn; }
    // Makes the row and column (negative: that axis stays) the first shown, within the
    // limits; answers how far the content moved in cells (old first - new first).
    CSize ScrollToCell(int column, int row, bool allowPartialPage);
    // Scrolls by the least amount that shows the whole cell.
    CSize EnsureVisible(int index);
    // A scroll-bar code on one axis (vertical: rows); answers the content's move in cells.
    CSize ScrollBar(bool vertical, int code, int position);
    // A wheel turn (delta in 1/120 notches) moves the first row (row-major) or column.
    CSize Wheel(int wheelDelta);

    // The selected index as stored, and as valid for the count (-1 beyond it).
    int GetStoredSelection() const { return m_selected; }
    int GetSelectedIndex() const;
    void StoreSelection(int index) { m_selected = index; }
    // The item a key press selects; empty when the key does nothing.
    std::optional<int> KeyTarget(int virtualKey) const;

private:
    ItemGridLayout m_layout;
    int m_firstRow = 0;
    int m_firstColumn = 0;
    int m_selected = -1;
};
