#pragma once
// CLXTreeCtrl: the window of the owner-drawn tree. It paints the rows of its CLXTreeModel
// through an off-screen picture, turns mouse, wheel and scroll-bar input into the model's
// calls, draws the drag image (a hollow blue frame one row high that follows the pointer
// vertically) and the drop indicator, auto-scrolls a drag every 200 ms, shows the buttons'
// tool tips, shows the model's context menu and sends the model's notifications to its
// parent as WM_NOTIFY.
#include "platform/ui/Wnd.h"
#include "src/dialogs/controls/LXTreeModel.h"

#include <QWidget>

#include <memory>

class QScrollBar;

class CLXTreeCtrl : public QWidget, public CWnd, protected ILXTreeHost {
public:
    CLXTreeCtrl(std::unique_ptr<CLXTreeModel> model, QWidget* parent);
    ~CLXTreeCtrl() override;

    CLXTreeModel& Model() const { return *m_model; }
    void SetBackground(COLORREF colour);
    QScrollBar* GetScrollBar() const { return m_bar; }
    const std::string& GetToolTipText() const { return m_tipText; }

protected:
    // ILXTreeHost
    void Repaint() override { update(); }
    void InvalidateRect(const CRect& rect) override;
    void SetScrollInfo(int max, int page, int position, bool disableNoScroll) override;
    void SendNotify(LXTreeNotify& notify) override;
    void BeginDrag() override;
    void EndDrag() override;
    // The model's context menu, tracked at the point; its command goes to the main window.
    void ShowContextMenu(CPoint point) override;
    QObject* GetDragSource() override { return this; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnTimer(UINT_PTR id);
    void UpdateToolTip(CPoint point);
    void DrawDropIndicator(QPainter& painter) const;

    std::unique_ptr<CLXTreeModel> m_model;
    QScrollBar* m_bar;
    COLORREF m_background;
    bool m_settingBar = false;
    CRect m_tipRect;
    std::string m_tipText;
    DECLARE_MESSAGE_MAP()
};
