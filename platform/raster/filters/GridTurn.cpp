/*
 * Copies pixels by turning the mapping into two source steps, one per target column and one per
 * target row, so the innermost loop only adds. Copy picks an unsigned type as wide as the pixel,
 * and CopyTiles spreads bands of target rows over threads, no two bands writing the same row.
 */
#include "platform/raster/filters/GridTurn.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>

namespace {

// 64 x 64 pixels of 4 bytes: 16 KB of source lines touched per tile.
constexpr long kTile = 64;

template <class Pixel>
void CopyTiles(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* target,
               std::ptrdiff_t targetStride, long width, long height, const GridTurn::Mapping& m)
{
    // Steps in pixels of the source's rows: a target step right or down moves this far.
    const std::ptrdiff_t stepX = m.ax + m.ay * (sourceStride / std::ptrdiff_t(sizeof(Pixel)));
    // With 4-byte pixels and a 400-byte stride a source row is 100 pixels, so ay = -1 and bx = 1
    // give stepX = -100 and stepY = 1. The signed cast keeps a negative stride negative in the
    // division.
    const std::ptrdiff_t stepY = m.bx + m.by * (sourceStride / std::ptrdiff_t(sizeof(Pixel)));
    const Pixel* origin = reinterpret_cast<const Pixel*>(source) + m.x0 + m.y0 * (sourceStride / std::ptrdiff_t(sizeof(Pixel)));
    // Rounded up to take in a short last band: height 100 gives 2 bands, rows 0 to 63 and 64 to
    // 99.
    tbb::parallel_for(tbb::blocked_range<long>(0, (height + kTile - 1) / kTile), [&](const tbb::blocked_range<long>& bands) {
        for (long band = bands.begin(); band < bands.end(); ++band) {
            const long top = band * kTile, bottom = std::min(height, top + kTile);
            for (long left = 0; left < width; left += kTile) {
                const long right = std::min(width, left + kTile);
                for (long y = top; y < bottom; ++y) {
                    Pixel* out = reinterpret_cast<Pixel*>(target + y * targetStride);
                    const Pixel* in = origin + left * stepX + y * stepY;
                    for (long x = left; x < right; ++x, in += stepX) out[x] = *in;
                }
            }
        }
    });
}

} // namespace

bool GridTurn::Copy(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* target,
                    std::ptrdiff_t targetStride, long width, long height, int pixelBytes, const Mapping& mapping)
{
    // Source steps count whole pixels, so a stride with a remainder cannot be expressed.
    if (sourceStride % pixelBytes != 0) return false;
    switch (pixelBytes) {
    case 1: CopyTiles<std::uint8_t>(source, sourceStride, target, targetStride, width, height, mapping); return true;
    case 2: CopyTiles<std::uint16_t>(source, sourceStride, target, targetStride, width, height, mapping); return true;
    case 4: CopyTiles<std::uint32_t>(source, sourceStride, target, targetStride, width, height, mapping); return true;
    case 8: CopyTiles<std::uint64_t>(source, sourceStride, target, targetStride, width, height, mapping); return true;
    default: return false;
    }
}
