/*
 * Runs the tree without a window: it lays out the rows, scrolls, selects and follows the mouse,
 * and tells its host, if there is one, what to repaint or report. Rows hang below a root that is
 * itself not laid out, and their rectangles are in client coordinates, already shifted by the
 * scroll position, so hit tests take mouse points as they come. Selected, pressed and dragged rows
 * are plain pointers into the tree; they are cleared before rows are deleted, and a generation
 * counter tells the mouse handlers that a deletion happened during a call.
 */
#include "src/dialogs/controls/LXTreeModel.h"

#include <algorithm>
#include <cstdlib>

bool CLXTreeModel::s_lastClickWasDouble = false;

CLXTreeModel::CLXTreeModel(int childOrder) : m_childOrder(childOrder) {}

CLXTreeModel::~CLXTreeModel()
{
    m_selected.clear();
    m_pressed = m_dragged = m_dropTarget = nullptr;
}

void CLXTreeModel::Repaint()
{
    if (m_host) m_host->Repaint();
}

void CLXTreeModel::InvalidateRect(const CRect& rect)
{
    if (m_host) m_host->InvalidateRect(rect);
}

// --- rows ---

void CLXTreeModel::AddItem(CLXTreeCtrlItem* item, bool redraw)
{
    m_root.AddChild(item);
    if (!redraw) return;
    RecalcLayout();
    Repaint();
}

void CLXTreeModel::InsertItem(CLXTreeCtrlItem* item, CLXTreeCtrlItem* parent, CLXTreeCtrlItem* predecessor)
{
    // A top-level row may have no owner or m_root as its owner; both leave parent null here, which
    // means the top level.
    if (!parent && predecessor && predecessor->GetOwner() && predecessor->GetOwner() != &m_root)
        parent = predecessor->GetOwner();
    CLXTreeCtrlItem& list = parent ? *parent : m_root;
    // Without a predecessor, or with one from another list, the row goes to the front.
    size_t index = 0;
    const auto& children = list.GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == predecessor) index = i + 1;
    list.InsertChild(item, index);
    if (!parent) item->SetOwner(nullptr);
}

bool CLXTreeModel::Holds(const CLXTreeCtrlItem* subtree, const CLXTreeCtrlItem* item) const
{
    return item && (item == subtree || subtree->IsDescendant(item));
}

void CLXTreeModel::ForgetSubtree(const CLXTreeCtrlItem* item)
{
    // The child lists are walked to decide this, so it has to run while the rows still exist.
    std::erase_if(m_selected, [&](CLXTreeCtrlItem* selected) { return Holds(item, selected); });
    if (Holds(item, m_pressed)) m_pressed = nullptr;
    if (Holds(item, m_dragged) || Holds(item, m_dropTarget)) EndDrag();
}

void CLXTreeModel::DeleteItem(CLXTreeCtrlItem* item)
{
    if (!item) return;
    // OnLButtonDown and OnLButtonUp compare this count around a row's handler and stop using their
    // row pointers when it has changed.
    ++m_generation;
    ForgetSubtree(item);
    const bool topLevel = std::any_of(m_root.GetChildren().begin(), m_root.GetChildren().end(),
                                      [item](const auto& row) { return row.get() == item; });
    if (topLevel) m_root.DeleteChild(item);
    RecalcLayout();
    Repaint();
}

void CLXTreeModel::DeleteAllItems()
{
    ++m_generation;
    ForgetSubtree(&m_root);
    m_root.DeleteAllChildren();
    m_selected.clear();
    UpdateScrollBars();
    Repaint();
}

CLXTreeCtrlItem* CLXTreeModel::FindItemByData(const void* data) const
{
    struct Finder {
        static CLXTreeCtrlItem* In(const CLXTreeCtrlItem& list, const void* data)
        {
            for (const auto& row : list.GetChildren()) {
                if (row->GetData() == data) return row.get();
                if (row->IsGroup())
                    if (CLXTreeCtrlItem* found = In(*row, data)) return found;
            }
            return nullptr;
        }
    };
    return Finder::In(m_root, data);
}

CLXTreeCtrlItem* CLXTreeModel::ItemAt(CPoint point)
{
    for (const auto& row : m_root.GetChildren())
        if (CLXTreeCtrlItem* hit = row->HitTestItem(point)) return hit;
    return nullptr;
}

// --- layout and scrolling ---

void CLXTreeModel::ForEachTopLevelInOrder(const auto& visit) const
{
    const auto& rows = m_root.GetChildren();
    // Order 1 shows the list front to back; any other value shows it from the back, so the row
    // added last comes first.
    if (m_childOrder == 1)
        for (const auto& row : rows) visit(row.get());
    else
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) visit(it->get());
}

void CLXTreeModel::RecalcLayout()
{
    int y = -m_scrollPos;
    ForEachTopLevelInOrder([&](CLXTreeCtrlItem* row) {
        LayoutItem(row, CPoint(0, y));
        y += row->GetHeight();
    });
    UpdateScrollBars();
}

void CLXTreeModel::LayoutItem(CLXTreeCtrlItem* item, CPoint topLeft)
{
    item->SetRect(CRect(topLeft.x, topLeft.y, m_width, topLeft.y + item->GetRowHeight()));
    if (!item->IsExpanded() || item->GetChildren().empty()) return;
    int y = topLeft.y + item->GetRowHeight();
    auto place = [&](CLXTreeCtrlItem* child) {
        LayoutItem(child, CPoint(topLeft.x + m_indent, y));
        y += child->GetHeight();
    };
    const auto& children = item->GetChildren();
    if (m_childOrder == 1)
        for (const auto& child : children) place(child.get());
    else
        for (auto it = children.rbegin(); it != children.rend(); ++it) place(it->get());
}

void CLXTreeModel::UpdateItemStates(WPARAM code, void* hint)
{
    m_root.UpdateState(code, hint);
}

int CLXTreeModel::GetTotalHeight() const
{
    int total = 0;
    for (const auto& row : m_root.GetChildren()) total += row->GetHeight();
    return total;
}

void CLXTreeModel::UpdateScrollBars()
{
    const int total = GetTotalHeight();
    const int page = m_client.cy;
    // Keeps the last page filled: with 360 pixels of rows and a page of 200, a position of 180 is
    // pulled back to 160.
    if (total < page)
        m_scrollPos = 0;
    else if (total < page + m_scrollPos)
        m_scrollPos = total - page;
    if (m_host) m_host->SetScrollInfo(total - 1, page, m_scrollPos, m_alwaysShowScrollBar);
}

void CLXTreeModel::SetClientSize(CSize size)
{
    m_client = size;
    m_width = size.cx;
    // Comes before the layout, because a taller client can lower the scroll position and the rows
    // must be placed from the new one.
    UpdateScrollBars();
    RecalcLayout();
}

void CLXTreeModel::SetScrollPos(int position)
{
    // Zero when the rows fit, since std::clamp needs a lower bound that is not above the upper
    // one.
    const int highest = std::max(0, GetTotalHeight() - m_client.cy);
    position = std::clamp(position, 0, highest);
    if (position == m_scrollPos) return;
    m_scrollPos = position;
    RecalcLayout();
    Repaint();
}

void CLXTreeModel::Scroll(ScrollRequest request, int thumb)
{
    const int maximum = GetTotalHeight() - 1;
    const int page = m_client.cy;
    int position = m_scrollPos;
    switch (request) {
    case LineUp: position = std::max(0, position - m_itemHeight); break;
    case LineDown:
        position += m_itemHeight;
        if (position + page > maximum) position = maximum - page + 1;
        break;
    case PageUp:
    case PageDown: {
        // Whole rows only: a page of 200 with rows of 36 steps by 180, which leaves part of the
        // old page in view. The max avoids a division by zero.
        const int step = m_itemHeight * (page / std::max(1, m_itemHeight));
        position += request == PageUp ? -step : step;
        position = std::clamp(position, 0, std::max(0, maximum));
        break;
    }
    case Thumb: position = thumb; break;
    }
    SetScrollPos(position);
}

void CLXTreeModel::Wheel(int delta)
{
    Scroll(delta > 0 ? LineUp : LineDown);
}

// --- selection ---

bool CLXTreeModel::IsItemSelected(const CLXTreeCtrlItem* item) const
{
    return std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end();
}

CLXTreeCtrlItem* CLXTreeModel::GetSelectedItem() const
{
    return m_selected.size() == 1 ? m_selected.front() : nullptr;
}

// Reads the rectangle of the last layout and only moves the scroll position; the caller has to lay
// out again. A row from 190 to 226 in a client 200 high scrolls by 26.
void CLXTreeModel::MakeVisible(const CLXTreeCtrlItem* item)
{
    const CRect& r = item->GetRect();
    if (r.top < 0)
        m_scrollPos += r.top;
    else if (r.bottom > m_client.cy)
        m_scrollPos += r.bottom - m_client.cy;
}

void CLXTreeModel::SelectItem(CLXTreeCtrlItem* item, bool clearFirst)
{
    if (clearFirst) m_selected.clear();
    if (!item) {
        Repaint();
        return;
    }
    if (!IsItemSelected(item)) m_selected.push_back(item);
    MakeVisible(item);
    RecalcLayout();
    Repaint();
    LXTreeNotify notify;
    notify.hdr.code = LXTreeCodes::kSelectionChanged;
    // Sent last, after selection, scroll position and layout have been updated, and also when the
    // row was already selected.
    if (m_host) m_host->SendNotify(notify);
}

// --- mouse ---

void CLXTreeModel::OnLButtonDown(UINT flags, CPoint point)
{
    m_dragAllowed = false;
    m_buttonDown = true;
    m_downPoint = m_lastMouse = point;
    m_pressed = nullptr;
    CLXTreeCtrlItem* row = ItemAt(point);
    if (!row) return;
    m_dragAllowed = row->IsEnabled(point);
    s_lastClickWasDouble = false;
    const unsigned generation = m_generation;
    row->OnLButtonDown(flags, point);
    // A command run from the press may have rebuilt the tree and deleted the row.
    if (generation == m_generation) m_pressed = row;
}

void CLXTreeModel::OnMouseMove(UINT, CPoint point)
{
    m_lastMouse = point;
    if (!m_trackMouse || !m_pressed) return;
    // More than three pixels on either axis start a drag: pressed at x 10, the pointer may reach
    // 13 without one, and 14 starts it.
    if (!m_dragging && m_buttonDown &&
        (std::abs(point.x - m_downPoint.x) > 3 || std::abs(point.y - m_downPoint.y) > 3) && m_dragAllowed) {
        m_dragging = true;
        m_dragged = m_pressed;
        if (m_host) m_host->BeginDrag();
    }
    if (!m_dragging) return;
    const bool outside = point.x < 0 || point.y < 0 || point.x >= m_client.cx || point.y >= m_client.cy;
    // When DragOut returns true the drag ends here without a drop, and the cleared m_buttonDown
    // makes OnLButtonUp ignore the release that follows.
    if (outside && DragOut(m_dragged)) {
        m_buttonDown = false;
        m_dragAllowed = false;
        m_pressed = nullptr;
        EndDrag();
        Repaint();
        return;
    }
    DragMove(point);
}

void CLXTreeModel::DragMove(CPoint point)
{
    CLXTreeCtrlItem* target = ItemAt(point);
    const int position = target ? target->GetDropPosition(m_dragged, point) : 3;
    if (target == m_dropTarget && position == m_dropPosition) return;
    m_dropTarget = target;
    m_dropPosition = position;
    Repaint();
}

void CLXTreeModel::EndDrag()
{
    // The host hears of the end once, after the state is cleared; calling this with no drag
    // running sends it nothing.
    const bool wasDragging = m_dragging;
    m_dragging = false;
    m_dragged = m_dropTarget = nullptr;
    m_dropPosition = 3;
    if (wasDragging && m_host) m_host->EndDrag();
}

void CLXTreeModel::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_buttonDown) return;
    m_buttonDown = false;
    m_dragAllowed = false;
    CLXTreeCtrlItem* pressed = m_pressed;
    m_pressed = nullptr;
    const unsigned generation = m_generation;
    if (pressed) {
        s_lastClickWasDouble = false;
        pressed->OnLButtonUp(flags, point);
    }
    if (!m_dragging) return;
    // The release may have rebuilt the tree, which ends the drag and forgets its rows.
    if (generation != m_generation) return;
    // Copied because EndDrag resets all three. The drop is sent last, when no drag state is left
    // that points at rows the receiver may move or delete.
    CLXTreeCtrlItem* dragged = m_dragged;
    CLXTreeCtrlItem* target = m_dropTarget;
    const int position = m_dropPosition;
    EndDrag();
    Repaint();
    NotifyDrop(dragged, target, position);
}

void CLXTreeModel::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (CLXTreeCtrlItem* row = ItemAt(point)) {
        s_lastClickWasDouble = true;
        row->OnDblClk(flags, point);
    }
}

void CLXTreeModel::OnRButtonDown(UINT, CPoint point)
{
    CLXTreeCtrlItem* row = ItemAt(point);
    // A right click inside a selection keeps it, so the menu can serve several rows; on empty
    // space the selection stays as it is.
    if (row && !row->IsSelected()) SelectItem(row, true);
    ShowContextMenu(point);
}

void CLXTreeModel::ShowContextMenu(CPoint point)
{
    if (m_host) m_host->ShowContextMenu(point);
}

void CLXTreeModel::OnDragTimer()
{
    if (!m_dragging) return;
    if (m_lastMouse.y < 0)
        Scroll(LineUp);
    else if (m_lastMouse.y >= m_client.cy)
        Scroll(LineDown);
    else
        return;
    // The pointer may be standing still while the rows scroll beneath it, so the target is looked
    // up again.
    DragMove(m_lastMouse);
}

void CLXTreeModel::NotifyDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position)
{
    // The model does not move the row itself; it describes the wanted place to the host.
    if (!dragged || !target || position == 3) return;
    LXTreeNotify notify;
    notify.hdr.code = LXTreeCodes::kItemDropped;
    notify.dragged = dragged;
    switch (position) {
    case 0:
        // Before a row means after its previous sibling: with A, B, C under one owner, dropping C
        // before B gives A.
        notify.after = target->GetPrevSibling();
        notify.parent = target->GetOwner();
        break;
    case 1:
        notify.after = target;
        notify.parent = target->GetOwner();
        break;
    default:
        notify.parent = target;
        break;
    }
    // Dropping B before C in A, B, C yields B itself as the predecessor: it is already there, so
    // nothing is sent.
    if (notify.after == dragged) return;
    if (m_host) m_host->SendNotify(notify);
}
