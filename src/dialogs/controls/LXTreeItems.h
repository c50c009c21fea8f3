#pragma once
// The elements of the owner-drawn tree: CLXTreeItemCtrl is anything with a rectangle in a
// row, CLXTreeCtrlItem a row (with buttons and child rows), CLXTreeItemButton a button of a
// row (eye, toggle, thumbnail, caption). Rows draw and hit-test themselves; a button tells its
// row by id when it is clicked. Nothing here is a window: the tree they belong to is the
// headless CLXTreeModel.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

class CLXTreeModel;
class CLXTreeCtrlItem;
class QPainter;

// Alt is not among the framework's mouse key flags; the tree adds it to the flags it passes.
constexpr UINT kLXTreeAltKey = 0x0020;

// The system colours the rows draw with.
namespace LXTreeColours {
constexpr COLORREF kHighlight = RGB(0, 120, 215);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kWindowText = RGB(0, 0, 0);
constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kButtonFace = RGB(240, 240, 240);
constexpr COLORREF kButtonHighlight = RGB(255, 255, 255);
constexpr COLORREF kButtonShadow = RGB(160, 160, 160);
} // namespace LXTreeColours

class CLXTreeItemCtrl {
public:
    CLXTreeItemCtrl() = default;
    virtual ~CLXTreeItemCtrl() = default;
    CLXTreeItemCtrl(const CLXTreeItemCtrl&) = delete;
    CLXTreeItemCtrl& operator=(const CLXTreeItemCtrl&) = delete;

    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    virtual void Init(const CRect& rect, CLXTreeCtrlItem* owner, int id);
    virtual void Draw(QPainter&) {}
    virtual void OnLButtonDown(UINT, CPoint) {}
    virtual void OnLButtonUp(UINT, CPoint) {}
    virtual void OnDblClk(UINT, CPoint) {}
    // A row's reaction to a click on one of its buttons.
    virtual void OnCommand(int) {}
    virtual bool HitTest(CPoint point) const { return m_rect.PtInRect(point); }
    // Whether a drag may start from the point.
    virtual bool IsEnabled(CPoint) const { return m_enabled; }

    const CRect& GetRect() const { return m_rect; }
    CLXTreeCtrlItem* GetOwner() const { return m_owner; }
    void SetOwner(CLXTreeCtrlItem* owner) { m_owner = owner; }
    int GetId() const { return m_id; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

protected:
    CRect m_rect;
    CLXTreeCtrlItem* m_owner = nullptr;
    int m_id = -1;
    bool m_visible = true;
    bool m_enabled = true;
};

class CLXTreeItemButton : public CLXTreeItemCtrl {
public:
    enum Style : UINT { NoBackground = 0x4, Sunken = 0x8, Raised = 0x10, Toggle = 0x20 };

    void Init(UINT style, const CRect& rect, CLXTreeCtrlItem* owner, int id);
    void Draw(QPainter& painter) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    void SetText(const std::string& text);
    void SetChecked(bool checked);
    void SetEnabled(bool enabled);
    void SetUnderline(bool underline);
    void SetImage(const QImage& image);
    void SetImageStrip(const QImage& strip, int checkedCell, int uncheckedCell, int cellWidth);
    void SetNotifyOnPress(bool notify) { m_notifyOnPress = notify; }
    void SetCheckedFrameKind(int kind) { m_frameKind = kind; }

    bool IsChecked() const { return m_checked; }
    bool GetEnabledLook() const { return m_enabledLook; }
    const std::string& GetText() const { return m_caption; }
    const QImage& GetImage() const { return m_image; }
    UINT GetStyle() const { return m_style; }

private:
    void InvalidateInTree();
    void DrawCaption(QPainter& painter, bool selected);
    void DrawSingleImage(QPainter& painter);
    void DrawStripCell(QPainter& painter);

    UINT m_style = 0;
    bool m_notifyOnPress = true;
    bool m_checked = true;
    bool m_enabledLook = true;
    int m_checkedCell = 0;
    int m_uncheckedCell = 0;
    QImage m_image;
    std::string m_caption;
    QImage m_strip;
    int m_cellWidth = -1;
    int m_frameKind = 0;
    bool m_underline = false;
};

class CLXTreeCtrlItem : public CLXTreeItemCtrl {
public:
    CLXTreeCtrlItem() = default;
    ~CLXTreeCtrlItem() override;

    void Draw(QPainter& painter) override;
    // The first button under the point gets the press; elsewhere the row selects itself alone.
    void OnLButtonDown(UINT flags, CPoint point) override;

    virtual bool IsSelected() const;
    virtual int GetRowHeight() const;
    virtual int GetHeight() const;
    virtual CLXTreeCtrlItem* FindItemAt(CPoint point);
    virtual CLXTreeCtrlItem* HitTestItem(CPoint point);
    // 0 before, 1 after, 2 into, 3 invalid.
    virtual int GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const;
    virtual void OnRButtonDown(UINT, CPoint) {}
    virtual void UpdateState(WPARAM code, void* hint);

    // Takes ownership.
    void AddControl(CLXTreeItemButton* button);
    void AddChild(CLXTreeCtrlItem* child);
    void InsertChild(CLXTreeCtrlItem* child, size_t index);
    // Takes the button out of the list without deleting it.
    void RemoveControl(CLXTreeItemButton* button);
    void DeleteChild(CLXTreeCtrlItem* child);
    void DeleteAllChildren();
    CLXTreeCtrlItem* GetPrevSibling() const;
    CLXTreeCtrlItem* GetNextSibling() const;
    CLXTreeItemButton* HitTestControl(CPoint point) const;
    // The last button in list order with the id.
    CLXTreeItemButton* FindControl(int id) const;
    // Whether the item lies anywhere below this one.
    bool IsDescendant(const CLXTreeCtrlItem* item) const;
    bool HasControl(const CLXTreeItemButton* button) const;

    const std::vector<std::unique_ptr<CLXTreeCtrlItem>>& GetChildren() const { return m_children; }
    const std::vector<std::unique_ptr<CLXTreeItemButton>>& GetControls() const { return m_controls; }
    // Hands the child over to the caller (used when the tree moves a top-level row).
    std::unique_ptr<CLXTreeCtrlItem> ReleaseChild(CLXTreeCtrlItem* child);
    void InsertOwnedChild(std::unique_ptr<CLXTreeCtrlItem> child, size_t index);

    CLXTreeModel* GetTree() const { return m_tree; }
    void SetTree(CLXTreeModel* tree) { m_tree = tree; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    bool IsGroup() const { return m_group; }
    void SetGroup(bool group) { m_group = group; }
    void SetHighlightSelected(bool highlight) { m_highlightSelected = highlight; }
    void* GetData() const { return m_data; }
    void SetData(void* data) { m_data = data; }
    void SetColours(COLORREF background, COLORREF light, COLORREF dark);
    void SetBackground(COLORREF background) { m_background = background; }
    COLORREF GetBackground() const { return m_background; }
    COLORREF GetLight() const { return m_light; }
    COLORREF GetDark() const { return m_dark; }
    void SetOwnRowHeight(int height) { m_ownRowHeight = height; }

protected:
    std::vector<std::unique_ptr<CLXTreeItemButton>> m_controls;
    std::vector<std::unique_ptr<CLXTreeCtrlItem>> m_children;
    CLXTreeModel* m_tree = nullptr;
    bool m_expanded = false;
    bool m_highlightSelected = true;
    bool m_group = false;
    void* m_data = nullptr;
    COLORREF m_light = 0xBFBFBF;
    COLORREF m_dark = 0x3F3F3F;
    COLORREF m_background = 0x7F7F7F;
    int m_ownRowHeight = 36;
};
