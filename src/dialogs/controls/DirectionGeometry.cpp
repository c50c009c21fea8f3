/*
 * Converts between points and the picker's eight directions by the angle round the client centre,
 * and wraps hues for the colour bar.
 */
#include "src/dialogs/controls/DirectionGeometry.h"

#include <cmath>
#include <numbers>

int DirectionFromPoint(CPoint point, CSize client)
{
    const double theta = std::atan2(double(point.y - client.cy / 2), double(point.x - client.cx / 2)) * 180 / std::numbers::pi;
    double b = 90 - theta;
    if (b < 0) b += 360;
    // A point straight right has theta 0, so b is 90, c is 112 and the direction 2; the exact
    // centre gives the same.
    double c = 180 - (b - 22);
    if (c < 0) c += 360;
    return (int(c) / 45) % 8;
}

CPoint DirectionPictureOrigin(int direction, CSize client)
{
    constexpr double kDegreeToRadian = 0.01745277777777778;
    const int cx = client.cx / 2, cy = client.cy / 2;
    const double angle = (-90 + 45 * direction) * kDegreeToRadian;
    return CPoint(cx + int(std::cos(angle) * (cx - 8)) - 8, cy + int(std::sin(angle) * (cy - 8)) - 8);
}

int WrapBarHue(int hue)
{
    if (hue > 360) return (hue - 361) % 360 + 1;
    if (hue < 0) return 359 - (-hue - 1) % 360;
    return hue;
}
