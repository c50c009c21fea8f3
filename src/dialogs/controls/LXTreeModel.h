#pragma once
// CLXTreeModel: everything of the owner-drawn tree that is not the window. It owns the rows
// (under an undrawn root row), lays them out, scrolls by rows, hit-tests, keeps the ordered
// selection and runs the mouse states idle → pressed → dragging → idle with drop positions.
// What must reach the screen or the parent goes through ILXTreeHost; without a host the
// model works alone (tests).
//
// Rebuilding (DeleteAllItems, DeleteItem) clears the pressed, dragged and drop-target rows
// it removes and ends a drag, so a command run from a press that rebuilds the tree leaves
// nothing dangling for the release.
#include "src/dialogs/controls/LXTreeItems.h"

#include "platform/ui/core/MenuResource.h"
#include "platform/ui/dialog/Notify.h"

#include <functional>
#include <string>
#include <vector>

// Notification record sent with WM_NOTIFY: code 1 selection changed, 64 item dropped.
struct LXTreeNotify {
    NMHDR hdr;
    int value = 0;
    CLXTreeCtrlItem* dragged = nullptr;
    CLXTreeCtrlItem* after = nullptr;
    CLXTreeCtrlItem* parent = nullptr;
};

namespace LXTreeCodes {
constexpr UINT kSelectionChanged = 1;
constexpr UINT kItemDropped = 64;
} // namespace LXTreeCodes

class QObject;

class ILXTreeHost {
public:
    virtual ~ILXTreeHost() = default;
    virtual void Repaint() = 0;
    virtual void InvalidateRect(const CRect& rect) = 0;
    // Range 0 to max, page and position; disableNoScroll keeps a useless bar, disabled.
    virtual void SetScrollInfo(int max, int page, int position, bool disableNoScroll) = 0;
    virtual void SendNotify(LXTreeNotify& notify) = 0;
    // Capture, auto-scroll timer and drag image on; off.
    virtual void BeginDrag() = 0;
    virtual void EndDrag() = 0;
    virtual void ShowContextMenu(CPoint point) = 0;
    // The window a drag of a row out of the control starts from; none without a window.
    virtual QObject* GetDragSource() { return nullptr; }
};

class CLXTreeModel {
public:
    // childOrder 1 lays children first-to-last from the top; any other last-to-first.
    explicit CLXTreeModel(int childOrder);
    virtual ~CLXTreeModel();
    CLXTreeModel(const CLXTreeModel&) = delete;
    CLXTreeModel& operator=(const CLXTreeModel&) = delete;

    void SetHost(ILXTreeHost* host) { m_host = host; }
    ILXTreeHost* GetHost() const { return m_host; }

    // --- rows ---
    void AddItem(CLXTreeCtrlItem* item, bool redraw);
    void InsertItem(CLXTreeCtrlItem* item, CLXTreeCtrlItem* parent, CLXTreeCtrlItem* predecessor);
    void DeleteItem(CLXTreeCtrlItem* item);
    void DeleteAllItems();
    const CLXTreeCtrlItem& GetRoot() const { return m_root; }
    CLXTreeCtrlItem* FindItemByData(const void* data) const;
    // The row under the point (the first top-level row in list order that answers).
    CLXTreeCtrlItem* ItemAt(CPoint point);

    // --- layout and scrolling ---
    virtual void RecalcLayout();
    virtual void LayoutItem(CLXTreeCtrlItem* item, CPoint topLeft);
    void UpdateItemStates(WPARAM code, void* hint);
    void UpdateScrollBars();
    int GetTotalHeight() const;
    // The client area changed size.
    void SetClientSize(CSize size);
    CSize GetClientSize() const { return m_client; }
    int GetWidth() const { return m_width; }
    int GetDefaultItemHeight() const { return m_itemHeight; }
    void SetDefaultItemHeight(int height) { m_itemHeight = height; }
    int GetIndent() const { return m_indent; }
    int GetScrollPos() const { return m_scrollPos; }
    // Sets the position as the bar's thumb would (kept inside the range); relayouts.
    void SetScrollPos(int position);
    void SetAlwaysShowScrollBar(bool always) { m_alwaysShowScrollBar = always; }
    enum ScrollRequest { LineUp, LineDown, PageUp, PageDown, Thumb };
    void Scroll(ScrollRequest request, int thumb = 0);
    // One line per wheel event: up for a positive delta, down otherwise.
    void Wheel(int delta);

    // --- selection ---
    void SelectItem(CLXTreeCtrlItem* item, bool clearFirst);
    CLXTreeCtrlItem* GetSelectedItem() const;
    const std::vector<CLXTreeCtrlItem*>& GetSelection() const { return m_selected; }
    bool IsItemSelected(const CLXTreeCtrlItem* item) const;
    // Empties the selection without notifying.
    void ClearSelection() { m_selected.clear(); }

    // --- mouse ---
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    // Auto-scroll while dragging: a line towards the pointer when it is outside the client area.
    void OnDragTimer();
    void SetTrackMouse(bool track) { m_trackMouse = track; }
    bool IsDragging() const { return m_dragging; }
    CLXTreeCtrlItem* GetPressedItem() const { return m_pressed; }
    CLXTreeCtrlItem* GetDraggedItem() const { return m_dragged; }
    CLXTreeCtrlItem* GetDropTarget() const { return m_dropTarget; }
    int GetDropPosition() const { return m_dropPosition; }
    CPoint GetLastMousePoint() const { return m_lastMouse; }
    // Set by a double click until the next press; read by rows to tell a double click.
    static bool LastClickWasDouble() { return s_lastClickWasDouble; }

    virtual std::string GetToolTipText(int) const { return {}; }
    // Asks the host to show the context menu at the point.
    virtual void ShowContextMenu(CPoint point);
    // The context menu's commands for a right press at the point; none by default.
    virtual std::vector<MenuItemDef> GetContextMenu(CPoint) const { return {}; }
    virtual void NotifyDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position);
    // The drag of a row left the control: true when the row went on into a drag and drop of
    // its own, which ends this drag; none by default.
    virtual bool DragOut(CLXTreeCtrlItem* /*dragged*/) { return false; }
    // A popup whose choice a row acts on itself: the chooser shows the items at the point and
    // answers the chosen id (0 none). The window sets one; without it nothing is chosen.
    using MenuChooser = std::function<UINT(const std::vector<MenuItemDef>& items, CPoint point)>;
    void SetMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }
    UINT ChooseFromMenu(const std::vector<MenuItemDef>& items, CPoint point) const
    {
        return m_menuChooser ? m_menuChooser(items, point) : 0;
    }

    void Repaint();
    void InvalidateRect(const CRect& rect);

private:
    void ForEachTopLevelInOrder(const auto& visit) const;
    void MakeVisible(const CLXTreeCtrlItem* item);
    void DragMove(CPoint point);
    void EndDrag();
    // Clears every pointer the tree holds into the subtree of item.
    void ForgetSubtree(const CLXTreeCtrlItem* item);
    bool Holds(const CLXTreeCtrlItem* subtree, const CLXTreeCtrlItem* item) const;

    ILXTreeHost* m_host = nullptr;
    MenuChooser m_menuChooser;
    int m_width = 100;
    int m_itemHeight = 36;
    bool m_alwaysShowScrollBar = false;
    bool m_dragAllowed = false;
    CLXTreeCtrlItem m_root;
    std::vector<CLXTreeCtrlItem*> m_selected;
    CLXTreeCtrlItem* m_pressed = nullptr;
    CLXTreeCtrlItem* m_dragged = nullptr;
    CLXTreeCtrlItem* m_dropTarget = nullptr;
    int m_dropPosition = 3;
    int m_indent = 25;
    bool m_buttonDown = false;
    bool m_dragging = false;
    bool m_trackMouse = true;
    CPoint m_downPoint;
    CPoint m_lastMouse;
    int m_childOrder;
    CSize m_client{100, 100};
    int m_scrollPos = 0;
    // Counts rebuilds, so that a press can tell whether its row still exists afterwards.
    unsigned m_generation = 0;
    static bool s_lastClickWasDouble;
};
