/*
 * Keeps the rows of the tree and their buttons as an owned hierarchy and answers what layout,
 * drawing and mouse input ask of it. A row owns its buttons and child rows, while the pointers
 * back to the owner and the tree own nothing. A press goes from the row to the button under the
 * point, which updates its own state, asks the tree for a repaint and reports its id to the row's
 * OnCommand. Hit tests and drop positions use the rectangles of the last layout, so they hold only
 * while that layout is current.
 */
#include "src/dialogs/controls/LXTreeItems.h"

#include "src/dialogs/controls/LXTreeModel.h"

#include <algorithm>

void CLXTreeItemCtrl::Init(const CRect& rect, CLXTreeCtrlItem* owner, int id)
{
    m_rect = rect;
    m_owner = owner;
    m_id = id;
}

// --- buttons ---

void CLXTreeItemButton::Init(UINT style, const CRect& rect, CLXTreeCtrlItem* owner, int id)
{
    m_style = style;
    CLXTreeItemCtrl::Init(rect, owner, id);
}

void CLXTreeItemButton::InvalidateInTree()
{
    if (m_owner && m_owner->GetTree()) m_owner->GetTree()->InvalidateRect(m_rect);
}

void CLXTreeItemButton::SetText(const std::string& text)
{
    m_caption = text;
    InvalidateInTree();
}

void CLXTreeItemButton::SetChecked(bool checked)
{
    m_checked = checked;
    InvalidateInTree();
}

// Changes the look alone: a button drawn as disabled still takes presses and sends its command.
void CLXTreeItemButton::SetEnabled(bool enabled)
{
    m_enabledLook = enabled;
    InvalidateInTree();
}

void CLXTreeItemButton::SetUnderline(bool underline)
{
    m_underline = underline;
    InvalidateInTree();
}

void CLXTreeItemButton::SetImage(const QImage& image)
{
    m_image = image;
    InvalidateInTree();
}

void CLXTreeItemButton::SetImageStrip(const QImage& strip, int checkedCell, int uncheckedCell, int cellWidth)
{
    m_strip = strip;
    m_checkedCell = checkedCell;
    m_uncheckedCell = uncheckedCell;
    m_cellWidth = cellWidth;
}

void CLXTreeItemButton::OnLButtonDown(UINT, CPoint)
{
    // Flipped before the command goes out, so a handler that reads IsChecked gets the new state.
    if (m_style & Toggle) m_checked = !m_checked;
    InvalidateInTree();
    // The command may rebuild the tree and delete this button: nothing of it is touched after.
    if (m_notifyOnPress && m_owner) m_owner->OnCommand(m_id);
}

void CLXTreeItemButton::OnLButtonUp(UINT, CPoint)
{
    if (!m_notifyOnPress && m_owner) m_owner->OnCommand(m_id);
}

// --- rows ---

CLXTreeCtrlItem::~CLXTreeCtrlItem() = default;

void CLXTreeCtrlItem::OnLButtonDown(UINT flags, CPoint point)
{
    if (CLXTreeItemButton* button = HitTestControl(point)) {
        button->OnLButtonDown(flags, point);
    } else if (m_tree) {
        m_tree->SelectItem(this, true);
    }
}

bool CLXTreeCtrlItem::IsSelected() const
{
    return m_tree && m_tree->IsItemSelected(this);
}

// The tree's common height takes precedence; m_ownRowHeight counts only while the row has no tree.
int CLXTreeCtrlItem::GetRowHeight() const
{
    return m_tree ? m_tree->GetDefaultItemHeight() : m_ownRowHeight;
}

// Counts the row and, while it is expanded, what is shown below it. At 36 a row, three children of
// which one is open with two of its own give 36 * 6 = 216; collapsed, the same row is 36.
int CLXTreeCtrlItem::GetHeight() const
{
    int height = GetRowHeight();
    if (m_expanded)
        for (const auto& child : m_children) height += child->GetHeight();
    return height;
}

CLXTreeCtrlItem* CLXTreeCtrlItem::FindItemAt(CPoint point)
{
    return HitTestItem(point);
}

CLXTreeCtrlItem* CLXTreeCtrlItem::HitTestItem(CPoint point)
{
    if (HitTest(point)) return this;
    // Collapsed children keep the rectangles of an earlier layout and could answer for places
    // where other rows now lie.
    if (!m_expanded) return nullptr;
    for (const auto& child : m_children)
        if (CLXTreeCtrlItem* hit = child->HitTestItem(point)) return hit;
    return nullptr;
}

int CLXTreeCtrlItem::GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const
{
    // A row cannot land on itself or below itself, which would cut the branch loose from the tree.
    if (!dragged || dragged == this || dragged->IsDescendant(this)) return 3;
    if (m_group) {
        // For a group from 100 to 136 the third is 12: y 113 to 123 means into, 112 and less
        // before, 124 and more after. Other rows split at the middle, 118.
        const int third = m_rect.Height() / 3;
        if (point.y > m_rect.top + third && point.y < m_rect.bottom - third) return 2;
    }
    return point.y >= (m_rect.top + m_rect.bottom) / 2 ? 1 : 0;
}

void CLXTreeCtrlItem::UpdateState(WPARAM code, void* hint)
{
    for (const auto& child : m_children) child->UpdateState(code, hint);
}

void CLXTreeCtrlItem::AddControl(CLXTreeItemButton* button)
{
    button->SetOwner(this);
    m_controls.emplace_back(button);
}

void CLXTreeCtrlItem::AddChild(CLXTreeCtrlItem* child)
{
    // Only the owner is set here. The tree pointer comes from SetTree, and without it IsSelected
    // is false and the row's buttons request no repaint.
    child->SetOwner(this);
    m_children.emplace_back(child);
}

void CLXTreeCtrlItem::InsertChild(CLXTreeCtrlItem* child, size_t index)
{
    InsertOwnedChild(std::unique_ptr<CLXTreeCtrlItem>(child), index);
}

void CLXTreeCtrlItem::InsertOwnedChild(std::unique_ptr<CLXTreeCtrlItem> child, size_t index)
{
    child->SetOwner(this);
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + std::ptrdiff_t(index), std::move(child));
}

void CLXTreeCtrlItem::RemoveControl(CLXTreeItemButton* button)
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(), [button](const auto& c) { return c.get() == button; });
    if (it == m_controls.end()) return;
    (void)it->release();
    m_controls.erase(it);
}

std::unique_ptr<CLXTreeCtrlItem> CLXTreeCtrlItem::ReleaseChild(CLXTreeCtrlItem* child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    std::unique_ptr<CLXTreeCtrlItem> owned = std::move(*it);
    m_children.erase(it);
    return owned;
}

void CLXTreeCtrlItem::DeleteChild(CLXTreeCtrlItem* child)
{
    // The returned pointer is dropped at once, which deletes the row with its descendants; a row
    // that is not a direct child is left alone.
    ReleaseChild(child);
}

void CLXTreeCtrlItem::DeleteAllChildren()
{
    m_children.clear();
}

CLXTreeCtrlItem* CLXTreeCtrlItem::GetPrevSibling() const
{
    if (!m_owner) return nullptr;
    const auto& list = m_owner->m_children;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].get() == this) return list[i - 1].get();
    return nullptr;
}

CLXTreeCtrlItem* CLXTreeCtrlItem::GetNextSibling() const
{
    if (!m_owner) return nullptr;
    const auto& list = m_owner->m_children;
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].get() == this) return list[i + 1].get();
    return nullptr;
}

CLXTreeItemButton* CLXTreeCtrlItem::HitTestControl(CPoint point) const
{
    for (const auto& button : m_controls)
        if (button->IsVisible() && button->HitTest(point)) return button.get();
    return nullptr;
}

CLXTreeItemButton* CLXTreeCtrlItem::FindControl(int id) const
{
    CLXTreeItemButton* found = nullptr;
    for (const auto& button : m_controls)
        if (button->GetId() == id) found = button.get();
    return found;
}

bool CLXTreeCtrlItem::HasControl(const CLXTreeItemButton* button) const
{
    return std::any_of(m_controls.begin(), m_controls.end(), [button](const auto& c) { return c.get() == button; });
}

bool CLXTreeCtrlItem::IsDescendant(const CLXTreeCtrlItem* item) const
{
    for (const auto& child : m_children)
        if (child.get() == item || child->IsDescendant(item)) return true;
    return false;
}

void CLXTreeCtrlItem::SetColours(COLORREF background, COLORREF light, COLORREF dark)
{
    m_background = background;
    m_light = light;
    m_dark = dark;
}
