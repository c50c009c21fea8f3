/*
 * Adjusts dragged points to an aspect ratio, to steps of an angle, or to nearby grid lines, guides
 * and canvas edges. The first two work from values that a Set call stores beforehand. Snapping
 * goes through SnapCoordinate, one axis at a time: BestOffset finds the nearest target,
 * ViewDistance turns its offset into view pixels, and the coordinate moves only when that is
 * within the snap distance. The methods for points and rectangles build on this.
 */
#include "src/view/constrain/ConstrainMan.h"

#include "platform/win/MulDiv.h"
#include "src/document/guides/Guides.h"
#include "src/util/units/Angles.h"
#include "src/view/grid/SnapGrid.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kFullTurn = 36000;
constexpr int kQuarterTurn = 9000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The angle of p about c from the direction of r, counter-clockwise on screen, 0..35999.
int AngleAtCentre(CPoint r, CPoint c, CPoint p)
{
    // A point on the centre has no direction, so the angle is taken as 0.
    if (r == c || p == c) return 0;
    // Screen y grows downwards, so it is negated to make angles grow counter-clockwise.
    const double from = std::atan2(-double(r.y - c.y), double(r.x - c.x));
    const double to = std::atan2(-double(p.y - c.y), double(p.x - c.x));
    return NormaliseAngle(std::llround((to - from) * 18000 / std::numbers::pi));
}

// Replaces best by the candidate when it is strictly nearer.
void TakeNearer(double& best, double candidate)
{
    // On a tie the earlier candidate stays, so the order of the calls sets the precedence: grid,
    // then guides, then edges. NaN in best means nothing has been found yet, since 0 is a real
    // offset.
    if (std::isfinite(candidate) && (std::isnan(best) || std::fabs(candidate) < std::fabs(best))) best = candidate;
}

} // namespace

void CConstrainMan::SetAspectConstraint(CPoint origin, int width, int height)
{
    m_aspectOrigin = origin;
    m_aspectWidth = width;
    m_aspectHeight = height;
}

void CConstrainMan::ConstrainAspect(CPoint& point, UINT flags) const
{
    if (flags & kShift) return;
    int w = m_aspectWidth, h = m_aspectHeight;
    if (flags & kCtrl) w = h = 1;
    if (w == 0 || h == 0) return;
    const LONG dx = std::abs(point.x - m_aspectOrigin.x), dy = std::abs(point.y - m_aspectOrigin.y);
    const LONG signX = point.x < m_aspectOrigin.x ? -1 : 1, signY = point.y < m_aspectOrigin.y ? -1 : 1;
    // Only the side that is too long is shortened. For 4:3 and a drag of (100, 60), the height
    // allows a width of 60 * 4 / 3 = 80, less than 100, so x becomes 80. For (100, 100) it allows
    // 133, so y becomes 75 instead.
    const LONG widthFromHeight = MulDiv(dy, w, h), heightFromWidth = MulDiv(dx, h, w);
    if (widthFromHeight < dx)
        point.x = m_aspectOrigin.x + signX * widthFromHeight;
    else
        point.y = m_aspectOrigin.y + signY * heightFromWidth;
}

void CConstrainMan::SetAngleConstraint(CPoint reference, CPoint centre, int baseAngle, int step)
{
    m_angleReference = reference;
    m_angleCentre = centre;
    m_baseAngle = static_cast<unsigned short>(baseAngle);
    m_angleStep = static_cast<unsigned short>(step);
}

int CConstrainMan::ConstrainAngle(CPoint& point, UINT flags) const
{
    int angle = AngleAtCentre(m_angleReference, m_angleCentre, point);
    if (!(flags & kShift) || m_angleStep == 0) return angle;
    const int step = m_angleStep;
    // The offset makes the base angle plus the result a multiple of the step. With base 1000 and
    // step 1500, r is 1000 and the offset 500, and 1000 + 500 = 1500.
    const int r = m_baseAngle % step;
    const int offset = r > step / 2 ? step - r : -r;
    // Adding half a step before the integer division rounds to the nearest multiple: with step
    // 1500, 740 goes to 0 and 750 to 1500. 35300 rounds up to 36000, which the remainder turns
    // into 0.
    angle = NormaliseAngle((step / 2 + angle) / step * step % kFullTurn + offset);
    const double dx = point.x - m_angleCentre.x, dy = point.y - m_angleCentre.y;
    const LONG d = LONG(std::sqrt(dx * dx + dy * dy));
    // The point keeps its distance from the centre, cut to a whole number. The cosine is read as
    // the sine a quarter turn further on.
    point = CPoint(m_angleCentre.x + MulDiv(SinAngle((angle + kQuarterTurn) % kFullTurn), d, 32767),
                   m_angleCentre.y - MulDiv(SinAngle(angle), d, 32767));
    return angle;
}

double CConstrainMan::BestOffset(bool yAxis, double v, bool excludeGuides, bool integer) const
{
    if (!IsSnapEnabled() || !(SnapToGrid() || SnapToGuides() || SnapToEdges())) return kNaN;
    double best = kNaN;
    const CSnapGrid* grid = GetSnapGrid();
    if (SnapToGrid() && grid && grid->IsShown() && grid->GetSlice(yAxis).HasLines())
        best = integer ? double(grid->GetSlice(yAxis).DistanceToNearestLine(int(v)))
                       : grid->GetSlice(yAxis).DistanceToNearestLine(v);
    // The x axis needs the vertical guides, whose positions are x coordinates, hence the negation.
    const CGuides* guides = !excludeGuides && SnapToGuides() && AreGuidesVisible() ? GetGuides(!yAxis) : nullptr;
    if (guides && guides->GetCount() > 0) {
        double nearest = kNaN;
        for (double p : guides->Positions()) {
            // Whole coordinates move by whole steps, cut towards zero: from 102, a guide at 104.6
            // gives an offset of 2.
            const double offset = integer ? std::trunc(p - v) : p - v;
            if (std::isnan(nearest) || std::fabs(offset) < std::fabs(nearest)) nearest = offset;
        }
        TakeNearer(best, nearest);
    }
    if (SnapToEdges()) {
        const CSize canvas = GetCanvasSize();
        TakeNearer(best, 0 - v);
        TakeNearer(best, (yAxis ? canvas.cy : canvas.cx) - v);
    }
    return best;
}

double CConstrainMan::ViewDistance(bool yAxis, double offset) const
{
    // The offset fills both components so that the one for the wanted axis can be read after the
    // transform.
    O2DDblSize size{offset, offset};
    GetViewTransform().ApplyTo(size);
    return yAxis ? size.cy : size.cx;
}

int CConstrainMan::SnapCoordinate(bool yAxis, int& coordinate, bool excludeGuides) const
{
    const double best = BestOffset(yAxis, coordinate, excludeGuides, true);
    if (std::isnan(best)) return kNothing;
    // The limit applies on screen, not in the document: at 200 % an offset of -5 is 10 pixels and
    // snaps, while -6 is 12 and does not. The distance is returned in both cases, so a returned
    // value alone does not mean the coordinate moved.
    const int distance = int(ViewDistance(yAxis, best));
    if (std::abs(distance) <= m_snapDistance) coordinate += int(best);
    return distance;
}

double CConstrainMan::SnapCoordinate(bool yAxis, double& coordinate, bool excludeGuides) const
{
    const double best = BestOffset(yAxis, coordinate, excludeGuides, false);
    if (std::isnan(best)) return double(kNothing);
    const double distance = ViewDistance(yAxis, best);
    if (std::fabs(distance) <= m_snapDistance) coordinate += best;
    return distance;
}

int CConstrainMan::SnapRectEdge(CRect& rect, Edge edge) const
{
    switch (edge) {
    case Top: return SnapCoordinate(true, rect.top, false);
    case Left: return SnapCoordinate(false, rect.left, false);
    case Right: return SnapCoordinate(false, rect.right, false);
    case Bottom: return SnapCoordinate(true, rect.bottom, false);
    }
    return kNothing;
}

CSize CConstrainMan::SnapPoint(CPoint& point, bool excludeGuides) const
{
    const int dx = SnapCoordinate(false, point.x, excludeGuides);
    return CSize(dx, SnapCoordinate(true, point.y, excludeGuides));
}

O2DDblSize CConstrainMan::SnapPoint(O2DDblPoint& point, bool excludeGuides) const
{
    const double dx = SnapCoordinate(false, point.x, excludeGuides);
    return O2DDblSize{dx, SnapCoordinate(true, point.y, excludeGuides)};
}

void CConstrainMan::SnapMovedRect(CRect& rect, CSize offset, bool shiftDown) const
{
    CRect moved = rect;
    moved.OffsetRect(offset.cx, offset.cy);
    const LONG width = rect.Width(), height = rect.Height();
    const int left = SnapCoordinate(false, moved.left, false), right = SnapCoordinate(false, moved.right, false);
    const int top = SnapCoordinate(true, moved.top, false), bottom = SnapCoordinate(true, moved.bottom, false);
    // The edge nearer its target leads and the other is rebuilt from the size, so the rectangle is
    // never stretched. With no target both distances are kNothing, the tie goes to the left edge,
    // and the rectangle simply moves.
    if (std::abs(double(left)) <= std::abs(double(right)))
        moved.right = moved.left + width;
    else
        moved.left = moved.right - width;
    if (std::abs(double(top)) <= std::abs(double(bottom)))
        moved.bottom = moved.top + height;
    else
        moved.top = moved.bottom - height;
    if (shiftDown) {
        // The axis is chosen by the requested offset, not the snapped one, and equal offsets keep
        // the top and bottom. This comes after snapping so that the held axis returns exactly to
        // where it was.
        if (std::abs(offset.cy) > std::abs(offset.cx)) {
            moved.left = rect.left;
            moved.right = rect.right;
        } else {
            moved.top = rect.top;
            moved.bottom = rect.bottom;
        }
    }
    rect = moved;
}
