// The on-image controls of panels' requests (a rectangle, a path, an angle and distance) and
// of the zoom rectangle; each records where its handles lie for the mouse.
#include "src/corvane/workspace/CorvaneScrollView.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {


// An 8 pixel square centred on p: (100, 50) gives 96 to 104 across and 46 to 54 down.
CRect Handle(CPoint p) { return CRect(p.x - 4, p.y - 4, p.x + 4, p.y + 4); }

// Where the segment from a to b leaves the box around a: its edges tried top, left, bottom,
// right; a itself when the segment does not cross them.
O2DDblPoint LeaveBox(CPoint a, CPoint b, const CRect& box)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const auto along = [&](double t) { return O2DDblPoint(a.x + dx * t, a.y + dy * t); };
    // The small tolerance keeps rounding from rejecting a crossing at an end of the segment or at
    // a corner of the box.
    const auto valid = [](double t) { return t >= -1e-5 && t <= 1 + 1e-5; };
    const LONG edges[] = {box.top, box.left, box.bottom, box.right};
    for (int i = 0; i < 4; ++i) {
        const bool horizontal = i % 2 == 0;
        const double d = horizontal ? dy : dx;
        // A segment parallel to this edge has no single crossing, and the division below would be
        // by zero.
        if (d == 0) continue;
        // From (100, 100) to (200, 150) with a handle box, top and left give negative t, bottom
        // gives 0.08 at x = 108, outside the box, and right gives 0.04, so the line starts at
        // (104, 102).
        const double t = (edges[i] - (horizontal ? a.y : a.x)) / d;
        const O2DDblPoint p = along(t);
        const bool inside = horizontal ? p.x >= box.left - 1e-5 && p.x <= box.right + 1e-5
                                       : p.y >= box.top - 1e-5 && p.y <= box.bottom + 1e-5;
        if (valid(t) && inside) return p;
    }
    // Reached when the points coincide or b lies inside the box.
    return O2DDblPoint(a);
}

} // namespace

void CCorvaneScrollView::DrawCutLine(CPoint a, const CRect& aBox, CPoint b, const CRect& bBox)
{
    // Each end is cut against its own box, looking towards the other point, so the line stays out
    // of the handles.
    m_backBuffer.LineTo(LeaveBox(a, b, aBox), LeaveBox(b, a, bBox));
}

void CCorvaneScrollView::DrawRectControl()
{
    const CPoint a = GetPointFromPixel(m_requestStart);
    const CPoint b = GetPointFromPixel(m_requestEnd);
    CRect r(a, b);
    // After a drag up or left the corners swap, so the start handle is the top left one on screen
    // whichever point was set first.
    r.NormalizeRect();
    const CRect e = Handle(r.BottomRight());
    const CRect s = Handle(r.TopLeft());
    m_endHandleRect = e;
    m_startHandleRect = s;
    m_backBuffer.PushPen({kBlack, 2.0});
    m_backBuffer.Rectangle(O2DDblRect(e));
    m_backBuffer.Rectangle(O2DDblRect(s));
    // The four lines trace the outline but stop at the handles: for corners (100, 100) and (300,
    // 200) the top runs from x = 104 to 300 and the right side ends at y = 196.
    m_backBuffer.LineTo(O2DDblPoint(s.right, r.top), O2DDblPoint(r.right, r.top));
    m_backBuffer.LineTo(O2DDblPoint(r.right, r.top), O2DDblPoint(r.right, e.top));
    m_backBuffer.LineTo(O2DDblPoint(r.left, s.bottom), O2DDblPoint(r.left, r.bottom));
    m_backBuffer.LineTo(O2DDblPoint(r.left, r.bottom), O2DDblPoint(e.left, r.bottom));
    m_backBuffer.PopPen();
}

void CCorvaneScrollView::DrawPathControl()
{
    const CPoint a = GetPointFromPixel(m_requestStart);
    const CPoint b = GetPointFromPixel(m_requestEnd);
    m_endHandleRect = Handle(b);
    m_startHandleRect = Handle(a);
    m_backBuffer.PushPen({kBlack, 2.0});
    // The end is drawn round and the start square, which tells the direction of the path; both are
    // recorded as squares.
    m_backBuffer.Ellipse(O2DDblRect(Handle(b)), 0, 36000);
    m_backBuffer.Rectangle(O2DDblRect(Handle(a)));
    DrawCutLine(a, Handle(a), b, Handle(b));
    m_backBuffer.PopPen();
}

void CCorvaneScrollView::DrawAngleDistanceControl()
{
    const CPoint a = GetPointFromPixel(m_requestStart);
    const CPoint b = GetPointFromPixel(m_requestEnd);
    m_endHandleRect = Handle(b);
    m_backBuffer.PushPen({kBlack, 2.0});
    m_backBuffer.Rectangle(O2DDblRect(Handle(b)));
    // Closer than 8 pixels on both axes the two handles would overlap, so the end handle stands
    // alone. The pen is popped on this path too, to keep pushes and pops paired.
    if (std::abs(a.x - b.x) < 8 && std::abs(a.y - b.y) < 8) {
        m_backBuffer.PopPen();
        return;
    }
    m_backBuffer.Rectangle(O2DDblRect(Handle(a)));
    DrawCutLine(a, Handle(a), b, Handle(b));
    m_backBuffer.PopPen();
    // The distance is the arc's radius, so the arc's circle passes through the end point: an
    // offset of (30, 40) gives 50.
    const LONG d = std::lround(std::hypot(double(b.x - a.x), double(b.y - a.y)));
    m_backBuffer.PushPen({kBlack, 1.0, true});
    m_backBuffer.Ellipse(O2DDblRect(a.x - d, a.y - d, a.x + d, a.y + d), 0, m_requestAngle);
    m_backBuffer.PopPen();
}

void CCorvaneScrollView::DrawZoomRectControl()
{
    CRect r(GetPointFromPixel(m_anchor), GetPointFromPixel(m_requestEnd));
    r.NormalizeRect();
    // A drag with no width or no height yet draws nothing, and leaves before a pen is pushed.
    if (r.IsRectEmpty()) return;
    m_backBuffer.PushPen({kBlack, 2.0});
    m_backBuffer.Rectangle(O2DDblRect(r));
    m_backBuffer.PopPen();
}

} // namespace OndixCorvane
