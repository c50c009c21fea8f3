/*
 * Shows the macros of one category as top-level rows with their steps as child rows, and turns
 * drags into MacroDrop requests. Each row carries plain pointers to its macro and step, so rows
 * are thrown away and rebuilt instead of edited. The shown category is an index into the manager's
 * groups; it is marked as in use while shown and must be shifted whenever groups are added, moved
 * or deleted. A drop changes no row here: it goes to the handler, and the rows follow the gallery.
 */
#include "src/panels/macros/MacrosTreeCtrl.h"

#include "src/galleries/macros/MacroManager.h"

#include <QDropEvent>

namespace {
// The row's macro and step (null for a macro row) are kept in these roles.
constexpr int kMacroRole = Qt::UserRole;
constexpr int kStepRole = Qt::UserRole + 1;
} // namespace

CMacrosTreeCtrl::CMacrosTreeCtrl(CMacroManager& manager, QWidget* parent)
    : QTreeWidget(parent), CWnd(this), m_manager(manager)
{
    SetDlgCtrlID(kControlId);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    m_manager.AddObserver(this);
}

// Ends the use that SetCategory began for the shown group, so that no group stays marked as in use
// by a tree that is gone.
CMacrosTreeCtrl::~CMacrosTreeCtrl()
{
    if (m_category >= 0) m_manager.EndUseGroup(m_category);
    m_manager.RemoveObserver(this);
}

// An index past the end becomes -1, which shows nothing: with 3 groups, 3 turns into -1.
void CMacrosTreeCtrl::SetCategory(int group)
{
    if (group >= m_manager.GetGroupCount()) group = -1;
    if (group != m_category) {
        // The new group's use begins before the old one's ends, while m_category still holds the
        // old index.
        m_manager.BeginUseGroup(group);
        m_manager.EndUseGroup(m_category);
        m_category = group;
        Rebuild();
    }
    // Sent even when the category stays the same, so the parent can bring its list back in line.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(kControlId, kCategoryChanged), 0);
}

CMacroItem* CMacrosTreeCtrl::MacroOf(const QTreeWidgetItem* row)
{
    return row ? static_cast<CMacroItem*>(row->data(0, kMacroRole).value<void*>()) : nullptr;
}

// A macro row has no value in the step role, so it gives null here; that is how the two kinds of
// row are told apart.
CCmd* CMacrosTreeCtrl::StepOf(const QTreeWidgetItem* row)
{
    return row ? static_cast<CCmd*>(row->data(0, kStepRole).value<void*>()) : nullptr;
}

CMacroItem* CMacrosTreeCtrl::GetSelectedMacro() const { return MacroOf(currentItem()); }

CCmd* CMacrosTreeCtrl::GetSelectedStep() const { return StepOf(currentItem()); }

// A step is looked for only below its own macro. A null macro matches no row, since each row built
// here has one.
QTreeWidgetItem* CMacrosTreeCtrl::FindRow(const CMacroItem* macro, const CCmd* step) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        if (MacroOf(row) != macro) continue;
        if (!step) return row;
        for (int j = 0; j < row->childCount(); ++j)
            if (StepOf(row->child(j)) == step) return row->child(j);
    }
    return nullptr;
}

bool CMacrosTreeCtrl::SelectRow(const CMacroItem* macro, const CCmd* step)
{
    QTreeWidgetItem* row = FindRow(macro, step);
    if (!row) return false;
    setCurrentItem(row);
    scrollToItem(row);
    return true;
}

void CMacrosTreeCtrl::Rebuild()
{
    // The old pointers are only compared with those of the new rows and never followed, so the
    // macro or step may be gone by now.
    const CMacroItem* selectedMacro = GetSelectedMacro();
    const CCmd* selectedStep = GetSelectedStep();
    clear();
    const CGalleryGroup* group = m_manager.GetGroup(m_category);
    for (int i = 0; group && i < group->GetItemCount(); ++i) {
        auto* macro = dynamic_cast<CMacroItem*>(group->GetItem(i));
        if (!macro) continue;
        auto* row = new QTreeWidgetItem(this, {QString::fromStdString(macro->GetName())});
        row->setData(0, kMacroRole, QVariant::fromValue<void*>(macro));
        for (const Kernel::CPtr<CCmd>& step : macro->GetCommands()) {
            auto* stepRow = new QTreeWidgetItem(row, {QString::fromStdString(step->GetDescription(0))});
            stepRow->setData(0, kMacroRole, QVariant::fromValue<void*>(macro));
            stepRow->setData(0, kStepRole, QVariant::fromValue<void*>(step.get()));
            // Nothing can be dropped onto a step, only above or below it.
            stepRow->setFlags(stepRow->flags() & ~Qt::ItemIsDropEnabled);
        }
        row->setExpanded(true);
    }
    // If the step has gone, its macro's row is selected instead; if the macro has gone too,
    // nothing is.
    if (!SelectRow(selectedMacro, selectedStep)) SelectRow(selectedMacro, nullptr);
}

void CMacrosTreeCtrl::RebuildIfShown(int group)
{
    if (group == m_category) Rebuild();
}

void CMacrosTreeCtrl::OnGroupAdded(CGalleryObserver* sender, int group)
{
    // The index is shifted first, so that SetCategory ends the use of the right group. With 2
    // shown and a group added at 2, the shown one becomes 3; SetCategory(2) then begins 2 and ends
    // 3.
    if (m_category >= group) ++m_category;
    if (sender == this) SetCategory(group);
}

// The same group stays shown and only its index changes, so no rebuild is needed. Moving 1 to 3
// turns a shown 2 into 1; moving 3 to 1 turns it into 3.
void CMacrosTreeCtrl::OnGroupMoved(CGalleryObserver*, int from, int to)
{
    if (m_category == from)
        m_category = to;
    else if (from < m_category && m_category <= to)
        --m_category;
    else if (to <= m_category && m_category < from)
        ++m_category;
}

void CMacrosTreeCtrl::OnGroupDeleted(CGalleryObserver*, int group)
{
    if (group == m_category) {
        // The group is still listed: let it go now, then show none.
        m_manager.EndUseGroup(m_category);
        m_category = -1;
        clear();
    } else if (group < m_category) {
        --m_category;
    }
}

// Fills the drop from the dragged row, the row under the pointer and the indicator's place; false
// means that the drop is refused.
bool CMacrosTreeCtrl::MakeDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, DropIndicatorPosition where,
                               MacroDrop& drop) const
{
    drop.macro = MacroOf(dragged);
    drop.step = StepOf(dragged);
    if (!drop.macro) return false;
    if (!drop.step) {
        // A macro goes after the macro row above the indicator (none: first).
        if (!target || where == OnViewport) {
            // Dropped on empty space, a macro goes after the last one.
            drop.afterMacro = topLevelItemCount() ? MacroOf(topLevelItem(topLevelItemCount() - 1)) : nullptr;
        } else {
            QTreeWidgetItem* macroRow = target->parent() ? target->parent() : target;
            const int index = indexOfTopLevelItem(macroRow);
            const bool above = where == AboveItem && !target->parent();
            // Above the row at index 2 means after the one at index 1; above index 0 leaves null,
            // which puts the macro first. A step row as target counts as its macro's row.
            drop.afterMacro = above ? (index > 0 ? MacroOf(topLevelItem(index - 1)) : nullptr) : MacroOf(macroRow);
        }
        return true;
    }
    if (!target) return false;
    if (target->parent()) {
        // Next to a step: into its macro, after it or after the step before it.
        drop.parent = MacroOf(target);
        drop.afterMacro = drop.parent;
        if (where == AboveItem) {
            const int index = target->parent()->indexOfChild(target);
            // Above the first step there is no step to go after, so null stands for the start of
            // the macro.
            drop.afterStep = index > 0 ? StepOf(target->parent()->child(index - 1)) : nullptr;
        } else {
            drop.afterStep = StepOf(target);
        }
        return true;
    }
    // The place above a macro row belongs to no macro's steps, so a step cannot go there.
    if (where == AboveItem) return false;
    drop.parent = MacroOf(target); // onto or below a macro row: its first step
    return true;
}

void CMacrosTreeCtrl::dropEvent(QDropEvent* event)
{
    MacroDrop drop;
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // With single selection, the current row is taken to be the dragged one.
    const bool made = MakeDrop(currentItem(), target, dropIndicatorPosition(), drop);
    // The rows stay as they are: the gallery moves the macro or step and the tree follows it.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (made && m_dropHandler) m_dropHandler(drop);
}
