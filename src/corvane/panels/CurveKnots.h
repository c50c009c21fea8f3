#pragma once
// The rules of the Curves panel's curve control (CurveCtrl) without its window: five knots at
// inputs 0, 0.25, 0.5, 0.75 and 1, of which the three inner ones move up and down within their
// bands (the middle one also sideways, by the program); hover marker, press, drag and release
// in pixels, and the panel's signed amounts. Drawing works in logical units, thousandths of a
// pixel of the size the control had when first painted.
#include "platform/kernel/Spline.h"
#include "platform/win/Geometry.h"

class CurveKnots {
public:
    CurveKnots();

    Kernel::CSpline& GetSpline() { return m_spline; }
    const Kernel::CSpline& GetSpline() const { return m_spline; }
    void SetSpline(const Kernel::CSpline& spline) { m_spline = spline; }

    // Fixes the logical frame from the client size; later calls change nothing.
    void Initialise(CSize client);
    bool IsInitialised() const { return m_initialised; }
    double GetLogicalWidth() const { return m_width; }
    double GetLogicalHeight() const { return m_height; }
    // The curve's logical y at a logical x; -1 without knots.
    LONG CurveHeight(double x) const;
    // The knot marker in logical units; x -1 for none.
    CPoint GetMarker() const { return m_marker; }

    // Mouse input in client pixels. Each answers whether the control must repaint; Drag and
    // Release also whether a knot moved, which the parent hears of.
    bool Hover(CPoint point);
    // True when the press picked an inner knot and a drag starts.
    bool Press(CPoint point);
    bool Drag(CPoint point);
    bool Release(CPoint point);
    bool IsDragging() const { return m_dragging; }
    int GetDragKnot() const { return m_dragKnot; }

    // The panel's amounts, -1 to 1 across a knot's band; each setter answers whether the knot
    // moved.
    bool SetShadows(double v) { return SetOutput(1, v > 0 ? v * kUpperBand + 0.25 : v * 0.2 + 0.25); }
    bool SetMidtones(double v) { return SetOutput(2, v > 0 ? v * kUpperBand + 0.5 : v * 0.2 + 0.5); }
    bool SetHighlights(double v) { return SetOutput(3, v * kUpperBand + 0.75); }
    double GetShadows() const { return (Output(1) - 0.25) / 0.2; }
    double GetMidtones() const { return (Output(2) - 0.5) / (Output(2) > 0.5 ? kUpperBand : 0.2); }
    double GetHighlights() const { return (Output(3) - 0.75) / kUpperBand; }
    // The middle knot's input, kept within 0.35 to 0.65; moved tells whether it changed.
    double SetMidpoint(double x, bool& moved);
    double GetMidpoint() const { return m_spline.GetKnots()[2].x; }
    // The output of knot 1, 2 or 3 for an amount.
    static double KnotOutputForAmount(int knot, double v);

private:
    // The upper half of the middle and highlight bands, as the panel's amounts scale it.
    static constexpr double kUpperBand = 0.19999999999999996;

    double Output(int knot) const { return m_spline.GetKnots()[size_t(knot)].y; }
    bool SetOutput(int knot, double output);
    void MarkKnot(int knot);

    Kernel::CSpline m_spline;
    bool m_initialised = false;
    double m_width = 0;
    double m_height = 0;
    CPoint m_marker{-1, -1};
    bool m_dragging = false;
    int m_dragKnot = 0;
    double m_startOutput = 0;
    CPoint m_press;
};
