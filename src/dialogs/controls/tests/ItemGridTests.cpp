// The item window: layout, scrolling limits, keys over a shrunk item count and the list-box
// messages, as the grid computes them and as the window answers them.
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/ItemGrid.h"
#include "src/dialogs/controls/ItemWnd.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// 10 items of 20 x 20 in a 60 x 50 area: 3 per line, 4 rows, 2 whole rows visible.
CItemGrid TenItems(int count = 10) { return CItemGrid({count, {20, 20}, true, {60, 50}}); }

} // namespace

TEST(ItemGridTest, CellsLayOutRowByRowAndANarrowWindowStillHoldsOnePerLine)
{
    CItemGrid grid = TenItems();
    EXPECT_EQ(grid.GetItemsPerLine(), 3);
    EXPECT_EQ(grid.GetRowCount(), 4);
    // Row 3 times 3 per line plus column 0 is 9, the last item. The cell beside it would be 10,
    // which does not exist.
    EXPECT_EQ(grid.CellToIndex(3, 0), 9);
    EXPECT_EQ(grid.CellToIndex(3, 1), -1) << "beyond the count";
    EXPECT_EQ(grid.CellToIndex(0, 3), -1) << "beyond the line";
    // 45 / 20 is column 2 and 25 / 20 is row 1, so the item is 1 x 3 + 2 = 5.
    EXPECT_EQ(grid.HitTest(CPoint(45, 25)), 5);
    EXPECT_EQ(grid.GetVisibleRows(false), 2);
    EXPECT_EQ(grid.GetVisibleRows(true), 3);

    // The window is narrower than a cell, and 10 / 20 would give 0 per line. The count is held at
    // 1.
    CItemGrid narrow({4, {20, 20}, true, {10, 100}});
    EXPECT_EQ(narrow.GetItemsPerLine(), 1);
    EXPECT_EQ(narrow.GetRowCount(), 4);

    // With false the items run down the columns: 50 / 20 gives 2 per column, 10 items need 5
    // columns, and row 1 of column 2 is 2 x 2 + 1 = 5.
    CItemGrid columns({10, {20, 20}, false, {60, 50}});
    EXPECT_EQ(columns.GetItemsPerLine(), 2);
    EXPECT_EQ(columns.GetColumnCount(), 5);
    EXPECT_EQ(columns.CellToIndex(1, 2), 5);
}

TEST(ItemGridTest, TheFirstRowStaysWithinRowsLessAPageWhateverScrolls)
{
    CItemGrid grid = TenItems();
    // The limit is 4 rows less the 2 whole rows visible, which is 2. The wheel cannot pass it
    // either.
    grid.ScrollBar(true, SB_BOTTOM, 0);
    EXPECT_EQ(grid.GetFirstRow(), 2);
    grid.Wheel(-3 * 120);
    EXPECT_EQ(grid.GetFirstRow(), 2);
    grid.Wheel(120);
    EXPECT_EQ(grid.GetFirstRow(), 1) << "a notch away from the user moves toward the start";
    grid.ScrollBar(true, SB_PAGEUP, 0);
    EXPECT_EQ(grid.GetFirstRow(), 0);
    // -1 leaves the other direction alone, and 9 is far beyond the rows. With a partial page the
    // first row may go up to 3, so the contents move by -3; without it, the next call ends at 2.
    EXPECT_EQ(grid.ScrollToCell(-1, 9, true), CSize(0, -3)) << "a partial page may show the last row alone";
    grid.ScrollToCell(-1, 9, false);
    EXPECT_EQ(grid.GetFirstRow(), 2);
    grid.SetLayout({10, {20, 20}, true, {60, 500}});
    grid.ScrollToCell(-1, 5, false);
    EXPECT_EQ(grid.GetFirstRow(), 0) << "all rows fit";
    grid.EnsureVisible(9);
    EXPECT_EQ(grid.GetFirstRow(), 0);
}

TEST(ItemGridTest, KeysMoveTheSelectionAndBringAStaleOneBackIntoRange)
{
    CItemGrid grid = TenItems();
    grid.StoreSelection(4);
    const struct {
        int key, target;
    } cases[] = {{VK_RIGHT, 5}, {VK_LEFT, 3}, {VK_DOWN, 7}, {VK_UP, 1}, {VK_NEXT, 9}, {VK_PRIOR, 0}, {VK_HOME, 0}, {VK_END, 9}};
    // KeyTarget only computes, so each case starts from item 4. Up and down move by the 3 items of
    // a line. A page is 2 rows or 6 items, so 10 is cut to 9 and -2 to 0.
    for (const auto& c : cases) EXPECT_EQ(grid.KeyTarget(c.key), c.target) << c.key;

    grid.SetLayout({3, {20, 20}, true, {60, 50}});
    // An index beyond the count is stored but reported as -1. The next key finds it and brings it
    // back into the range.
    grid.StoreSelection(5);
    EXPECT_EQ(grid.GetSelectedIndex(), -1);
    EXPECT_EQ(grid.KeyTarget('A'), 2) << "any other key moves it to the last item";
    EXPECT_EQ(grid.KeyTarget(VK_HOME), 0);

    CItemGrid empty = TenItems(0);
    // Without items or a selection there is nothing to change, so no target is given. A stale
    // selection does need changing, and its target is -1.
    EXPECT_EQ(empty.KeyTarget(VK_HOME), std::nullopt);
    empty.StoreSelection(2);
    EXPECT_EQ(empty.KeyTarget(VK_HOME), -1) << "an emptied window loses its selection";
    CItemGrid unselected = TenItems();
    // With nothing selected, up starts from the last item and down from the first.
    EXPECT_EQ(unselected.KeyTarget(VK_UP), 9);
    EXPECT_EQ(unselected.KeyTarget(VK_DOWN), 0);
    EXPECT_EQ(unselected.KeyTarget('A'), std::nullopt);
}

namespace {

class Cells : public CItemWnd {
public:
    // Public so that a test can shrink the window's contents without telling the window.
    int count = 10;
    int GetItemCount() const override { return count; }
    CSize GetCellSize() const override { return {20, 20}; }
};

class Owner : public QWidget, public CWnd {
public:
    Owner() : CWnd(this) {}
    int notices = 0;

protected:
    bool OnCommand(WPARAM, LPARAM) override
    {
        ++notices;
        return true;
    }
};

} // namespace

TEST(ItemWndTest, KeysNotifyAndTheListBoxMessagesKeepOutOfRangeIndexesOut)
{
    // The owner is declared first so that the cells, a child on the stack, are destroyed before it
    // and it does not try to delete them.
    Owner owner;
    Cells cells;
    cells.setParent(&owner);
    cells.resize(80, 50);
    owner.show();
    cells.SetSelectedIndex(5);
    EXPECT_EQ(owner.notices, 0) << "the program's selection is not told";
    // Item 5 is still selected but no longer exists. The key below moves the selection to the last
    // item, 2, and this counts as a change.
    cells.count = 3;
    QTest::keyClick(&cells, Qt::Key_A);
    EXPECT_EQ(cells.GetSelectedIndex(), 2);
    EXPECT_EQ(owner.notices, 1);
    QTest::keyClick(&cells, Qt::Key_Home);
    EXPECT_EQ(cells.GetSelectedIndex(), 0);
    QTest::keyClick(&cells, Qt::Key_Home);
    EXPECT_EQ(owner.notices, 2) << "selecting the same item again tells nothing";

    // Index 3 is one past the last of three items, so the message answers -1 and the selection
    // stays at 0. Success answers 0, not the index, and neither call notifies the owner.
    EXPECT_EQ(cells.SendMessage(LB_SETCURSEL, 3), -1);
    EXPECT_EQ(cells.SendMessage(LB_GETCURSEL), 0);
    EXPECT_EQ(cells.SendMessage(LB_SETCURSEL, 1), 0);
    EXPECT_EQ(cells.SendMessage(LB_GETCURSEL), 1);
    EXPECT_EQ(owner.notices, 2);

    // Column 45 / 20 = 2 in the first row is item 2. Unlike the messages above, a click is the
    // user's choice and is told to the owner.
    QTest::mouseClick(&cells, Qt::LeftButton, {}, QPoint(45, 5));
    EXPECT_EQ(cells.GetSelectedIndex(), 2);
    EXPECT_EQ(owner.notices, 3);
}
