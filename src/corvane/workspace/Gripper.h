#pragma once
// Gripper: the session dialog's small horizontal drag handle. A drag asks the parent to move
// it: WM_GRIPPER_DRAGGED carries (wParam) the parent y at which the gripper's top should now
// lie; the parent moves it and lays its panes out around it. It shows a row of four raised
// dots on the theme's background.
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QWidget>

namespace OndixCorvane {

constexpr UINT WM_GRIPPER_DRAGGED = 2032;

class Gripper : public QWidget, public CWnd {
public:
    explicit Gripper(QWidget* parent = nullptr);
    // Places the gripper over rect of the parent with that control id.
    bool Create(const CRect& rect, QWidget* parent, UINT id);

    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CPoint m_press;
    bool m_dragging = false;
};

} // namespace OndixCorvane
