#pragma once
// CurveCtrl: the tone-curve control of the Curves panel: the curve of CurveKnots on a quarter
// grid, its inner knots dragged up and down with the mouse. Every change of a knot, by the
// mouse or by a setter, posts WM_CURVE_CHANGED to the parent, which reads the control back.
#include "platform/ui/Wnd.h"
#include "src/corvane/panels/CurveKnots.h"

#include <QImage>
#include <QWidget>

constexpr UINT WM_CURVE_CHANGED = WM_USER + 1007; // 2031

class CurveCtrl : public QWidget, public CWnd {
public:
    explicit CurveCtrl(QWidget* parent = nullptr);

    // Copies the spline (no message).
    void SetSpline(const Kernel::CSpline& spline);
    const Kernel::CSpline& GetSpline() const { return m_knots.GetSpline(); }
    void SetShadows(double v);
    void SetMidtones(double v);
    void SetHighlights(double v);
    double SetMidpoint(double x);
    double GetShadows() const { return m_knots.GetShadows(); }
    double GetMidtones() const { return m_knots.GetMidtones(); }
    double GetHighlights() const { return m_knots.GetHighlights(); }
    double GetMidpoint() const { return m_knots.GetMidpoint(); }
    static double KnotOutputForAmount(int knot, double v) { return CurveKnots::KnotOutputForAmount(knot, v); }

    // The picture of the control at its size; the first one fixes the logical frame.
    QImage Render();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Changed(bool moved);

    CurveKnots m_knots;
};
