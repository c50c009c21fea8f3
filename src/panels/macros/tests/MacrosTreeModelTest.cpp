// The Macros tree without its window over a macro gallery in a scratch folder: the shown
// category through added, moved and deleted categories, the rows of macros and steps, the
// selection when a macro goes, and the step rows' check boxes.
#include "src/commands/edit/macro/MacroCmds.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/panels/macros/MacroTreeItems.h"
#include "src/panels/macros/MacrosTreeModel.h"

#include <gtest/gtest.h>

namespace {

// Each test creates its own tree, so it can fill the gallery before the tree starts or while the
// tree is watching.
struct MacrosTreeModelTest : ::testing::Test {
    GalleryFolders folders;
    CMacroManager manager;

    MacrosTreeModelTest() { manager.AddObserver(nullptr); }
    ~MacrosTreeModelTest() override { manager.RemoveObserver(nullptr); }
    int AddCategory(const std::string& name)
    {
        auto category = std::make_unique<CGalleryGroup>();
        category->SetName(name);
        return manager.AddGroup(std::move(category));
    }
    // The gallery keeps the macro. The returned pointer serves to identify it and is dead once the
    // item is deleted or its category released.
    CMacroItem* AddMacro(int group, const std::string& name)
    {
        auto* macro = new CMacroItem;
        macro->SetName(name);
        manager.AddItem(group, macro);
        return macro;
    }
    // Neither the index nor the cast is checked: the row must exist, and top-level rows are taken
    // to be macro rows.
    static const CMacroTreeItem& Row(const CMacrosTreeModel& tree, int index)
    {
        return static_cast<const CMacroTreeItem&>(*tree.GetRoot().GetChildren()[size_t(index)]);
    }
};

} // namespace

TEST_F(MacrosTreeModelTest, WithoutCategoriesTheTreeIsEmptyUntilItsOwnNewCategoryShows)
{
    CMacrosTreeModel tree(manager);
    EXPECT_EQ(tree.GetCategory(), -1);
    EXPECT_TRUE(tree.GetRoot().GetChildren().empty());
    int told = 0;
    tree.onCategoryChanged = [&] { ++told; };
    const int group = AddCategory("Mine");
    // Sent by hand to choose the sender: null stands for somebody else, the tree's own address for
    // a category the tree asked for. Only the second may change what is shown.
    tree.OnGroupAdded(nullptr, group);
    EXPECT_EQ(tree.GetCategory(), -1) << "another observer's category";
    tree.OnGroupAdded(&tree, group);
    EXPECT_EQ(tree.GetCategory(), group);
    EXPECT_EQ(told, 1);
}

TEST_F(MacrosTreeModelTest, TheShownCategoryFollowsMovesAndDeletions)
{
    for (const char* name : {"A", "B", "C", "D"}) AddCategory(name);
    // The shown category itself moves from 2 to 0; one from before it goes behind, so 2 becomes 1;
    // one moves entirely behind it, so 1 stays; one from behind goes to the front, so 2 becomes 3.
    const struct {
        int shown, from, to, after;
    } moves[] = {{2, 2, 0, 0}, {2, 0, 3, 1}, {1, 2, 3, 1}, {2, 3, 0, 3}};
    for (const auto& m : moves) {
        CMacrosTreeModel tree(manager);
        // Set explicitly because a new tree starts with the category the previous one showed,
        // which here is left over from the case before.
        tree.ShowGroup(m.shown);
        // Only the notification is sent; the gallery keeps its four categories in place, so the
        // cases do not affect each other.
        tree.OnGroupMoved(nullptr, m.from, m.to);
        EXPECT_EQ(tree.GetCategory(), m.after) << m.shown << " " << m.from << " " << m.to;
    }
    // Deleting the shown category 2 falls back to 1; deleting 0 shifts 2 down to 1; deleting 3
    // leaves 1 alone; deleting the shown 0 stays at 0, as there is none before it.
    const struct {
        int shown, deleted, after;
    } deletions[] = {{2, 2, 1}, {2, 0, 1}, {1, 3, 1}, {0, 0, 0}};
    for (const auto& d : deletions) {
        CMacrosTreeModel tree(manager);
        tree.ShowGroup(d.shown);
        tree.OnGroupDeleted(nullptr, d.deleted);
        EXPECT_EQ(tree.GetCategory(), d.after) << d.shown << " " << d.deleted;
    }
}

TEST_F(MacrosTreeModelTest, DeletingTheOnlyCategoryEmptiesTheTree)
{
    const int group = AddCategory("Only");
    AddMacro(group, "One");
    CMacrosTreeModel tree(manager);
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 1u);
    // The gallery still holds the category at this moment, so the tree has to discount it by
    // itself to arrive at -1.
    tree.OnGroupDeleted(nullptr, group);
    EXPECT_EQ(tree.GetCategory(), -1);
    EXPECT_TRUE(tree.GetRoot().GetChildren().empty());
}

TEST_F(MacrosTreeModelTest, MacroRowsFollowTheGalleryAndTheSelectionMovesToANeighbour)
{
    const int shown = AddCategory("A shown");
    const int other = AddCategory("B other");
    CMacrosTreeModel tree(manager);
    tree.ShowGroup(shown);
    // From here the changes go through the manager, and the tree learns of them as its observer,
    // with no notification sent by hand.
    CMacroItem* first = AddMacro(shown, "First");
    CMacroItem* second = AddMacro(shown, "Second");
    CMacroItem* third = AddMacro(shown, "Third");
    AddMacro(other, "Elsewhere");
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 3u) << "a macro of a hidden category adds no row";
    EXPECT_EQ(tree.GetSelectedMacro(), third) << "a new macro is selected";

    manager.DeleteItem(shown, 2, nullptr); // the selected last one
    EXPECT_EQ(tree.GetSelectedMacro(), second);
    tree.SelectRow(first, nullptr);
    manager.DeleteItem(shown, 0, nullptr); // the selected first one, with a next
    EXPECT_EQ(tree.GetSelectedMacro(), second);
    AddMacro(shown, "Fourth");
    // Adding Fourth selected it, so Second is selected again. The rows are now Second at 0 and
    // Fourth at 1, and the deletion below hits the row that is not selected.
    tree.SelectRow(second, nullptr);
    manager.DeleteItem(shown, 1, nullptr); // not selected
    EXPECT_EQ(tree.GetSelectedMacro(), second);
    EXPECT_EQ(Row(tree, 0).GetTextButton()->GetText(), "Second");
}

TEST_F(MacrosTreeModelTest, StepRowsCarryTheirCheckBoxesAndTheTextStartsAtTheSamePlace)
{
    const int group = AddCategory("Mine");
    CMacroItem* macro = AddMacro(group, "Steps");
    auto* pause = new CPauseMacroCmd("Look", true);
    auto* plain = new CCmd;
    manager.AppendCommand(pause, group, macro);
    manager.AppendCommand(plain, group, macro);
    CMacrosTreeModel tree(manager);
    // The rows need a client size to be laid out; the checks and clicks below use their
    // rectangles.
    tree.SetClientSize(CSize(300, 400));
    ASSERT_TRUE(tree.SelectRow(macro, plain));
    const auto& steps = Row(tree, 0).GetChildren();
    ASSERT_EQ(steps.size(), 2u);
    auto& asking = static_cast<CMacroTreeCmdItem&>(*steps[0]);
    auto& silent = static_cast<CMacroTreeCmdItem&>(*steps[1]);
    ASSERT_NE(asking.GetDialogBox(), nullptr);
    EXPECT_EQ(silent.GetDialogBox(), nullptr);
    // Only the pause step has a dialog box, yet both texts start 55 from the row's left edge: the
    // place of the box is kept free in a row without one.
    EXPECT_EQ(asking.GetTextButton()->GetRect().left - asking.GetRect().left, 55);
    EXPECT_EQ(silent.GetTextButton()->GetRect().left - silent.GetRect().left, 55);

    // Cleared after the setup so that the flag found at the end can only come from the clicks.
    manager.GetGroup(group)->SetModified(false);
    const CPoint enable = asking.GetEnableBox()->GetRect().CenterPoint();
    asking.OnLButtonDown(0, enable);
    EXPECT_FALSE(pause->IsStepEnabled());
    // Read just before the click, so the check is that the click flips the flag, whatever its
    // value was.
    const bool asked = pause->IsInteractive();
    asking.OnLButtonDown(0, asking.GetDialogBox()->GetRect().CenterPoint());
    EXPECT_EQ(pause->IsInteractive(), !asked);
    EXPECT_TRUE(manager.GetGroup(group)->IsModified()) << "the flags are saved with the category";
    EXPECT_EQ(tree.GetToolTipText(CMacroTreeCmdItem::kEnable), "Enable\\Disable Command");
}

TEST_F(MacrosTreeModelTest, AStepSwitchedOffInTheTreeIsStillOffAfterItsCategoryIsReleasedAndLoaded)
{
    const int group = AddCategory("Kept");
    CGalleryGroup& category = *manager.GetGroup(group);
    // A file in the scratch folder gives the category somewhere to be saved to and loaded from.
    category.SetPath(folders.scratch / "kept.hjz");
    manager.BeginUseGroup(group);
    CMacroItem* macro = AddMacro(group, "Steps");
    manager.AppendCommand(new CPauseMacroCmd("Look", true), group, macro);
    ASSERT_TRUE(category.Save()); // on disk with the step on
    {
        // The tree lives only in this block and is gone before the category is released, because
        // its rows refer to macros that the release lets go.
        CMacrosTreeModel tree(manager);
        tree.SetClientSize(CSize(300, 400));
        ASSERT_TRUE(tree.SelectRow(macro, macro->GetCommands()[0].get()));
        auto& step = static_cast<CMacroTreeCmdItem&>(*Row(tree, 0).GetChildren()[0]);
        step.OnLButtonDown(0, step.GetEnableBox()->GetRect().CenterPoint());
    }
    // Nothing saves explicitly after the click, so the switched-off flag reaches the file only
    // through this release. From here on macro is dangling; the category object itself stays.
    manager.EndUseGroup(group);
    ASSERT_EQ(category.GetItemCount(), 0) << "the last release let the macros go";

    manager.BeginUseGroup(group);
    // Looked up afresh, since loading creates new objects. A null result covers both an empty
    // category and an item that is no macro.
    const auto* loaded = dynamic_cast<const CMacroItem*>(category.GetItem(0));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetCommands().size(), 1u);
    EXPECT_FALSE(loaded->GetCommands()[0]->IsStepEnabled());
    manager.EndUseGroup(group);
}

TEST_F(MacrosTreeModelTest, ADroppedRowBecomesAMoveOfItsMacroOrStep)
{
    const int group = AddCategory("Mine");
    CMacroItem* first = AddMacro(group, "First");
    CMacroItem* second = AddMacro(group, "Second");
    CCmd* a = new CPauseMacroCmd("a", true);
    CCmd* b = new CPauseMacroCmd("b", true);
    manager.AppendCommand(a, group, first);
    manager.AppendCommand(b, group, first);
    CMacrosTreeModel tree(manager);
    MacroDrop seen;
    int drops = 0;
    // The handler only records the drop and the gallery stays unchanged, so the row pointers taken
    // below remain valid from one drop to the next.
    tree.onDrop = [&](const MacroDrop& drop) {
        seen = drop;
        ++drops;
    };
    auto& firstRow = const_cast<CMacroTreeItem&>(Row(tree, 0));
    auto& secondRow = const_cast<CMacroTreeItem&>(Row(tree, 1));
    CLXTreeCtrlItem* stepA = firstRow.GetChildren()[0].get();
    CLXTreeCtrlItem* stepB = firstRow.GetChildren()[1].get();

    tree.NotifyDrop(&secondRow, &firstRow, 0); // before the first macro
    EXPECT_EQ(seen.macro, second);
    EXPECT_EQ(seen.afterMacro, nullptr);
    tree.NotifyDrop(&firstRow, &secondRow, 1);
    EXPECT_EQ(seen.afterMacro, second);
    tree.NotifyDrop(stepB, stepA, 0); // before the first step: to the front
    EXPECT_EQ(seen.step, b);
    EXPECT_EQ(seen.parent, first);
    EXPECT_EQ(seen.afterStep, nullptr);
    // Position 2 means into the target: the step gets a new parent, and a null afterStep puts it
    // at the front.
    tree.NotifyDrop(stepA, &secondRow, 2); // into the other macro
    EXPECT_EQ(seen.parent, second);
    EXPECT_EQ(seen.afterStep, nullptr);
    // A refused drop would leave the previous values in seen, so the count of calls is what shows
    // that the handler was not called.
    const int before = drops;
    tree.NotifyDrop(stepA, &secondRow, 0); // above a macro row: nowhere
    EXPECT_EQ(drops, before);
}
