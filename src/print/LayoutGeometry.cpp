/*
 * Does the rectangle arithmetic that picture placement builds on, working in doubles and returning
 * to whole units through RoundToLong. The functions keep no state.
 */
#include "src/print/LayoutGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace LayoutGeometry {

LONG RoundToLong(double value)
{
    // NaN would pass through clamp unchanged, and converting it or an out-of-range double to an
    // integer is undefined, so both are dealt with before the cast.
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);
    return LONG(std::clamp(rounded, double(INT_MIN), double(INT_MAX)));
}

CRect MapRect(const O2DLtBase& transform, const CRect& rect)
{
    // All four corners are needed, since a turn can make any of them the outermost one.
    O2DDblPoint corners[4] = {{double(rect.left), double(rect.top)},
                              {double(rect.right), double(rect.top)},
                              {double(rect.left), double(rect.bottom)},
                              {double(rect.right), double(rect.bottom)}};
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (O2DDblPoint& p : corners) {
        transform.ApplyTo(p);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return CRect(RoundToLong(left), RoundToLong(top), RoundToLong(right), RoundToLong(bottom));
}

CRect KeepAspectRatio(const CRect& target, CSize size)
{
    if (size.cx <= 0 || size.cy <= 0) return target;
    // The smaller ratio lets both sides fit: a 100 by 100 size in a 300 by 200 target gives k = 2,
    // a 200 by 200 result and 50 units free on the left and right.
    const double k = std::min(double(target.Width()) / size.cx, double(target.Height()) / size.cy);
    const LONG width = RoundToLong(size.cx * k), height = RoundToLong(size.cy * k);
    const LONG left = target.left + (target.Width() - width) / 2, top = target.top + (target.Height() - height) / 2;
    return CRect(left, top, left + width, top + height);
}

CPoint Centre(const CRect& rect) { return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

O2DLtGeneral RectToRect(const CRect& from, const CRect& to)
{
    // An axis without length cannot be stretched, so it keeps scale 1 and is only moved.
    const double sx = from.Width() ? double(to.Width()) / from.Width() : 1.0;
    const double sy = from.Height() ? double(to.Height()) / from.Height() : 1.0;
    return O2DLtGeneral(sx, 0, 0, sy, to.left - from.left * sx, to.top - from.top * sy);
}

} // namespace LayoutGeometry
