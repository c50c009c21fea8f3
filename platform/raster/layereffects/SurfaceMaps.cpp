/*
 * Turns positions and surface normals into places in a bitmap, by plain arithmetic without shared
 * state.
 */
#include "platform/raster/layereffects/SurfaceMaps.h"

#include <algorithm>
#include <cmath>

namespace EffectKernels {

int TileIndex(double position, int size, bool flipFlop)
{
    if (size <= 0) return 0;
    const long long texel = static_cast<long long>(std::floor(position));
    // Rounds down for negative texels too. Position -0.5 with size 3 is texel -1, tile -1, pixel
    // 2; that tile is odd, so flipFlop gives 0.
    const long long tile = texel >= 0 ? texel / size : -((-texel - 1) / size) - 1;
    const int within = int(texel - tile * size);
    return flipFlop && (tile & 1) ? size - 1 - within : within;
}

double CurvedPlace(double p, double curvature)
{
    constexpr double kHalfPi = 1.5707963267948966;
    p = std::clamp(p, -1.0, 1.0);
    return p + curvature * (std::asin(p) / kHalfPi - p);
}

std::array<double, 2> SphereMapPlace(const std::array<double, 3>& n, double rotation, double scale)
{
    // The view (0, 0, 1) reflected: r = 2 (n . v) n - v.
    const double rx = 2 * n[2] * n[0], ry = 2 * n[2] * n[1], rz = 2 * n[2] * n[2] - 1;
    // For a unit normal this is 0 only when the reflection points straight down, as with n[2] = 0;
    // such normals take the centre.
    const double m = 2 * std::sqrt(rx * rx + ry * ry + (rz + 1) * (rz + 1));
    const double s = m > 1e-12 ? rx / m : 0.0, t = m > 1e-12 ? ry / m : 0.0;
    // Counter-clockwise on the screen, with v downwards.
    const double c = std::cos(rotation), sn = std::sin(rotation);
    const double k = scale > 0 ? 1.0 / scale : 1.0;
    return {0.5 + (s * c + t * sn) * k, 0.5 + (t * c - s * sn) * k};
}

} // namespace EffectKernels
