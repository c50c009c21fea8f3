// The Paths tree without a window: clicks select and deselect the current path, and a
// refresh keeps the row height's thumbnail.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/panels/paths/PathItem.h"
#include "src/panels/paths/PathsTreeModel.h"

#include <gtest/gtest.h>

namespace {

// Acts as the document's view and passes each update straight to the tree, without the drag and
// preview filter of CPathCt.
struct PathsFixture : IDocumentView {
    PathsFixture()
    {
        doc.SetSize(CSize(40, 20));
        for (const char* name : {"Path 1", "Path 2"}) {
            auto path = std::make_unique<CPath>();
            path->SetName(name);
            doc.AddPath(std::make_unique<CPathObject>(std::move(path)));
        }
        // Joined after the paths are added, so the tree's first update is the full rebuild sent
        // below.
        doc.AddView(this);
        tree.SetClientSize(CSize(200, 300));
        doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    }
    // The view has to leave before the members go, as the document holds a pointer to it.
    ~PathsFixture() override { doc.RemoveView(this); }
    void OnUpdate(IDocumentView*, LPARAM hint, CObject*) override { tree.OnUpdate(&doc, hint); }
    CPathTreeCtrlItem& Row(int index) const
    {
        // Looked up on each call because a rebuild deletes the rows; a reference kept across one
        // would dangle.
        return *dynamic_cast<CPathTreeCtrlItem*>(tree.FindItemByData(doc.GetPathObject(index)));
    }
    void ClickName(int index)
    {
        // Copied by value, so press and release hit the same point even if the press changes the
        // rows.
        const CRect r = Row(index).GetNameButton()->GetRect();
        tree.OnLButtonDown(0, CPoint(r.left + 2, r.top + 2));
        tree.OnLButtonUp(0, CPoint(r.left + 2, r.top + 2));
    }
    // Declared before the tree, so it is destroyed after it and the rows' pointers into the
    // document stay valid until then.
    CTavrinDoc doc;
    CPathsTreeModel tree;
};

TEST(PathsTree, TheLastPathIsAtTheTopAndClickingTheCurrentOneDeselectsIt)
{
    PathsFixture f;
    // Index 1 is "Path 2", the last path added.
    EXPECT_EQ(f.Row(1).GetRect().top, 0);
    EXPECT_EQ(f.Row(0).GetNameButton()->GetText(), "Path 1");
    f.ClickName(0);
    EXPECT_EQ(f.doc.GetActivePathObject(), f.doc.GetPathObject(0));
    EXPECT_EQ(f.tree.GetSelectedItem(), &f.Row(0));
    f.ClickName(0);
    EXPECT_EQ(f.doc.GetActivePathObject(), nullptr);
    EXPECT_EQ(f.tree.GetSelectedItem(), nullptr);
    // A third click shows that a deselected path can be made current again.
    f.ClickName(0);
    EXPECT_EQ(f.doc.GetActivePathObject(), f.doc.GetPathObject(0));
}

TEST(PathsTree, ARefreshAfterLargeThumbnailsKeepsTheLargeThumbnail)
{
    PathsFixture f;
    f.tree.SetDefaultItemHeight(64);
    // The new height reaches the thumbnails only when the rows are built or refreshed.
    f.tree.Rebuild(false);
    f.ClickName(1);
    // The click made path 1 active, so this hint refreshes just that row.
    f.doc.UpdateAllViews(nullptr, Hint::ActivePathChanged);
    const QImage& thumbnail = f.Row(1).GetThumbnail()->GetImage();
    // The row height of 64 less 8 gives a side of 56, and the 40 by 20 document fitted into 56 by
    // 56 gives 56 by 28.
    EXPECT_EQ(thumbnail.width(), 56);
    EXPECT_EQ(thumbnail.height(), 28);
    EXPECT_EQ(f.Row(1).GetRect().Height(), 64);
}

TEST(PathsTree, RowsAreNeverDragged)
{
    PathsFixture f;
    const CRect r = f.Row(1).GetNameButton()->GetRect();
    f.tree.OnLButtonDown(0, CPoint(r.left + 2, r.top + 2));
    // Moves 48 pixels down with the button held, which must still not start a drag.
    f.tree.OnMouseMove(0, CPoint(r.left + 2, r.top + 50));
    EXPECT_FALSE(f.tree.IsDragging());
    f.tree.OnLButtonUp(0, CPoint(r.left + 2, r.top + 50));
}

TEST(PathsTree, ARightPressSelectsItsRowAndOpensThePathMenuOnlyWithADocument)
{
    // Counts the menu requests that get through to the host; the other callbacks have nothing to
    // do here.
    struct MenuCounter : ILXTreeHost {
        void Repaint() override {}
        void InvalidateRect(const CRect&) override {}
        void SetScrollInfo(int, int, int, bool) override {}
        void SendNotify(LXTreeNotify&) override {}
        void BeginDrag() override {}
        void EndDrag() override {}
        void ShowContextMenu(CPoint) override { ++menus; }
        int menus = 0;
    } host;
    // Declared after the host, so the tree is destroyed before the host it points to.
    PathsFixture f;
    f.tree.SetHost(&host);
    const CRect r = f.Row(0).GetNameButton()->GetRect();
    f.tree.OnRButtonDown(0, CPoint(r.left + 2, r.top + 2));
    EXPECT_EQ(host.menus, 1);
    EXPECT_EQ(f.tree.GetSelectedItem(), &f.Row(0));
    const std::vector<MenuItemDef> menu = f.tree.GetContextMenu(CPoint());
    // Ten commands and three separators; the first and last ids guard the order.
    ASSERT_EQ(menu.size(), 13u);
    EXPECT_EQ(menu.front().id, 12080u);
    EXPECT_EQ(menu.back().id, 12538u);
    // Taking the document away empties the tree, so the next right press must leave the count at
    // 1.
    f.tree.OnUpdate(nullptr, Hint::EverythingChanged);
    f.tree.OnRButtonDown(0, CPoint(5, 5));
    EXPECT_EQ(host.menus, 1) << "no document, no menu";
}

} // namespace
