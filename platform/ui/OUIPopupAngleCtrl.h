#pragma once
// OUIPopupAngleCtrl: a small round angle picker. A line from the centre shows the angle; the
// user drags it round with the mouse. SetAngle takes degrees counted clockwise on screen; the
// control keeps its current angle counted the other way (360 minus that), and tells its
// parent of every change with kAngleChanging while the button is down and kAngleChanged when
// it is released.
#include "platform/ui/Wnd.h"

#include <QWidget>

class OUIPopupAngleCtrl : public QWidget, public CWnd {
public:
    static constexpr UINT kAngleChanging = 33876; // WM_APP + 1108
    static constexpr UINT kAngleChanged = 33877;  // WM_APP + 1109

    explicit OUIPopupAngleCtrl(QWidget* parent = nullptr);

    // A child of the parent in the rectangle (client coordinates of the parent), with an id.
    bool Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    void SetAngle(double degrees);
    // The current angle, counter-clockwise from the right, in 0 .. 360.
    double GetAngle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Takes the angle of a point round the centre and tells the parent.
    void TakeAngle(const QPointF& point, UINT message);

    double m_angle = 0;
};
