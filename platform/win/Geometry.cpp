/*
 * Prints points as (x, y), sizes in square brackets and rectangles as two corners, for instance
 * (0, 0)-(10, 10).
 */
#include "platform/win/Geometry.h"

#include <ostream>

std::ostream& operator<<(std::ostream& os, CPoint p) { return os << '(' << p.x << ", " << p.y << ')'; }
std::ostream& operator<<(std::ostream& os, CSize s) { return os << '[' << s.cx << " x " << s.cy << ']'; }
std::ostream& operator<<(std::ostream& os, const CRect& r)
{
    return os << '(' << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ')';
}
