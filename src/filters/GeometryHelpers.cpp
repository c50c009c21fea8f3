/*
 * Computes bicubic weights, the angle at a vertex, and the pieces of a path by plain text search,
 * without touching the file system.
 */
#include "src/filters/GeometryHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// For t = 0.5 the weights are 0.0625, 0.4375, 0.4375 and 0.0625; for t = 0 only the second tap
// counts.
void CubicTaps(double t, double* w)
{
    const double c = t * t;
    w[0] = (c + 1) * t / 2 - c;
    w[1] = 2.5 * c * t - 3.5 * c + 1;
    w[2] = 4 * c - 2.5 * c * t - t / 2;
    w[3] = (c - c * t) / 2;
}

// Radians as hundredths of a degree, halves away from zero, wrapped into 0..35999.
int RadiansToHundredths(double radians)
{
    const double hundredths = radians * 18000.0 / std::numbers::pi;
    const int rounded = int(hundredths < 0 ? std::ceil(hundredths - 0.5) : std::floor(hundredths + 0.5));
    // The remainder can be negative, so a turn is added and wrapped again: -9000 becomes 27000.
    return ((rounded % 36000) + 36000) % 36000;
}

size_t LastFolderSeparator(const std::string& path) { return path.find_last_of("\\/"); }

} // namespace

void CubicWeights::Set(double fx, double fy)
{
    CubicTaps(fx, wx);
    CubicTaps(fy, wy);
}

double CubicWeights::Interpolate(const double block[16]) const
{
    double sum = 0;
    for (int r = 0; r < 4; ++r) {
        const double* row = block + 4 * r;
        sum += wy[r] * (wx[0] * row[0] + wx[1] * row[1] + wx[2] * row[2] + wx[3] * row[3]);
    }
    return sum;
}

int AngleAtVertex(CPoint a, CPoint b, CPoint c)
{
    // A zero-length side would make the division below 0 / 0.
    if ((a.x == b.x && a.y == b.y) || (b.x == c.x && b.y == c.y)) return 0;
    const double ux = double(c.x) - b.x, uy = double(c.y) - b.y, wx = double(a.x) - b.x, wy = double(a.y) - b.y;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const double cosine = std::clamp((ux * wx + uy * wy) / (std::hypot(ux, uy) * std::hypot(wx, wy)), -1.0, 1.0);
    const int angle = RadiansToHundredths(float(std::acos(cosine)));
    // The cross product's sign selects the far half turn. With b at the origin and c at (1, 0), a
    // at (0, 1) gives 9000 and a at (0, -1) gives 27000. Zero is kept, as 36000 would leave the
    // range.
    return ux * wy - uy * wx < 0 && angle != 0 ? 36000 - angle : angle;
}

std::string GetPathExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return {};
    const size_t separator = LastFolderSeparator(path);
    // The dot belongs to a folder, as in "a.b/c".
    if (separator != std::string::npos && separator > dot) return {};
    return path.substr(dot + 1);
}

std::string GetPathFileName(const std::string& path)
{
    size_t separator = LastFolderSeparator(path);
    if (separator == std::string::npos) separator = path.rfind(':');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string GetPathFolder(const std::string& path)
{
    const size_t name = GetPathFileName(path).size();
    if (name == 0) return path;
    // The extra 1 removes the separator; the limit covers a bare file name, which gives an empty
    // folder.
    return path.substr(0, path.size() - std::min(path.size(), name + 1));
}
