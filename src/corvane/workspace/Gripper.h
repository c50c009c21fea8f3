#pragma once
// Gripper: the bar under the palette that the user drags to share the column between the
// palette and the filter stack. While dragged it posts the top edge it would have, in its
// parent's client coordinates, as the word parameter of message 2032.
#include "platform/ui/Wnd.h"

#include <QWidget>

namespace OndixCorvane {

constexpr UINT WM_CVN_GRIPPER_MOVED = 2032;

class Gripper : public QWidget, public CWnd {
public:
    explicit Gripper(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_grabbedAt = 0;
};

} // namespace OndixCorvane
