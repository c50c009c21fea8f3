#pragma once
// ApertureCtrl: a small drawing of the lens aperture on white: the blades' outline for the
// blade count, curvature and angle, inside a light grey circle.
#include "platform/ui/Wnd.h"

#include <QWidget>

class ApertureCtrl : public QWidget, public CWnd {
public:
    explicit ApertureCtrl(QWidget* parent = nullptr);

    // A visible child of the parent in the rectangle (client coordinates of the parent).
    bool Create(const CRect& rect, CWnd* parent, UINT id);

    void SetShape(int blades, int curvature, double angleRadians);
    int GetBlades() const { return m_blades; }
    int GetCurvature() const { return m_curvature; }
    double GetAngle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_blades = 3;
    int m_curvature = 50;
    double m_angle = 0;
};
