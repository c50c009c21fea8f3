#pragma once
// Real-valued points, sizes, rectangles and quadrilaterals of the 2-D library.
#include "platform/win/Geometry.h"

struct O2DDblPoint {
    double x = 0;
    double y = 0;
    constexpr O2DDblPoint() = default;
    constexpr O2DDblPoint(double px, double py) : x(px), y(py) {}
    constexpr explicit O2DDblPoint(CPoint p) : x(p.x), y(p.y) {}
    constexpr bool operator==(const O2DDblPoint&) const = default;
    constexpr O2DDblPoint operator+(O2DDblPoint o) const { return {x + o.x, y + o.y}; }
    constexpr O2DDblPoint operator-(O2DDblPoint o) const { return {x - o.x, y - o.y}; }
    constexpr O2DDblPoint operator*(double f) const { return {x * f, y * f}; }
    double Distance(O2DDblPoint o) const;
    // The point rounded half away from zero.
    CPoint Round() const;
};

struct O2DDblSize {
    double cx = 0;
    double cy = 0;
    constexpr bool operator==(const O2DDblSize&) const = default;
};

struct O2DDblRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    constexpr O2DDblRect() = default;
    constexpr O2DDblRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    constexpr explicit O2DDblRect(const CRect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    constexpr bool operator==(const O2DDblRect&) const = default;
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // The smallest integer rectangle that encloses this one. Values within a rounding error of
    // a whole number count as that number, so 9.9999999999 does not widen to 10.
    CRect RoundOut() const;
    // Each side rounded half away from zero.
    CRect Round() const;
};

// Four corners, in the order top-left, top-right, bottom-right, bottom-left for a rectangle.
struct O2DDblQuad {
    O2DDblPoint pt[4];
    void SetQuad(const CRect& r);
    void SetQuad(const O2DDblRect& r);
    void SetQuad(O2DDblPoint p0, O2DDblPoint p1, O2DDblPoint p2, O2DDblPoint p3);
    O2DDblRect GetBounds() const;
    bool operator==(const O2DDblQuad&) const = default;
};

// Rounds half away from zero (2.5 → 3, −2.5 → −3).
LONG O2DRound(double v);
