/*
 * Keeps the spline, the marker and the drag state for the curve control. The frame must be set by
 * Initialise before the mouse does anything: Hover places the marker, Press needs that marker to
 * start a drag, Drag moves the knot and Release ends it. Code that writes to a knot calls
 * UpdateFromKnots afterwards, so the spline matches its knots before it is evaluated again.
 */
#include "src/corvane/panels/CurveKnots.h"

#include <algorithm>

namespace {

struct Band {
    double centre, low, high;
};

Band BandOf(int knot)
{
    switch (knot) {
    case 1: return {0.25, 0.05, 0.45};
    case 2: return {0.5, 0.3, 0.7};
    case 3: return {0.75, 0.55, 0.95};
    default: return {0.5, 0.0, 1.0};
    }
}

// The conversion to LONG cuts towards zero, so the half is added away from zero: 2.5 becomes 3 and
// -2.5 becomes -3.
LONG RoundHalfAway(double v) { return LONG(v < 0 ? v - 0.5 : v + 0.5); }

} // namespace

CurveKnots::CurveKnots()
{
    for (const double at : {0.0, 0.25, 0.5, 0.75, 1.0}) m_spline.AddKnot(at, at);
}

void CurveKnots::Initialise(CSize client)
{
    if (m_initialised) return;
    m_width = client.cx * 1000.0;
    m_height = client.cy * 1000.0;
    m_initialised = true;
}

LONG CurveKnots::CurveHeight(double x) const
{
    // The width is 0 until Initialise, so this also guards the division below.
    if (m_spline.GetKnots().empty() || m_width <= 0) return -1;
    const double at = x / m_width;
    const double v = m_spline.m_linear ? m_spline.LinearInterpolate(at) : m_spline.CubicInterpolate(at);
    // Screen y grows downwards, hence 1 - v: at a height of 200000 an output of 0.25 lies at
    // 150000.
    return RoundHalfAway((1 - v) * m_height);
}

bool CurveKnots::Hover(CPoint point)
{
    if (m_dragging || !m_initialised) return false;
    const LONG x = point.x * 1000;
    const LONG y = CurveHeight(x);
    m_marker = y == -1 ? CPoint(-1, -1) : CPoint(x, y);
    return true;
}

bool CurveKnots::Press(CPoint point)
{
    if (m_marker.x == -1) return false;
    m_press = point;
    const auto& knots = m_spline.GetKnots();
    const double x = point.x * 1000.0 / m_width;
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        if (!(knots[i].x < x && x < knots[i + 1].x)) continue;
        // The nearer end of the segment, the first inner knot for the first segment.
        const double t = (x - knots[i].x) / (knots[i + 1].x - knots[i].x);
        const int segment = int(i);
        // The end knots 0 and 4 are never chosen. An input of 0.3 is 0.2 along segment 1 and picks
        // knot 1; 0.4 is 0.6 along and picks knot 2; 0.8 lies in the last segment and picks knot
        // 3.
        m_dragKnot = t > 0.5 && segment < 3 ? segment + 1 : segment == 0 ? 1 : segment;
        m_startOutput = Output(m_dragKnot);
        m_dragging = true;
        return true;
    }
    return false;
}

bool CurveKnots::Drag(CPoint point)
{
    if (!m_dragging) return false;
    const Band band = BandOf(m_dragKnot);
    // Measured from the press, not from the last move, so clamping leaves no accumulated error. In
    // a frame 200 pixels high, 20 pixels up adds 0.1.
    const double output = m_startOutput - (point.y - m_press.y) * 1000.0 / m_height;
    m_spline.GetKnots()[size_t(m_dragKnot)].y = std::max(std::min(output, band.high), band.low);
    m_spline.UpdateFromKnots();
    m_marker.y = CurveHeight(m_marker.x);
    return true;
}

bool CurveKnots::Release(CPoint point)
{
    if (!m_dragging) return false;
    Drag(point);
    m_dragging = false;
    return true;
}

bool CurveKnots::SetOutput(int knot, double output)
{
    // Setting the same output again reports no move, so the control neither repaints nor posts a
    // message.
    if (Output(knot) == output) return false;
    m_spline.GetKnots()[size_t(knot)].y = output;
    m_spline.UpdateFromKnots();
    MarkKnot(knot);
    return true;
}

void CurveKnots::MarkKnot(int knot)
{
    if (!m_initialised) return; // no marker before the first paint
    const LONG x = RoundHalfAway(m_width * m_spline.GetKnots()[size_t(knot)].x);
    m_marker = CPoint(x, CurveHeight(x));
}

double CurveKnots::SetMidpoint(double x, bool& moved)
{
    // An x of 0.2 becomes 0.35 and 0.9 becomes 0.65; the caller gets the value actually kept.
    x = x <= 0.35 ? 0.35 : std::min(x, 0.65);
    moved = x != GetMidpoint();
    if (!moved) return x;
    m_spline.GetKnots()[2].x = x;
    m_spline.UpdateFromKnots();
    MarkKnot(2);
    return x;
}

double CurveKnots::KnotOutputForAmount(int knot, double v)
{
    const Band band = BandOf(knot);
    // Each side of the centre scales by its own distance to the band's edge: knot 1 at -0.5 gives
    // 0.25 - 0.5 * 0.2 = 0.15.
    return v > 0 ? band.centre + v * (band.high - band.centre) : band.centre + v * (band.centre - band.low);
}
