#pragma once
// CSplineWnd: the curve editor of the curves adjustment, the shear filter and the contour and
// gradient dialogs. The user adds knots by clicking on a curve, drags the selected ones,
// deletes inner ones with Delete and undoes the last edit with Ctrl+Z; the parent hears
// WM_COMMAND (code 0) after every press, drag step and used key.
// CSplineColBar: the colour strip beside it, each column in the colour its splines give.
#include "platform/ui/Wnd.h"
#include "src/dialogs/controls/CurveEditor.h"

#include <QWidget>

class CSplineWnd : public QWidget, public CWnd {
public:
    explicit CSplineWnd(QWidget* parent = nullptr);

    // Places the window and gives every curve the client area and the end knots (0, 0) and (1, 1).
    void Create(const CRect& rect, QWidget* parent, UINT id);
    CCurveEditor& Editor() { return m_editor; }
    void SetCurveCount(int count) { m_editor.SetCurveCount(count); }
    // Copies the spline into the curve and takes its knots as the nodes.
    void SetCurve(const Kernel::CSpline& spline, int curve);
    void MoveNode(int n, double x, double y, int curve);
    void DeleteSelectedNodes();
    void SetLinear(int curve, bool linear);
    void SetCurveActive(bool active, int curve);
    void SetCurveColour(COLORREF colour, int curve);
    void SetVertical(bool vertical);
    // Columns drawn behind the curves, one per level from left to right, each 0 to 1 of the
    // height; empty for none.
    void SetHistogram(std::vector<double> columns);
    const std::vector<double>& GetHistogram() const { return m_histogram; }
    // Delete and Ctrl+Z for owners that forward keys; sends nothing.
    bool OnKeyDown(int virtualKey, bool ctrl);
    QImage Render() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CSplineCurve& Curve(int index);
    void Changed();

    CCurveEditor m_editor;
    std::vector<double> m_histogram;
};

class CSplineColBar : public QWidget, public CWnd {
public:
    explicit CSplineColBar(QWidget* parent = nullptr);
    // Channels 0 red, 1 green, 2 blue, 3 grey.
    void SetChannel(int channel, bool on);
    COLORREF ColumnColour(int x) const;

    Kernel::CSpline m_splines[3];

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_channels[4] = {true, true, true, false};
};
