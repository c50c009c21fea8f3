#pragma once
// CItemWnd: the scrolling window of equal cells that the program's galleries are built on. A
// derived class gives the item count, the cell size and the drawing of one cell; the window
// lays the cells out, scrolls by whole cells, keeps one selected item (keys, clicks, and
// LB_GETCURSEL / LB_SETCURSEL as a list box answers them), offers a context menu and a tool
// tip per cell, and tells its parent LBN_SELCHANGE when the user changes the selection.
#include "platform/ui/Wnd.h"
#include "src/dialogs/controls/ItemGrid.h"

#include <QWidget>

#include <string>

class CDialog;
class QMenu;
class QPainter;
class QScrollBar;

constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_SETCURSEL = 0x0186;

class CItemWnd : public QWidget, public CWnd {
public:
    explicit CItemWnd(QWidget* parent = nullptr);
    ~CItemWnd() override;

    // Takes the place, id and window order of a dialog's control.
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);

    virtual int GetSelectedIndex() const;
    virtual void SetSelectedIndex(int index) { SetSelection(index, false); }
    virtual void DrawItem(QPainter& painter, int index, const CRect& cell, const CRect& update);
    virtual void SelectItem(int index, UINT keyFlags, CPoint pointInCell);
    virtual void OnItemContextMenu(int index, UINT keyFlags, CPoint pointInCell);
    virtual COLORREF GetBkColour() const;
    virtual void GetItemToolTip(int index, std::string& text) const;
    // Entries carry their command id as their data; the chosen one reaches the window as WM_COMMAND.
    virtual void AddContextMenuItems(QMenu& menu, int index);
    virtual bool IsRowMajor() const { return true; }
    virtual int GetItemCount() const = 0;
    virtual CSize GetCellSize() const = 0;

    // The one place where the selection changes; with notify the parent hears LBN_SELCHANGE.
    void SetSelection(int index, bool notify);
    void ScrollToCell(int column, int row, bool allowPartialPage);
    void EnsureVisible(int index);
    void InvalidateItem(int index);
    CRect GetItemRect(int index) const { return Grid().GetItemRect(index); }
    int HitTest(CPoint point) const { return Grid().HitTest(point); }
    int GetFirstVisibleRow() const { return m_grid.GetFirstRow(); }
    QScrollBar* GetScrollBar() const { return m_bar; }
    const std::string& GetToolTipText() const { return m_toolTipText; }

protected:
    // The grid with the current count, cell and client size.
    const CItemGrid& Grid() const;
    void UpdateScrollBars();
    // A key press as WM_KEYDOWN gives it.
    void OnKeyDown(int virtualKey);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    LRESULT OnGetCurSel(WPARAM, LPARAM);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM);
    void Scrolled(CSize cells);

    mutable CItemGrid m_grid{ItemGridLayout{}};
    QScrollBar* m_bar; // vertical for row-major windows, else horizontal
    std::string m_toolTipText;
    DECLARE_MESSAGE_MAP()
};
