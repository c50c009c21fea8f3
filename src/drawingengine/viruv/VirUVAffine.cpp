/*
 * Builds, inverts and applies an affine map. The coefficients are stored as floats, while Invert
 * and Apply calculate in doubles and round at the end. TransformRect goes through Apply, so its
 * edges are whole numbers rounded in the same way as single points.
 */
#include "src/drawingengine/viruv/VirUVAffine.h"

#include <algorithm>
#include <climits>
#include <cmath>

bool VirUVAffine::SetFromAxes(CPoint origin, int x1, int y1, CPoint a, CPoint b, CPoint c)
{
    // These differences are the divisors below.
    if (x1 == origin.x || y1 == origin.y) return false;
    const float w = float(x1 - origin.x);
    const float h = float(y1 - origin.y);
    m11 = float(b.x - a.x) / w;
    m12 = float(b.y - a.y) / w;
    m21 = float(c.x - a.x) / h;
    m22 = float(c.y - a.y) / h;
    // The offset is what remains after the linear part has moved the origin, so that the origin
    // lands exactly on a, up to float rounding.
    dx = float(a.x) - float(origin.x) * m11 - float(origin.y) * m21;
    dy = float(a.y) - float(origin.x) * m12 - float(origin.y) * m22;
    return true;
}

bool VirUVAffine::Invert()
{
    const double det = double(m11) * m22 - double(m12) * m21;
    if (std::fabs(det) < 1e-10) return false;
    const double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
    // The new offsets need the old dx and dy, so everything is worked out before a member is
    // overwritten. Doubling with dx = 10 inverts to a factor of 0.5 and an offset of -5.
    const double idx = -(dx * i11 + dy * i21);
    const double idy = -(dx * i12 + dy * i22);
    m11 = float(i11);
    m12 = float(i12);
    m21 = float(i21);
    m22 = float(i22);
    dx = float(idx);
    dy = float(idy);
    return true;
}

namespace {
// Half away from zero, held within the int range so that far points cannot overflow.
int AffineRound(double v)
{
    return int(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX)));
}
} // namespace

CPoint VirUVAffine::Apply(CPoint p) const
{
    const double x = double(p.x) * m11 + double(p.y) * m21 + dx;
    const double y = double(p.x) * m12 + double(p.y) * m22 + dy;
    return CPoint(AffineRound(x), AffineRound(y));
}

CRect VirUVAffine::TransformRect(const CRect& r) const
{
    // All four corners are needed because a turn or a shear can make any of them the outermost.
    const CPoint corners[] = {Apply(CPoint(r.left, r.top)), Apply(CPoint(r.right, r.top)),
                              Apply(CPoint(r.left, r.bottom)), Apply(CPoint(r.right, r.bottom))};
    CRect out(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const CPoint& c : corners) {
        out.left = std::min(out.left, c.x);
        out.top = std::min(out.top, c.y);
        out.right = std::max(out.right, c.x);
        out.bottom = std::max(out.bottom, c.y);
    }
    return out;
}
