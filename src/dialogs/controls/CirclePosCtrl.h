#pragma once
// CCirclePosCtrl: a round control with a marker whose angle from the centre (counter-clockwise
// from the right, radians) and distance from it (a fraction of the radius, 0 to 1) the user
// drags. The parent hears WM_COMMAND with code kDragging at every step and kDragEnded at the
// release.
#include "platform/ui/Wnd.h"

#include <QWidget>

class CCirclePosCtrl : public QWidget, public CWnd {
public:
    static constexpr WORD kDragging = 1;
    static constexpr WORD kDragEnded = 2;

    explicit CCirclePosCtrl(QWidget* parent = nullptr);

    void SetPosition(double angle, double distance);
    double GetAngle() const { return m_angle; }
    double GetDistance() const { return m_distance; }
    // The marker's centre in client pixels.
    QPointF MarkerPoint() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double Radius() const;
    void Take(const QPointF& point, WORD code);

    double m_angle = 0;
    double m_distance = 0;
    bool m_dragging = false;
};
