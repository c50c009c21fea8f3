#include "src/hdr/FloatPlane.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace HdrPlanes {

Kernel::CPtr<Kernel::CBaseBitmap> CreateFloatPlane(int width, int height)
{
    Kernel::CPtr<CRasterMemoryBitmap> plane(new CRasterMemoryBitmap);
    if (width <= 0 || height <= 0 || !plane->Create(width, height, 32, Kernel::ColourOrder::Grey, 0)) return nullptr;
    return Kernel::CPtr<Kernel::CBaseBitmap>(plane.get());
}

std::vector<float> GaussianTaps(int radius, double sigma)
{
    std::vector<float> taps(size_t(2 * radius + 1));
    double total = 0;
    for (int k = -radius; k <= radius; ++k) total += std::exp(-0.5 * k * k / (sigma * sigma));
    for (int k = -radius; k <= radius; ++k)
        taps[size_t(k + radius)] = float(std::exp(-0.5 * k * k / (sigma * sigma)) / total);
    return taps;
}

namespace {

// Eight floats; loads and stores through memcpy need no alignment.
typedef float Lanes __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Lanes Load(const float* p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void Store(float* p, Lanes v)
{
    std::memcpy(p, &v, sizeof v);
}

} // namespace

// Eight columns at a time, every tap summed in a register before the one store; each sample
// still sees its sums in the order of the plain loop at the end, so every version gives the
// same floats.
ONDIX_TARGET_CLONES("arch=x86-64-v3", "default")
void SmoothRow(const float* const* rows, int width, const std::vector<float>& taps, float* column, float* out)
{
    const int radius = int(taps.size() / 2);
    float* mid = column + radius;
    const float* centre = taps.data() + radius;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        Lanes sum = centre[0] * Load(rows[radius] + x);
        for (int k = 1; k <= radius; ++k) sum += centre[k] * (Load(rows[radius - k] + x) + Load(rows[radius + k] + x));
        Store(mid + x, sum);
    }
    for (; x < width; ++x) {
        float sum = centre[0] * rows[radius][x];
        for (int k = 1; k <= radius; ++k) sum += centre[k] * (rows[radius - k][x] + rows[radius + k][x]);
        mid[x] = sum;
    }
    std::fill(column, column + radius, mid[0]);
    std::fill(mid + width, mid + width + radius, mid[width - 1]);
    // The taps are symmetric: each pair of samples at ±k shares one multiplication.
    for (x = 0; x + 8 <= width; x += 8) {
        Lanes sum = centre[0] * Load(mid + x);
        for (int k = 1; k <= radius; ++k) sum += centre[k] * (Load(mid + x - k) + Load(mid + x + k));
        Store(out + x, sum);
    }
    for (; x < width; ++x) {
        float sum = centre[0] * mid[x];
        for (int k = 1; k <= radius; ++k) sum += centre[k] * (mid[x - k] + mid[x + k]);
        out[x] = sum;
    }
}

void SmoothBand(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& dest, const std::vector<float>& taps, int top,
                int bottom)
{
    const int width = source.Width(), height = source.Height();
    const int radius = int(taps.size() / 2);
    std::vector<float> column(size_t(width + 2 * radius));
    std::vector<const float*> rows(taps.size());
    for (int y = top; y < bottom; ++y) {
        for (int k = -radius; k <= radius; ++k) rows[size_t(k + radius)] = FloatRow(source, std::clamp(y + k, 0, height - 1));
        SmoothRow(rows.data(), width, taps, column.data(), FloatRow(dest, y));
    }
}

} // namespace HdrPlanes
