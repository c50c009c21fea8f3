// The tree's rules without a window: drag threshold, drop positions and notices, scrolling,
// selection. Rows are plain tree rows of 36 pixels.
#include "src/dialogs/controls/LXTreeModel.h"

#include <gtest/gtest.h>

namespace {

// The notices are copies, so they outlast the call, but the row pointers inside them are good only
// while those rows live.
struct RecordingHost : ILXTreeHost {
    void Repaint() override {}
    void InvalidateRect(const CRect&) override {}
    void SetScrollInfo(int, int, int, bool) override {}
    void SendNotify(LXTreeNotify& notify) override { notices.push_back(notify); }
    void BeginDrag() override { dragging = true; }
    void EndDrag() override { dragging = false; }
    void ShowContextMenu(CPoint) override { ++menus; }
    std::vector<LXTreeNotify> notices;
    bool dragging = false;
    int menus = 0;
    // Counts drop notices alone, because the tree may send other codes into the same list during a
    // press or a drag.
    int Drops() const
    {
        return int(std::count_if(notices.begin(), notices.end(), [](const auto& n) { return n.hdr.code == LXTreeCodes::kItemDropped; }));
    }
};

// A tree with `count` top-level rows laid first-to-last from the top in a client of `height`.
struct TreeFixture {
    // childOrder 1 puts the first row added at the top, 0 the last one. The host is set before any
    // row exists, and as a member it is declared before the tree so that it is destroyed after it.
    explicit TreeFixture(int count, int height = 400, int childOrder = 1) : tree(childOrder)
    {
        tree.SetHost(&host);
        for (int i = 0; i < count; ++i) rows.push_back(Add());
        tree.SetClientSize(CSize(200, height));
    }
    // The row gets its tree before it is attached. Rows added later do not enter `rows`, and after
    // adding a child the tests call RecalcLayout before they read any rectangle.
    CLXTreeCtrlItem* Add(CLXTreeCtrlItem* parent = nullptr)
    {
        auto* row = new CLXTreeCtrlItem;
        row->SetTree(&tree);
        if (parent)
            parent->AddChild(row);
        else
            tree.AddItem(row, true);
        return row;
    }
    // Presses in the middle of the row (18 of its 36 pixels) at x = 50 and makes one single move,
    // so `to` must lie more than 3 pixels away on some axis or no drag starts.
    void Drag(CLXTreeCtrlItem* row, CPoint to)
    {
        const CPoint from(50, row->GetRect().top + 18);
        tree.OnLButtonDown(0, from);
        tree.OnMouseMove(0, to);
        tree.OnLButtonUp(0, to);
    }
    RecordingHost host;
    CLXTreeModel tree;
    std::vector<CLXTreeCtrlItem*> rows;
};

// Each axis is measured by itself: a move of (3, 3) is over 4 pixels long diagonally and still
// starts nothing, while 4 pixels along one axis do. The host must hear of the drag exactly when
// the model enters it.
TEST(LXTreeModel, ADragStartsBeyondThreePixelsOnly)
{
    struct Case { CSize move; bool drags; };
    for (const Case& c : {Case{{0, 0}, false}, Case{{3, 3}, false}, Case{{-3, -3}, false}, Case{{4, 0}, true},
                          Case{{0, -4}, true}}) {
        TreeFixture f(3);
        const CPoint down(50, 50);
        f.tree.OnLButtonDown(0, down);
        f.tree.OnMouseMove(0, CPoint(down.x + c.move.cx, down.y + c.move.cy));
        EXPECT_EQ(f.tree.IsDragging(), c.drags) << c.move.cx << "," << c.move.cy;
        EXPECT_EQ(f.host.dragging, c.drags);
        f.tree.OnLButtonUp(0, down);
        EXPECT_FALSE(f.tree.IsDragging());
    }
}

// In the group, y = 48 is still the top third (0), 49 to 59 the middle (2), and 60 starts the
// bottom third (1). A plain row has no middle: 17 pixels down gives 0, 18 gives 1.
TEST(LXTreeModel, DropPositionsByThirdsOfGroupsAndHalvesOfRows)
{
    TreeFixture f(3);
    f.rows[1]->SetGroup(true);
    const CRect g = f.rows[1]->GetRect(); // 36..72, third 12
    const CRect r = f.rows[2]->GetRect(); // 72..108
    struct Case { CLXTreeCtrlItem* target; int y; int position; };
    for (const Case& c : {Case{f.rows[1], g.top + 12, 0}, Case{f.rows[1], g.top + 13, 2}, Case{f.rows[1], g.bottom - 13, 2},
                          Case{f.rows[1], g.bottom - 12, 1}, Case{f.rows[2], r.top + 17, 0}, Case{f.rows[2], r.top + 18, 1}})
        EXPECT_EQ(c.target->GetDropPosition(f.rows[0], CPoint(10, c.y)), c.position) << c.y;
}

// A drop that would leave the order as it was, or put a row inside itself, sends nothing. The
// drops use x = 60 against the press at 50, so even the one on the row itself passes the drag
// threshold and is refused for its target, not for want of movement.
TEST(LXTreeModel, NoDropNoticeOnItselfADescendantOrRightBelowItself)
{
    TreeFixture f(3);
    f.rows[0]->SetGroup(true);
    f.rows[0]->SetExpanded(true);
    CLXTreeCtrlItem* child = f.Add(f.rows[0]);
    f.tree.RecalcLayout();
    // The expanded child takes 36..72, so the next top-level row starts at 72 and this is y = 74.
    // Position 0 there means right after rows[0], where that row already is; for rows[2] it is a
    // real move.
    const int below = f.rows[1]->GetRect().top + 2; // upper half of the next row: position 0
    struct Case { CLXTreeCtrlItem* dragged; CPoint to; int drops; };
    for (const Case& c : {Case{f.rows[0], CPoint(60, child->GetRect().top + 20), 0},
                          Case{f.rows[0], CPoint(60, f.rows[0]->GetRect().top + 20), 0},
                          Case{f.rows[0], CPoint(60, below), 0},
                          Case{f.rows[2], CPoint(60, f.rows[1]->GetRect().top + 2), 1}}) {
        // Cleared for every case, so the count is that case's own and the checks after the loop
        // see only the last drop.
        f.host.notices.clear();
        f.Drag(c.dragged, c.to);
        EXPECT_EQ(f.host.Drops(), c.drops) << c.to.y;
    }
    // The notice names the dragged row, its predecessor and the parent.
    const LXTreeNotify& n = f.host.notices.back();
    EXPECT_EQ(n.dragged, f.rows[2]);
    EXPECT_EQ(n.after, f.rows[0]);
    EXPECT_EQ(n.parent, &f.tree.GetRoot());
}

// Twenty rows make 720 pixels, so a client of 100 scrolls to 620 at most. A page is the whole rows
// that fit, 100 / 36 = 2, hence 72; a line or a wheel notch is one row of 36.
TEST(LXTreeModel, ScrollsByRowsAndLeavesNoGapBelowTheLastRow)
{
    TreeFixture f(20, 100);
    f.tree.Scroll(CLXTreeModel::PageDown);
    EXPECT_EQ(f.tree.GetScrollPos(), 72);
    f.tree.Scroll(CLXTreeModel::LineDown);
    EXPECT_EQ(f.tree.GetScrollPos(), 108);
    EXPECT_EQ(f.rows[0]->GetRect().top, -108);
    f.tree.Wheel(120);
    EXPECT_EQ(f.tree.GetScrollPos(), 72);
    f.tree.Scroll(CLXTreeModel::Thumb, 720);
    EXPECT_EQ(f.tree.GetScrollPos(), 620);
    // A taller client lowers the limit to 720 - 300 = 420, and the old position of 620 has to
    // follow it, or 200 empty pixels would show below the last row.
    f.tree.SetClientSize(CSize(200, 300));
    EXPECT_EQ(f.tree.GetScrollPos(), 420);
    EXPECT_EQ(f.rows[19]->GetRect().bottom, 300);
}

// With false the second call adds to the selection. The list keeps the order of selecting, not
// that of the tree, and GetSelectedItem answers null as soon as two rows are selected.
TEST(LXTreeModel, SelectionKeepsOrderAndAnswersOneOrNone)
{
    TreeFixture f(3);
    f.tree.SelectItem(f.rows[2], false);
    EXPECT_EQ(f.tree.GetSelectedItem(), f.rows[2]);
    f.tree.SelectItem(f.rows[0], false);
    EXPECT_EQ(f.tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(f.tree.GetSelection(), (std::vector<CLXTreeCtrlItem*>{f.rows[2], f.rows[0]}));
    // A right click on a selected row keeps the multiple selection; on another selects it alone.
    f.tree.OnRButtonDown(0, CPoint(10, f.rows[0]->GetRect().top + 5));
    EXPECT_EQ(f.tree.GetSelection().size(), 2u);
    f.tree.OnRButtonDown(0, CPoint(10, f.rows[1]->GetRect().top + 5));
    EXPECT_EQ(f.tree.GetSelectedItem(), f.rows[1]);
    EXPECT_EQ(f.host.menus, 2);
}

// Scrolls no further than needed. Row 5 ends at 216, so the position becomes 116, not a multiple
// of the row height; row 1 then starts at 36 - 116 = -80 and is brought down to 0.
TEST(LXTreeModel, SelectingScrollsTheRowIntoView)
{
    TreeFixture f(20, 100);
    f.tree.SelectItem(f.rows[5], true);
    EXPECT_EQ(f.rows[5]->GetRect().bottom, 100);
    f.tree.SelectItem(f.rows[1], true);
    EXPECT_EQ(f.rows[1]->GetRect().top, 0);
}

// The reversed order holds at each level, yet a parent stays above its children: rows[1], rows[0],
// then second and first. A child's left edge moves in by 25 pixels while its right edge stays at
// the client's.
TEST(LXTreeModel, LastToFirstOrderDrawsTheLastRowAtTheTopAndIndentsChildren)
{
    TreeFixture f(2, 400, 0);
    f.rows[0]->SetExpanded(true);
    CLXTreeCtrlItem* first = f.Add(f.rows[0]);
    CLXTreeCtrlItem* second = f.Add(f.rows[0]);
    f.tree.RecalcLayout();
    EXPECT_EQ(f.rows[1]->GetRect(), CRect(0, 0, 200, 36));
    EXPECT_EQ(f.rows[0]->GetRect().top, 36);
    EXPECT_EQ(second->GetRect(), CRect(25, 72, 200, 108));
    EXPECT_EQ(first->GetRect().top, 108);
}

// A row whose press runs a command that rebuilds the tree.
struct RebuildingRow : CLXTreeCtrlItem {
    // Removes this very row while its handler is still running, so nothing after the call may use
    // the row.
    void OnLButtonDown(UINT, CPoint) override { GetTree()->DeleteAllItems(); }
};

TEST(LXTreeModel, ARebuildDuringAPressOrDragForgetsTheDeletedRows)
{
    // Starts empty so that the rebuilding row is the only one and lies under the press at (10,
    // 10). The later move of 30 pixels would start a drag if the model still held the pressed row.
    TreeFixture f(0);
    auto* row = new RebuildingRow;
    row->SetTree(&f.tree);
    f.tree.AddItem(row, true);
    f.tree.OnLButtonDown(0, CPoint(10, 10));
    EXPECT_EQ(f.tree.GetPressedItem(), nullptr);
    f.tree.OnMouseMove(0, CPoint(10, 40));
    f.tree.OnLButtonUp(0, CPoint(10, 40));
    EXPECT_EQ(f.host.Drops(), 0);

    TreeFixture g(3);
    g.tree.OnLButtonDown(0, CPoint(10, 10));
    g.tree.OnMouseMove(0, CPoint(10, 60));
    ASSERT_TRUE(g.tree.IsDragging());
    // Deleting the dragged row must end the drag at once, for the host as well, so that the
    // release finds no row to drop.
    g.tree.DeleteItem(g.rows[0]);
    EXPECT_FALSE(g.tree.IsDragging());
    EXPECT_FALSE(g.host.dragging);
    EXPECT_EQ(g.tree.GetDraggedItem(), nullptr);
    g.tree.OnLButtonUp(0, CPoint(10, 60));
    EXPECT_EQ(g.host.Drops(), 0);
}

} // namespace
