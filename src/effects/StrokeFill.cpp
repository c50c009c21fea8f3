/*
 * Turns a pixel's position into a place on a gradient or a pixel of a tiled pattern, using the
 * centre, scaled half sizes and rotation that the constructor prepares and the two methods only
 * read.
 */
#include "src/effects/StrokeFill.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kStrokeFillTurn = 6.283185307179586;
} // namespace

// An empty layer still gets half a pixel each way before scaling, so a positive scale keeps the
// divisors in GradientPosition above zero.
CStrokeFillPlace::CStrokeFillPlace(int type, double angle, double scale, bool reverse, const CRect& bounds)
    : m_type(type), m_angle(angle), m_scale(scale), m_reverse(reverse), m_bounds(bounds),
      m_cx((bounds.left + bounds.right) / 2.0), m_cy((bounds.top + bounds.bottom) / 2.0), m_cos(std::cos(angle)),
      m_sin(std::sin(angle)), m_halfW(std::max(bounds.Width() / 2.0, 0.5) * scale),
      m_halfH(std::max(bounds.Height() / 2.0, 0.5) * scale)
{
}

double CStrokeFillPlace::GradientPosition(int x, int y, double across) const
{
    const double dx = x + 0.5 - m_cx, dy = y + 0.5 - m_cy;
    const double c = m_cos, s = m_sin;
    double t = 0;
    switch (m_type) {
    case Linear: {
        // Along the angle's direction (y grows downwards), over the bounds' extent that way.
        const double reach = std::max(std::abs(c) * m_halfW + std::abs(s) * m_halfH, 0.5);
        t = 0.5 + (dx * c - dy * s) / (2 * reach);
        break;
    }
    case Radial: t = std::hypot(dx, dy) / std::hypot(m_halfW, m_halfH); break;
    case Angle: {
        double turn = std::atan2(-dy, dx) - m_angle;
        // fmod keeps the sign of its first argument, so a negative turn has a full one added: -90
        // degrees becomes 270, position 0.75.
        turn = std::fmod(turn, kStrokeFillTurn);
        if (turn < 0) turn += kStrokeFillTurn;
        t = turn / kStrokeFillTurn;
        break;
    }
    case Square: {
        // The distance to the centre along the rotated axes, the larger of the two.
        const double u = std::abs(dx * c - dy * s), v = std::abs(dx * s + dy * c);
        t = std::max(u, v) / std::max(m_halfW, m_halfH);
        break;
    }
    case Contour: t = across; break;
    default: t = 0;
    }
    t = std::clamp(t, 0.0, 1.0);
    return m_reverse ? 1.0 - t : t;
}

DWORD CStrokeFillPlace::PatternPixel(const CFXTextureBitmap& pattern, int x, int y) const
{
    const double step = m_scale > 0 ? m_scale : 1.0;
    // Rounding down rather than towards zero keeps the tiles even left of and above the bounds: at
    // scale 2, one pixel to the left gives -0.5, so column -1 and not 0.
    return pattern.At(int(std::floor((x - m_bounds.left) / step)), int(std::floor((y - m_bounds.top) / step)));
}
