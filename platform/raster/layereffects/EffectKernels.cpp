/*
 * Turns one CEffectPlane into another by blur, distance or lighting. Blur and DistanceTo each make
 * a pass down the columns into an intermediate buffer and then a pass along the rows that reads
 * it; the second needs the first complete, which holds because ForEachPlaneRow returns only after
 * its rows are done. SlopeLight takes its slopes from Normal. Results start uncleared, so each
 * path has to write the whole of out.
 */
#include "platform/raster/layereffects/EffectKernels.h"

#include "platform/raster/WeightedRowSum.h"
#include "platform/raster/filters/Convolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace EffectKernels {

namespace {
// Being finite, it lets two far samples be subtracted in meet; infinity minus infinity would give
// NaN.
constexpr double kFar = 1e20; // squared distance standing for "no pixel of the side"

// Felzenszwalb and Huttenlocher's lower envelope of parabolas: d[q] = min over p of
// (q - p)² + f[p], for n samples.
void SquaredDistance1D(const double* f, int n, double* d, int* v, double* z)
{
    const double infinity = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -infinity;
    z[1] = infinity;
    // Where the parabolas of p < q cross; q is the lower one to the right. With f[0] = 0 and f[2]
    // = 1 that is (5 - 0) / 4 = 1.25.
    const auto meet = [&](int q, int p) { return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p)); };
    for (int q = 1; q < n; ++q) {
        // If q crosses the last kept parabola at or before the start of that one's range, it hides
        // it wholly, so that one is dropped. z[0] = -infinity ends the loop at the first parabola.
        double s = meet(q, v[k]);
        while (s <= z[k]) s = meet(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = infinity;
    }
    k = 0;
    // Parabola k is lowest from z[k] to z[k + 1]. As q only grows, k need not go back, and the
    // closing infinity stops it at the last one.
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const double t = q - v[k];
        d[q] = t * t + f[v[k]];
    }
}

double Height(const CEffectPlane& h, int x, int y)
{
    return h.At(x, y);
}
} // namespace

int BlurReach(double radius)
{
    return radius >= 1.0 ? int(std::ceil(radius)) : 0;
}

CEffectPlane Blur(const CEffectPlane& in, double radius, const CRect& out)
{
    // Each row is cleared just before it is summed into, while it is in the cache.
    CEffectPlane result = CEffectPlane::Uncleared(out);
    const int r = BlurReach(radius);
    if (r == 0) {
        for (int y = out.top; y < out.bottom; ++y)
            for (int x = out.left; x < out.right; ++x) result.Row(y)[x] = in.At(x, y);
        return result;
    }
    CConvolver gaussian;
    gaussian.SetGaussian(radius, 3.0);
    const std::vector<float>& k = gaussian.GetKernel();

    // Down the columns first, over the columns the row pass reads.
    CEffectPlane columns = CEffectPlane::Uncleared(CRect(out.left - r, out.top, out.right + r, out.bottom));
    // Only columns that the input covers are summed; the others keep the zeros of the fill.
    const int x0 = std::max(columns.rect.left, in.rect.left), x1 = std::min(columns.rect.right, in.rect.right);
    ForEachPlaneRow(out.top, out.bottom, [&](int y) {
        float* to = columns.Row(y);
        std::fill(to + columns.rect.left, to + columns.rect.right, 0.0f);
        if (x0 >= x1) return;
        for (int t = -r; t <= r; ++t) {
            const int sy = y + t;
            if (sy < in.rect.top || sy >= in.rect.bottom) continue;
            AddWeightedRow(in.Row(sy) + x0, k[size_t(t + r)], x1 - x0, to + x0);
        }
    });
    ForEachPlaneRow(out.top, out.bottom, [&](int y) {
        const float* from = columns.Row(y);
        float* to = result.Row(y);
        std::fill(to + out.left, to + out.right, 0.0f);
        // Needs no clipping: columns is r wider than out on both sides, so each shifted row stays
        // inside it.
        for (int t = -r; t <= r; ++t) AddWeightedRow(from + t + out.left, k[size_t(t + r)], out.Width(), to + out.left);
    });
    return result;
}

CEffectPlane DistanceTo(const CEffectPlane& in, bool inside, const CRect& out, int reach)
{
    CEffectPlane result = CEffectPlane::Uncleared(out);
    if (out.IsRectEmpty()) return result;
    CRect area = out;
    area.InflateRect(reach, reach);
    const int w = area.Width(), h = area.Height();
    std::vector<double> squared(size_t(w) * size_t(h));
    // Down each column: the squared distance to the nearest pixel of the side in that column.
    // Columns go a block at a time, so that the rows are read and written a cache line at a
    // time rather than a value at a time.
    constexpr int kBlock = 16;
    ForEachPlaneRow(0, (w + kBlock - 1) / kBlock, [&](int block) {
        const int first = block * kBlock, count = std::min(kBlock, w - first);
        const size_t n = size_t(h);
        // Scratch space belongs to one block, so parallel blocks share none of it. z holds one
        // entry more than the samples, for the closing infinity.
        std::vector<double> f(n * kBlock), d(n * kBlock), z(n + 1);
        std::vector<int> v(n);
        for (int i = 0; i < h; ++i)
            for (int c = 0; c < count; ++c)
                f[size_t(c) * n + size_t(i)] = (in.At(area.left + first + c, area.top + i) >= 0.5f) == inside ? 0.0 : kFar;
        for (int c = 0; c < count; ++c)
            SquaredDistance1D(f.data() + size_t(c) * n, h, d.data() + size_t(c) * n, v.data(), z.data());
        for (int i = 0; i < h; ++i)
            for (int c = 0; c < count; ++c) squared[size_t(i) * size_t(w) + size_t(first + c)] = d[size_t(c) * n + size_t(i)];
    });
    // Along the rows of out.
    const float far = float(reach + 1);
    // Adding the squared step across to the squared distance down gives the true Euclidean one: a
    // pixel 3 across and 4 down has 16 from its column and 9 + 16 = 25 here, so 5.
    ForEachPlaneRow(out.top, out.bottom, [&](int y) {
        std::vector<double> d(static_cast<size_t>(w)), z(static_cast<size_t>(w) + 1);
        std::vector<int> v(static_cast<size_t>(w));
        const double* f = squared.data() + size_t(y - area.top) * size_t(w);
        SquaredDistance1D(f, w, d.data(), v.data(), z.data());
        float* to = result.Row(y);
        // An offset shorter than reach + 1 has both parts within reach, so the capped result does
        // not depend on how far out extends. With reach 5 the corner (5, 5) at 7.07 reads 6.
        for (int x = out.left; x < out.right; ++x)
            to[x] = std::min(far, float(std::sqrt(d[size_t(x - area.left)])));
    });
    return result;
}

std::array<double, 3> LightDirection(double angle, double elevation)
{
    return {std::cos(elevation) * std::cos(angle), -std::cos(elevation) * std::sin(angle), std::sin(elevation)};
}

std::array<double, 3> Normal(const CEffectPlane& height, int x, int y)
{
    const auto h = [&](int dx, int dy) { return Height(height, x + dx, y + dy); };
    // The weights 1, 2, 1 sum to 4 over a spacing of 2 pixels, hence 8: a ramp rising 1 per pixel
    // gives 1.
    const double gx = ((h(1, -1) + 2 * h(1, 0) + h(1, 1)) - (h(-1, -1) + 2 * h(-1, 0) + h(-1, 1))) / 8.0;
    const double gy = ((h(-1, 1) + 2 * h(0, 1) + h(1, 1)) - (h(-1, -1) + 2 * h(0, -1) + h(1, -1))) / 8.0;
    const double length = std::sqrt(gx * gx + gy * gy + 1.0);
    return {-gx / length, -gy / length, 1.0 / length};
}

CEffectPlane SlopeLight(const CEffectPlane& height, const std::array<double, 3>& light, const CRect& out)
{
    CEffectPlane result = CEffectPlane::Uncleared(out);
    // For unit vectors the dot product lies in -1..1, so these are the largest brightening and
    // darkening. With light[2] = 0.5 they are 0.5 and 1.5.
    const double up = 1.0 - light[2], down = 1.0 + light[2];
    ForEachPlaneRow(out.top, out.bottom, [&](int y) {
        float* to = result.Row(y);
        for (int x = out.left; x < out.right; ++x) {
            const auto n = Normal(height, x, y);
            const double shade = n[0] * light[0] + n[1] * light[1] + n[2] * light[2] - light[2];
            // A light straight overhead leaves up at 0, where nothing can be brighter than flat;
            // the test keeps rounding noise from being divided by it.
            to[x] = float(shade > 0 ? (up > 1e-9 ? shade / up : 0.0) : shade / down);
        }
    });
    return result;
}

} // namespace EffectKernels
