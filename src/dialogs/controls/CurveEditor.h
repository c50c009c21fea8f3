#pragma once
// The rules of the curve editor (CSplineWnd) without its window: curves of knots over the unit
// square shown in a pixel rectangle, hit tests of knots and curves, adding, selecting, dragging
// and deleting knots, moving one knot by the program, and one step of undo that Ctrl+Z swaps.
#include "platform/kernel/Spline.h"
#include "platform/win/Geometry.h"

#include <vector>

class CSplineCurve {
public:
    struct CNode {
        bool selected = false;
        double x = 0;
        double y = 0;
    };

    std::vector<CNode> nodes; // in increasing x
    Kernel::CSpline spline;   // through the nodes
    bool active = true;
    COLORREF colour = 0;
    CRect rect{0, 0, 1, 1}; // the pixels the unit square maps to
    bool vertical = false;

    CPoint ToPixel(double x, double y) const;
    // The unit point of a pixel; 0 on an axis of fewer than two pixels.
    void FromPixel(CPoint pixel, double& x, double& y) const;
    // The curve's row at a column (its column at a row when vertical), within the rectangle.
    int PositionAt(int pixel) const;
    // The pixel column of an x by the unturned mapping.
    int ColumnOf(double x) const;
    // Adds a node in x order; a node with the same x is replaced.
    void AddNode(double x, double y, bool selected);
    void ClearSelection();
    // The spline takes the nodes as its knots.
    void UpdateSpline();
};

class CCurveEditor {
public:
    CCurveEditor() : m_curves(1) {}

    std::vector<CSplineCurve>& Curves() { return m_curves; }
    const std::vector<CSplineCurve>& Curves() const { return m_curves; }
    // Every curve takes the rectangle and end nodes (0, 0) and (1, 1).
    void Layout(const CRect& client);
    void SetCurveCount(int count) { m_curves.resize(size_t(std::max(0, count))); }
    // A negative index means the first active curve.
    int ResolveCurveIndex(int index) const;
    int GetEditedCurve() const { return m_edited; }
    bool IsDragging() const { return m_dragging; }

    // A button press; answers whether a knot or curve was hit (the parent hears of it either way).
    bool Press(CPoint point, bool shift, bool ctrl);
    // A mouse move while dragging rebuilds the edited curve from the knots as they were.
    void Drag(CPoint point);
    void Release();
    // Delete and Ctrl+Z; answers whether the key was used.
    bool KeyDown(int virtualKey, bool ctrl);

    // Moves knot n to a new place; a column taken by another knot makes it land beside it, on
    // the side it came from.
    void MoveNode(int n, double x, double y, int curve);
    // In every curve, the selected knots except the ends go.
    void DeleteSelectedNodes();
    int GetSelectedNode(int& curve) const;

private:
    // The nearest knot within reach over all active curves: curve and node, or -1.
    bool HitNode(CPoint point, int& curve, int& node) const;
    bool HitCurve(CPoint point, int& curve) const;

    std::vector<CSplineCurve> m_curves;
    std::vector<CSplineCurve::CNode> m_snapshot;
    CSplineCurve m_undo;
    int m_edited = -1;
    bool m_dragging = false;
    CPoint m_pressPoint;
};
