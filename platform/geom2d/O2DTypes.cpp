/*
 * Rounds, measures and bounds real-valued shapes. Integer rectangles are widened to real ones and
 * quads are filled through the four-point overload, so the corner order is set in one place.
 */
#include "platform/geom2d/O2DTypes.h"

#include <algorithm>
#include <cmath>

namespace {
// Coordinates closer than this to a whole number are taken as that number when rounding out.
constexpr double kSnap = 1e-7;
} // namespace

LONG O2DRound(double v)
{
    return LONG(std::round(v));
}

double O2DDblPoint::Distance(O2DDblPoint o) const
{
    return std::hypot(x - o.x, y - o.y);
}

CPoint O2DDblPoint::Round() const
{
    return {O2DRound(x), O2DRound(y)};
}

CRect O2DDblRect::RoundOut() const
{
    // Each side is moved inwards by the snap before widening: a left of 2.9999999999 gives 3
    // instead of 2, and a right of 9.0000000001 gives 9 instead of 10, while 9.5 still gives 10.
    return {LONG(std::floor(left + kSnap)), LONG(std::floor(top + kSnap)), LONG(std::ceil(right - kSnap)),
            LONG(std::ceil(bottom - kSnap))};
}

CRect O2DDblRect::Round() const
{
    return {O2DRound(left), O2DRound(top), O2DRound(right), O2DRound(bottom)};
}

void O2DDblQuad::SetQuad(const CRect& r)
{
    SetQuad(O2DDblRect(r));
}

void O2DDblQuad::SetQuad(const O2DDblRect& r)
{
    SetQuad({r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom});
}

void O2DDblQuad::SetQuad(O2DDblPoint p0, O2DDblPoint p1, O2DDblPoint p2, O2DDblPoint p3)
{
    pt[0] = p0;
    pt[1] = p1;
    pt[2] = p2;
    pt[3] = p3;
}

O2DDblRect O2DDblQuad::GetBounds() const
{
    // Starts at a corner, not at zero, which would pull the origin into the bounds of a quad lying
    // away from it.
    O2DDblRect r(pt[0].x, pt[0].y, pt[0].x, pt[0].y);
    for (const O2DDblPoint& p : pt) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}
