#include "src/hdr/FloatPlane.h"

#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <cmath>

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

void SmoothBand(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& dest, const std::vector<float>& taps, int top,
                int bottom)
{
    const int width = source.Width(), height = source.Height();
    const int radius = int(taps.size() / 2);
    std::vector<float> column(size_t(width + 2 * radius));
    for (int y = top; y < bottom; ++y) {
        float* mid = column.data() + radius;
        const float* centre = taps.data() + radius;
        const float* own = FloatRow(source, y);
        for (int x = 0; x < width; ++x) mid[x] = centre[0] * own[x];
        for (int k = 1; k <= radius; ++k) {
            const float* above = FloatRow(source, std::max(y - k, 0));
            const float* below = FloatRow(source, std::min(y + k, height - 1));
            const float tap = centre[k];
            for (int x = 0; x < width; ++x) mid[x] += tap * (above[x] + below[x]);
        }
        std::fill(column.begin(), column.begin() + radius, mid[0]);
        std::fill(mid + width, mid + width + radius, mid[width - 1]);
        // The taps are symmetric: each pair of samples at ±k shares one multiplication.
        float* out = FloatRow(dest, y);
        for (int x = 0; x < width; ++x) out[x] = centre[0] * mid[x];
        for (int k = 1; k <= radius; ++k) {
            const float tap = centre[k];
            for (int x = 0; x < width; ++x) out[x] += tap * (mid[x - k] + mid[x + k]);
        }
    }
}

} // namespace HdrPlanes
