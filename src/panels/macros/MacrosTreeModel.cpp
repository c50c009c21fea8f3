/*
 * Keeps the rows for one category of the macro gallery and updates them from the gallery's
 * notifications. Top-level rows stand for macros and their children for steps. ShowGroup switches
 * the category, marks it as in use and rebuilds all rows, while changes to single items touch only
 * their own row. The shown category is an index, so each notice about groups has to correct it
 * before it is used again. Drops are turned into a MacroDrop and passed to onDrop; the rows change
 * only when the gallery reports back.
 */
#include "src/panels/macros/MacrosTreeModel.h"

#include "src/galleries/macros/MacroManager.h"
#include "src/panels/macros/MacroTreeItems.h"
#include "src/panels/macros/MacrosTabStrings.h"

namespace {
// The category the last tree showed, for the next one.
int g_rememberedMacroCategory = 0;
} // namespace

CMacrosTreeModel::CMacrosTreeModel(CMacroManager& manager)
    : CLXTreeModel(1), m_manager(manager), m_expandStrip(QStringLiteral(":/bitmaps/1191.png"))
{
    SetDefaultItemHeight(CMacroTreeItem::kRowHeight);
    m_manager.AddObserver(this);
    const int groups = m_manager.GetGroupCount();
    const int remembered = g_rememberedMacroCategory;
    // The remembered index may come from a time with more groups, so it is checked; otherwise the
    // first category is shown, if there is one.
    if (remembered >= 0 && remembered < groups) ShowGroup(remembered);
    else if (groups > 0) ShowGroup(0);
}

CMacrosTreeModel::~CMacrosTreeModel()
{
    // With no category shown, the remembered one is left as it was.
    if (m_category >= 0) {
        m_manager.EndUseGroup(m_category);
        g_rememberedMacroCategory = m_category;
    }
    m_category = -1;
    m_manager.RemoveObserver(this);
}

// Rebuilds and reports even when the group is already shown. An index past the end becomes -1,
// which leaves the tree empty.
void CMacrosTreeModel::ShowGroup(int group)
{
    if (group >= m_manager.GetGroupCount()) group = -1;
    if (group != m_category) {
        // Begins the new use before ending the old one, while m_category still names the old
        // group.
        m_manager.BeginUseGroup(group);
        m_manager.EndUseGroup(m_category);
        m_category = group;
    }
    Rebuild();
    if (onCategoryChanged) onCategoryChanged();
}

// Gives null when there is no group or the item is not a macro. The new row is not in the tree
// yet; the caller has to add it.
CMacroTreeItem* CMacrosTreeModel::MakeMacroRow(int item)
{
    const CGalleryGroup* group = m_manager.GetGroup(m_category);
    auto* macro = group ? dynamic_cast<CMacroItem*>(group->GetItem(item)) : nullptr;
    if (!macro) return nullptr;
    auto* row = new CMacroTreeItem;
    row->SetTree(this);
    row->Build(macro, m_category, this, m_expandStrip);
    return row;
}

void CMacrosTreeModel::Rebuild()
{
    DeleteAllItems();
    const CGalleryGroup* group = m_manager.GetGroup(m_category);
    for (int i = 0; group && i < group->GetItemCount(); ++i)
        if (CMacroTreeItem* row = MakeMacroRow(i)) AddItem(row, false);
    // Layout and repaint come once, after the last row.
    RecalcLayout();
    Repaint();
}

// Out of range gives null, so callers may ask for item - 1 or item + 1 unchecked. Item numbers
// serve as row numbers, which holds as long as every item of the group is a macro. The cast relies
// on top-level rows being macro rows.
CMacroTreeItem* CMacrosTreeModel::RowAt(int index) const
{
    const auto& rows = GetRoot().GetChildren();
    return index >= 0 && index < int(rows.size()) ? static_cast<CMacroTreeItem*>(rows[size_t(index)].get()) : nullptr;
}

int CMacrosTreeModel::RowIndex(const CLXTreeCtrlItem* row) const
{
    const auto& rows = GetRoot().GetChildren();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == row) return int(i);
    return -1;
}

// A step row is first replaced by its owner, so a macro and each of its steps give the same macro.
CMacroItem* CMacrosTreeModel::GetSelectedMacro() const
{
    const CLXTreeCtrlItem* row = GetSelectedItem();
    if (const auto* step = dynamic_cast<const CMacroTreeCmdItem*>(row)) row = step->GetOwner();
    const auto* macroRow = dynamic_cast<const CMacroTreeItem*>(row);
    return macroRow ? macroRow->GetMacro() : nullptr;
}

CCmd* CMacrosTreeModel::GetSelectedStep() const
{
    const auto* step = dynamic_cast<const CMacroTreeCmdItem*>(GetSelectedItem());
    return step ? step->GetStep() : nullptr;
}

CMacroTreeItem* CMacrosTreeModel::FindMacroItem(const CMacroItem* macro) const
{
    for (const auto& row : GetRoot().GetChildren()) {
        auto* macroRow = static_cast<CMacroTreeItem*>(row.get());
        if (macroRow->GetMacro() == macro) return macroRow;
    }
    return nullptr;
}

// Searches the steps of all shown macros, unlike SelectRow, which looks below one macro only.
CLXTreeCtrlItem* CMacrosTreeModel::FindCommandItem(const CCmd* step) const
{
    for (const auto& row : GetRoot().GetChildren())
        for (const auto& child : row->GetChildren())
            if (static_cast<const CMacroTreeCmdItem*>(child.get())->GetStep() == step) return child.get();
    return nullptr;
}

bool CMacrosTreeModel::SelectRow(const CMacroItem* macro, const CCmd* step)
{
    CMacroTreeItem* macroRow = FindMacroItem(macro);
    if (!macroRow) return false;
    CLXTreeCtrlItem* row = macroRow;
    if (step) {
        row = nullptr;
        for (const auto& child : macroRow->GetChildren())
            if (static_cast<const CMacroTreeCmdItem*>(child.get())->GetStep() == step) row = child.get();
        if (!row) return false;
        // A step's row is hidden while its macro is collapsed, so the macro is opened before the
        // step is selected.
        macroRow->SetExpanded(true);
    }
    SelectItem(row, true);
    return true;
}

std::string CMacrosTreeModel::GetToolTipText(int id) const
{
    if (id == CMacroTreeCmdItem::kEnable) return MacrosTabStrings::Text(MacrosTabStrings::IDS_ENABLE_COMMAND);
    if (id == CMacroTreeCmdItem::kDialog) return MacrosTabStrings::Text(MacrosTabStrings::IDS_ENABLE_DIALOG);
    return {};
}

void CMacrosTreeModel::ShowContextMenu(CPoint point)
{
    if (onContextMenu) onContextMenu(point);
}

void CMacrosTreeModel::OnGroupAdded(CGalleryObserver* sender, int group)
{
    // Shifted before ShowGroup, which ends the use of the group at this index: with 1 shown and a
    // group added at 0, the old one is now 2.
    if (m_category >= group) ++m_category;
    if (sender == this) ShowGroup(group);
}

// Only the index follows; the shown rows stay valid. Moving 0 to 2 turns a shown 1 into 0 and a
// shown 0 into 2.
void CMacrosTreeModel::OnGroupMoved(CGalleryObserver*, int from, int to)
{
    if (m_category == from)
        m_category = to;
    else if (from < m_category && m_category <= to)
        --m_category;
    else if (to <= m_category && m_category < from)
        ++m_category;
}

// Told while the group is still listed: the tree moves to a neighbour before it goes.
void CMacrosTreeModel::OnGroupDeleted(CGalleryObserver*, int group)
{
    if (group == m_category) {
        if (group > 0) {
            // The neighbour before the deleted group keeps its index, so no correction follows.
            ShowGroup(group - 1);
        } else if (m_manager.GetGroupCount() >= 2) {
            // Group 1 is still at 1 during this call, so its use and its rows are taken from
            // there. It becomes 0 only when the old first group has gone.
            ShowGroup(1);
            m_category = 0; // the first group once this one is gone
        } else {
            // The last group has no neighbour to move to, so its use is ended here and the tree is
            // left empty.
            m_manager.EndUseGroup(m_category);
            m_category = -1;
            DeleteAllItems();
        }
    } else if (group < m_category) {
        --m_category;
    }
}

void CMacrosTreeModel::OnItemAdded(CGalleryObserver*, int group, int item)
{
    if (group != m_category) return;
    CMacroTreeItem* row = MakeMacroRow(item);
    if (!row) return;
    // For item 0 there is no row before it, and null is passed.
    InsertItem(row, nullptr, RowAt(item - 1));
    RecalcLayout();
    SelectItem(row, true);
}

// Replaces the step rows of one macro and keeps the macro's own row and its expanded state. The
// selection is empty afterwards, so a caller that wants a step selected has to call SelectRow
// again.
void CMacrosTreeModel::OnItemChanged(CGalleryObserver*, int group, int item)
{
    CMacroTreeItem* row = group == m_category ? RowAt(item) : nullptr;
    if (!row) return;
    // The rows that go may be selected, pressed or dragged: the tree forgets them first.
    const bool expanded = row->IsExpanded();
    // The children are collected first, because deleting while walking the row's own list would
    // change that list under the loop.
    std::vector<CLXTreeCtrlItem*> steps;
    for (const auto& child : row->GetChildren()) steps.push_back(child.get());
    for (CLXTreeCtrlItem* step : steps) DeleteItem(step);
    ClearSelection();
    row->Rebuild();
    row->SetExpanded(expanded);
    RecalcLayout();
    Repaint();
}

void CMacrosTreeModel::OnItemDeleted(CGalleryObserver*, int group, int item)
{
    CMacroTreeItem* row = group == m_category ? RowAt(item) : nullptr;
    if (!row) return;
    CLXTreeCtrlItem* next = nullptr;
    // Chosen before the row goes, while the indexes still fit. With rows 0 to 2 and a selected row
    // 2 deleted, there is no row 3, so row 1 is taken; deleting the only row leaves no selection.
    if (GetSelectedItem() == row) next = RowAt(item + 1) ? RowAt(item + 1) : RowAt(item - 1);
    DeleteItem(row);
    if (next) SelectItem(next, true);
}

// Position 0 is above the target and 1 is below it. A target step stands for its macro when a
// macro is dragged, and a row that is not a step is taken to be a macro row.
bool CMacrosTreeModel::MakeDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position, MacroDrop& drop) const
{
    auto* draggedStep = dynamic_cast<CMacroTreeCmdItem*>(dragged);
    auto* targetStep = dynamic_cast<CMacroTreeCmdItem*>(target);
    auto* targetMacroRow = static_cast<CMacroTreeItem*>(targetStep ? targetStep->GetOwner() : target);
    auto* draggedMacroRow = static_cast<CMacroTreeItem*>(draggedStep ? draggedStep->GetOwner() : dragged);
    if (!draggedMacroRow || !targetMacroRow) return false;
    drop.macro = draggedMacroRow->GetMacro();
    if (!draggedStep) {
        // A macro goes after the macro above the place it is dropped (none: first).
        if (!targetStep && position == 0) {
            // Above the first row the index is -1, so there is no row above and the macro goes
            // first.
            const CMacroTreeItem* above = RowAt(RowIndex(targetMacroRow) - 1);
            drop.afterMacro = above ? above->GetMacro() : nullptr;
        } else {
            drop.afterMacro = targetMacroRow->GetMacro();
        }
        return true;
    }
    drop.step = draggedStep->GetStep();
    drop.parent = targetMacroRow->GetMacro();
    // For a step, the row it goes after lies in the macro it is dropped into, or is that macro's
    // own row.
    drop.afterMacro = drop.parent;
    if (!targetStep) return position != 0; // onto or below a macro row: its first step
    // Any position but 1 puts the step before the target. Before the first step there is no
    // sibling, so afterStep stays null and the step goes first.
    if (position == 1) {
        drop.afterStep = targetStep->GetStep();
    } else {
        const auto* above = static_cast<const CMacroTreeCmdItem*>(targetStep->GetPrevSibling());
        drop.afterStep = above ? above->GetStep() : nullptr;
    }
    return true;
}

// Position 3 is refused outright. MakeDrop has to run before onDrop is called, since it fills the
// drop that is passed on. No row moves here.
void CMacrosTreeModel::NotifyDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position)
{
    MacroDrop drop;
    if (dragged && target && position != 3 && MakeDrop(dragged, target, position, drop) && onDrop) onDrop(drop);
}
