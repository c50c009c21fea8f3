#include "src/effects/StrokeFill.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kStrokeFillTurn = 6.283185307179586;
} // namespace

double CStrokeFillPlace::GradientPosition(int x, int y, double across) const
{
    const double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    const double c = std::cos(angle), s = std::sin(angle);
    const double halfW = std::max(bounds.Width() / 2.0, 0.5) * scale, halfH = std::max(bounds.Height() / 2.0, 0.5) * scale;
    double t = 0;
    switch (type) {
    case Linear: {
        // Along the angle's direction (y grows downwards), over the bounds' extent that way.
        const double reach = std::max(std::abs(c) * halfW + std::abs(s) * halfH, 0.5);
        t = 0.5 + (dx * c - dy * s) / (2 * reach);
        break;
    }
    case Radial: t = std::hypot(dx, dy) / std::hypot(halfW, halfH); break;
    case Angle: {
        double turn = std::atan2(-dy, dx) - angle;
        turn = std::fmod(turn, kStrokeFillTurn);
        if (turn < 0) turn += kStrokeFillTurn;
        t = turn / kStrokeFillTurn;
        break;
    }
    case Square: {
        // The distance to the centre along the rotated axes, the larger of the two.
        const double u = std::abs(dx * c - dy * s), v = std::abs(dx * s + dy * c);
        t = std::max(u, v) / std::max(halfW, halfH);
        break;
    }
    case Contour: t = across; break;
    default: t = 0;
    }
    t = std::clamp(t, 0.0, 1.0);
    return reverse ? 1.0 - t : t;
}

DWORD CStrokeFillPlace::PatternPixel(const CFXTextureBitmap& pattern, int x, int y) const
{
    const double step = scale > 0 ? scale : 1.0;
    return pattern.At(int(std::floor((x - bounds.left) / step)), int(std::floor((y - bounds.top) / step)));
}
