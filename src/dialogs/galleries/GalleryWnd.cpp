/*
 * Shows one gallery group as a grid and turns clicks, keys and menu choices into calls on the
 * manager. Changes return through the observer methods, which keep m_shownGroup pointing at the
 * same group while indices shift. m_commandItem is the item that commands act on and is separate
 * from the grid's selection: choosing a cell or building the menu sets it, while changing group,
 * adding or deleting resets it to -1. Whenever m_shownGroup changes to another group, the old one
 * must be released under its current index.
 */
#include "src/dialogs/galleries/GalleryWnd.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/dialogs/galleries/GalleryPainterCanvas.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kGalleryBackgroundColour = 1000;
// One pixel for the grid line at the right and bottom, and one of margin on either side of the
// picture.
constexpr int kCellSpacing = 3;

} // namespace

// Opens on the group shown last if that index still exists, else on the first; an empty gallery
// leaves -1. ShowGroup is used rather than SelectGroup, so the parent hears nothing during
// construction.
CGalleryWnd::CGalleryWnd(CGalleryManager& manager, bool groupCommands, QWidget* parent)
    : CItemWnd(parent), m_manager(manager), m_groupCommands(groupCommands)
{
    m_manager.AddObserver(this);
    const int last = m_manager.GetLastShownGroup();
    if (last >= 0 && last < m_manager.GetGroupCount())
        ShowGroup(last);
    else if (m_manager.GetGroupCount() > 0)
        ShowGroup(0);
}

// Undoes the constructor in reverse: the group is released before the window unregisters. The
// index is remembered for the next window before it is cleared.
CGalleryWnd::~CGalleryWnd()
{
    m_manager.EndUseGroup(m_shownGroup);
    m_manager.SetLastShownGroup(m_shownGroup);
    m_shownGroup = -1;
    m_manager.RemoveObserver(this);
}

void CGalleryWnd::ShowGroup(int index)
{
    // The new group is taken before the old one goes, so showing a group again keeps it loaded.
    m_manager.BeginUseGroup(index);
    // m_shownGroup is -1 on the first call, and index is -1 when the last group is being deleted,
    // so both manager calls can receive -1.
    m_manager.EndUseGroup(m_shownGroup);
    m_shownGroup = index;
    // Item numbers belong to the old group and would mean other items in the new one.
    m_commandItem = -1;
    SetSelection(-1, false);
    ScrollToCell(0, 0, false);
    update();
}

void CGalleryWnd::SelectGroup(int index)
{
    ShowGroup(index);
    NotifyParent(*this, kGroupChanged);
}

// Goes by the command item, not the highlighted cell, so it can differ from the grid's selection,
// for instance after an item was added.
CGalleryItem* CGalleryWnd::GetSelectedItem() const
{
    const CGalleryGroup* group = ShownGroup();
    return group ? group->GetItem(m_commandItem) : nullptr;
}

bool CGalleryWnd::IsGroupEditable() const
{
    const CGalleryGroup* group = ShownGroup();
    return group && group->IsWritable();
}

int CGalleryWnd::GetItemCount() const
{
    const CGalleryGroup* group = ShownGroup();
    return group ? group->GetItemCount() : 0;
}

CSize CGalleryWnd::GetCellSize() const
{
    const CSize item = m_manager.GetItemSize();
    return CSize(item.cx + kCellSpacing, item.cy + kCellSpacing);
}

// Draws the lines at the cell's bottom and right, which also separate it from its neighbours, then
// the picture inside them. Everything is limited to the update rectangle.
void CGalleryWnd::DrawItem(QPainter& painter, int index, const CRect& cell, const CRect& update)
{
    const CGalleryGroup* group = ShownGroup();
    const CGalleryItem* item = group ? group->GetItem(index) : nullptr;
    if (!item) return;
    painter.setPen(Qt::black);
    // Right and bottom edges are exclusive while drawLine includes its end point, hence the 1
    // taken off.
    if (cell.bottom - 1 < update.bottom)
        painter.drawLine(std::max(cell.left, update.left), cell.bottom - 1, std::min(cell.right, update.right) - 1,
                         cell.bottom - 1);
    if (cell.right - 1 < update.right)
        painter.drawLine(cell.right - 1, std::max(cell.top, update.top), cell.right - 1,
                         std::min(cell.bottom, update.bottom) - 1);
    // Gives the item exactly the size the manager asked for: a 32-pixel item has a 35-pixel cell,
    // and the picture runs from 1 to 33.
    const CRect picture(cell.left + 1, cell.top + 1, cell.right - 2, cell.bottom - 2);
    CRect visible;
    if (!visible.IntersectRect(picture, update)) return;
    CGalleryPainterCanvas canvas(painter);
    painter.save();
    // The clip keeps an item from painting over the lines or other cells; restore lifts it before
    // the next cell is drawn.
    painter.setClipRect(QRect(visible.left, visible.top, visible.Width(), visible.Height()));
    item->DrawItem(canvas, picture, visible);
    painter.restore();
}

// The command item is set before the parent is told, so a parent that calls GetSelectedItem while
// handling the message gets the new choice.
void CGalleryWnd::ChooseItem(int index)
{
    m_commandItem = index;
    NotifyParent(*this, kItemChosen);
}

void CGalleryWnd::SelectItem(int index, UINT keyFlags, CPoint pointInCell)
{
    CItemWnd::SelectItem(index, keyFlags, pointInCell);
    ChooseItem(index);
}

void CGalleryWnd::OnItemContextMenu(int index, UINT, CPoint pointInCell)
{
    // The cell must be selected first, because BuildContextMenu takes the command item from the
    // selection.
    SetSelection(index, true);
    const CRect cell = GetItemRect(index);
    ShowContextMenu(mapToGlobal(QPoint(cell.left + pointInCell.x, cell.top + pointInCell.y)));
}

void CGalleryWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton && HitTest(CPoint(at.x(), at.y())) < 0) {
        // Outside the cells the menu still offers what needs no item.
        setFocus(Qt::MouseFocusReason);
        ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    CItemWnd::mousePressEvent(event);
}

void CGalleryWnd::keyPressEvent(QKeyEvent* event)
{
    // Space chooses the highlighted cell as a click would. Without a selection the key goes on to
    // the base class.
    if (event->key() == Qt::Key_Space && GetSelectedIndex() >= 0) {
        ChooseItem(GetSelectedIndex());
        return;
    }
    CItemWnd::keyPressEvent(event);
}

COLORREF CGalleryWnd::GetBkColour() const
{
    // Preset with the system's window colour, which remains the result if the theme lookup leaves
    // the variable unchanged.
    COLORREF colour = GetSysColor(COLOR_WINDOW);
    OUIXTPMetrics::GetXTPColour(kGalleryBackgroundColour, colour);
    return colour;
}

void CGalleryWnd::GetItemToolTip(int index, std::string& text) const
{
    const CGalleryGroup* group = ShownGroup();
    const CGalleryItem* item = group ? group->GetItem(index) : nullptr;
    text = item ? item->GetName() : std::string();
}

// Has a side effect: it makes the selected cell the command item, or -1 when there is none, and
// OnCommand later acts on that. The manager decides which item entries exist, and the window
// decides whether they are enabled.
std::vector<CGalleryWnd::MenuEntry> CGalleryWnd::BuildContextMenu()
{
    m_commandItem = GetSelectedIndex();
    const bool writable = IsGroupEditable();
    // Editing and deleting need a writable group and a selected item; adding needs just the
    // writable group.
    const bool itemCommands = writable && m_commandItem >= 0;
    std::vector<MenuEntry> menu;
    UINT flags = 0;
    std::string text;
    if (m_manager.GetAddItemText(flags, text))
        menu.push_back({ID_ADD_ITEM, text, writable && !(flags & CGalleryManager::kMenuGrayed)});
    // Cleared before the next query so that bits set for one entry do not carry over to another.
    flags = 0;
    if (m_manager.GetEditItemText(flags, text)) menu.push_back({ID_EDIT_ITEM, text, itemCommands});
    flags = 0;
    if (m_manager.GetDeleteItemText(flags, text)) menu.push_back({ID_DELETE_ITEM, text, itemCommands});
    std::vector<CGalleryManager::MenuEntry> extra;
    m_manager.AddContextMenuItems(extra, itemCommands, writable);
    for (const auto& entry : extra) menu.push_back({entry.id, entry.text, entry.enabled});
    if (m_groupCommands) {
        // The separator is left out when no item entries precede the category commands.
        if (!menu.empty()) menu.push_back({});
        menu.push_back({ID_ADD_CATEGORY, GalleryStrings::Text(GalleryStrings::IDS_ADD_CATEGORY), true});
        menu.push_back({ID_EDIT_CATEGORY, GalleryStrings::Text(GalleryStrings::IDS_EDIT_CATEGORY), writable});
        menu.push_back({ID_DELETE_CATEGORY, GalleryStrings::Text(GalleryStrings::IDS_DELETE_CATEGORY), writable});
    }
    return menu;
}

// Blocks until the menu closes. The chosen id travels as the action's data and is sent as
// WM_COMMAND, so with no owner it ends up in OnCommand; a given owner has to handle the ids
// itself. Dismissing the menu sends nothing.
void CGalleryWnd::ShowContextMenu(QPoint screenPoint, CWnd* owner)
{
    QMenu menu(this);
    for (const MenuEntry& entry : BuildContextMenu()) {
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(entry.text));
        action->setData(entry.id);
        action->setEnabled(entry.enabled);
    }
    if (QAction* chosen = menu.exec(screenPoint))
        (owner ? owner : this)->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen->data().toUInt()), 0), 0);
}

// Passes this window as sender with each request, which lets OnGroupAdded recognise its own new
// category. Ids not listed go to the base class.
bool CGalleryWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    switch (id) {
    case ID_ADD_ITEM: m_manager.CreateItem(m_shownGroup, this); return true;
    case ID_EDIT_ITEM: m_manager.EditItem(m_shownGroup, m_commandItem, this); return true;
    case ID_RENAME_ITEM: m_manager.RenameItem(m_shownGroup, m_commandItem, this); return true;
    case ID_DELETE_ITEM: m_manager.DeleteItem(m_shownGroup, m_commandItem, this); return true;
    case ID_ADD_CATEGORY: m_manager.NewGroup(this); return true;
    case ID_EDIT_CATEGORY: m_manager.RenameGroup(m_shownGroup, this); return true;
    case ID_DELETE_CATEGORY: m_manager.DeleteGroup(m_shownGroup, this); return true;
    default: return CItemWnd::OnCommand(wParam, lParam);
    }
}

void CGalleryWnd::OnGroupAdded(CGalleryObserver* sender, int group)
{
    // With group 2 shown, an insertion at 1 makes it 3. This must come before SelectGroup, which
    // releases the old group by this index.
    if (group <= m_shownGroup) ++m_shownGroup; // the shown group moved down the list
    if (sender == this) SelectGroup(group);
}

// Groups outside the span between from and to keep their index. Moving 1 to 4 turns a shown 3 into
// 2 and a shown 1 into 4; moving 4 to 1 turns a shown 3 into 4. The same group stays on view, so
// nothing is redrawn.
void CGalleryWnd::OnGroupMoved(CGalleryObserver*, int from, int to)
{
    if (m_shownGroup < std::min(from, to) || m_shownGroup > std::max(from, to)) return;
    if (m_shownGroup == from)
        m_shownGroup = to;
    else
        m_shownGroup += from < to ? -1 : 1;
}

// Runs while the group is still counted by the manager, so a count of 1 means that none will
// remain. If the shown group goes, its predecessor takes over, as its index is not affected by the
// deletion.
void CGalleryWnd::OnGroupDeleted(CGalleryObserver*, int group)
{
    if (group == m_shownGroup) {
        if (group > 0) {
            SelectGroup(group - 1);
        } else if (m_manager.GetGroupCount() == 1) {
            SelectGroup(-1);
        } else {
            // The parent is notified inside this call and therefore still reads index 1 from
            // GetShownGroup.
            SelectGroup(1);
            m_shownGroup = 0; // the second group becomes the first once the deletion is done
        }
    } else if (group < m_shownGroup) {
        // The shown group moves up one place: 3 becomes 2 when group 1 is deleted.
        --m_shownGroup;
    }
}

void CGalleryWnd::OnItemAdded(CGalleryObserver*, int group, int item)
{
    // Reset even for an addition to another group, so a command needs a fresh choice afterwards.
    m_commandItem = -1;
    if (group != m_shownGroup) return;
    // The scroll range has to include the new item before EnsureVisible can scroll to it.
    UpdateScrollBars();
    EnsureVisible(item);
    InvalidateItem(item);
}

void CGalleryWnd::OnItemChanged(CGalleryObserver*, int group, int item)
{
    if (group == m_shownGroup) InvalidateItem(item);
}

void CGalleryWnd::OnItemDeleted(CGalleryObserver*, int group, int item)
{
    m_commandItem = -1;
    if (group != m_shownGroup) return;
    // The item is already gone from the count here. If the selected last item 4 of five is
    // deleted, the count is 4 and the selection moves to 3; deleting the sole item gives -1, which
    // clears it. The stored selection is compared because it still holds the old number.
    if (item >= GetItemCount() && item == Grid().GetStoredSelection()) {
        const int previous = GetItemCount() - 1;
        SetSelection(previous, false);
        if (previous >= 0) EnsureVisible(previous);
    }
    update();
}
