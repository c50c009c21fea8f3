/*
 * Integer value types for layout arithmetic that also work in constant expressions. A size acts as
 * a displacement: adding it to a point moves the point, and a point plus a size makes a rectangle.
 * Rectangles store four edges rather than an origin and extent, so moving one shifts opposite
 * edges together, and width and height are derived on demand. Edges may be inverted; such a
 * rectangle counts as empty until it is normalized. The operators on rectangles forward to the
 * named methods, so both forms follow the same rules.
 */
#pragma once
// CPoint, CSize and CRect with the framework's semantics: rectangles are half-open
// (right and bottom are outside), empty when width or height is not positive, and the
// set operations treat empty rectangles as nothing.
#include "platform/win/WinTypes.h"

#include <algorithm>
#include <iosfwd>

struct CSize {
    LONG cx = 0;
    LONG cy = 0;
    constexpr CSize() = default;
    constexpr CSize(LONG x, LONG y) : cx(x), cy(y) {}
    constexpr bool operator==(const CSize&) const = default;
    constexpr CSize operator+(CSize o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(CSize o) const { return {cx - o.cx, cy - o.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
};

struct CPoint {
    LONG x = 0;
    LONG y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(LONG px, LONG py) : x(px), y(py) {}
    constexpr explicit CPoint(CSize s) : x(s.cx), y(s.cy) {}
    constexpr bool operator==(const CPoint&) const = default;
    constexpr void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
    constexpr void Offset(CSize s) { Offset(s.cx, s.cy); }
    constexpr CPoint& operator+=(CSize s) { Offset(s); return *this; }
    constexpr CPoint& operator-=(CSize s) { Offset(-s.cx, -s.cy); return *this; }
    constexpr CPoint& operator+=(CPoint p) { Offset(p.x, p.y); return *this; }
    constexpr CPoint& operator-=(CPoint p) { Offset(-p.x, -p.y); return *this; }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    constexpr CPoint operator+(CPoint p) const { return {x + p.x, y + p.y}; }
    // The difference of two points is a size, as in the framework.
    constexpr CSize operator-(CPoint p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
};

struct CRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    // Because the right and bottom edges lie outside, they are origin plus extent with no minus
    // one: (2, 3) with size 5 x 6 gives (2, 3)-(7, 9).
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    constexpr bool operator==(const CRect&) const = default;

    // Negative when the edges are inverted; call NormalizeRect first where an extent must not be.
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the half toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: (3, 3)-(3, 8) is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool EqualRect(const CRect& o) const { return *this == o; }

    constexpr void SetRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Each axis is swapped on its own, so a rectangle inverted in one direction only is put right
    // too.
    constexpr void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    constexpr void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    constexpr void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    // Shifts by the distance from the present corner, so the size is kept.
    constexpr void MoveToXY(LONG x, LONG y) { OffsetRect(x - left, y - top); }
    // Both sides move outward, so the width grows by twice dx: (0, 0)-(10, 10) inflated by 1 and 2
    // becomes (-1, -2)-(11, 12).
    constexpr void InflateRect(LONG dx, LONG dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    constexpr void InflateRect(LONG l, LONG t, LONG r, LONG b) { left -= l; top -= t; right += r; bottom += b; }
    // Deflating by more than half the extent inverts the edges: 0 and 10 deflated by 6 become 6
    // and 4, which is empty.
    constexpr void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }

    // Sets this to the overlap of a and b; false (and an all-zero rectangle) when they do not overlap.
    constexpr bool IntersectRect(const CRect& a, const CRect& b)
    {
        // Built in a local first, since operator&= passes this rectangle as a. The inner edges
        // win: (0, 0)-(10, 10) and (5, 5)-(20, 20) give (5, 5)-(10, 10).
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // Sets this to the smallest rectangle holding a and b, ignoring an empty one; false when both are empty.
    constexpr bool UnionRect(const CRect& a, const CRect& b)
    {
        // Empty inputs are sorted out before the minimum and maximum are taken; otherwise an empty
        // rectangle at (50, 50) would stretch the union out to that point.
        if (a.IsRectEmpty()) {
            if (b.IsRectEmpty()) {
                SetRectEmpty();
                return false;
            }
            *this = b;
            return true;
        }
        if (b.IsRectEmpty()) {
            *this = a;
            return true;
        }
        // SetRect takes its arguments by value, so all four edges are computed before one is
        // overwritten. That lets operator|= pass this rectangle as a.
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return true;
    }

    constexpr CRect& operator+=(CPoint p) { OffsetRect(p); return *this; }
    constexpr CRect& operator-=(CPoint p) { OffsetRect(-p.x, -p.y); return *this; }
    // The result flag is dropped here; without an overlap the rectangle becomes all zero.
    constexpr CRect& operator&=(const CRect& o) { IntersectRect(*this, o); return *this; }
    constexpr CRect& operator|=(const CRect& o) { UnionRect(*this, o); return *this; }
    constexpr CRect operator+(CPoint p) const { CRect r = *this; r.OffsetRect(p); return r; }
    constexpr CRect operator-(CPoint p) const { CRect r = *this; r.OffsetRect(-p.x, -p.y); return r; }
    constexpr CRect operator&(const CRect& o) const { CRect r; r.IntersectRect(*this, o); return r; }
    constexpr CRect operator|(const CRect& o) const { CRect r; r.UnionRect(*this, o); return r; }
};

std::ostream& operator<<(std::ostream& os, CPoint p);
std::ostream& operator<<(std::ostream& os, CSize s);
std::ostream& operator<<(std::ostream& os, const CRect& r);
