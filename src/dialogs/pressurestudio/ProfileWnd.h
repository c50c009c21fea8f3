#pragma once
// CProfileWnd: the curve view of the pressure dialog. It shows a response curve over the unit
// square (input pressure across, output up) with the diagonal, and lets the user drag its
// points, click on the curve to add one and press Delete to remove the selected ones; the
// parent hears WM_COMMAND (code 0) after each edit. The curve it holds is rebuilt from the
// points after every edit.
#include "platform/geom2d/O2DCurve.h"
#include "platform/ui/Wnd.h"
#include "src/dialogs/controls/CurveEditor.h"

#include <QWidget>

#include <memory>

class CDialog;

class CProfileWnd : public QWidget, public CWnd {
public:
    explicit CProfileWnd(QWidget* parent = nullptr);
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);

    void SetDrawDiagonal(bool on);
    // Shows a copy of the curve.
    void SetPressure(const O2DCurve& curve);
    const O2DCurve& GetCurve() const { return *m_curve; }
    // The output range the curve maps into, full (0 to 1) by default.
    void SetPressureRange(double upper, double lower);
    double GetLowerRange() const { return m_lower; }
    double GetUpperRange() const { return m_upper; }
    // The pixel of a point of the unit square.
    CPoint ToPixel(double x, double y) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CSplineCurve& Knots() { return m_editor.Curves().front(); }
    // The curve takes the knots as its on-curve points.
    void Rebuild();
    void Edited();

    CCurveEditor m_editor;
    std::unique_ptr<O2DCurve> m_curve;
    bool m_diagonal = false;
    double m_lower = 0;
    double m_upper = 1;
};
