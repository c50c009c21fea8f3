/*
 * Drives a blend row by row in parallel tasks: the row source fills in source pixels and coverage,
 * the target's row is loaded into working pixels, the compositor mixes the two, and the row is
 * stored back. Coverage starts at 1 and ApplyMask multiplies into it, so several masks combine by
 * product. Rows are handed out whole, so no two tasks write the same row.
 */
#include "platform/raster/BlendEngine.h"

#include "platform/raster/BlendScratch.h"
#include "platform/raster/TargetClones.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

bool IsUsableMask(const BlendMask& mask)
{
    if (!mask.bitmap) return true;
    return mask.bitmap->HasPixels() && mask.bitmap->GetChannels() == 1;
}

namespace {
// coverage[i] *= bytes[i] * scale, eight at a time: the same product as one by one.
ONDIX_TARGET_CLONES("avx2", "default") void WeighByBytes(const BYTE* bytes, float scale, int count, float* coverage)
{
    using Floats = float __attribute__((vector_size(32)));
    using Ints = std::int32_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(8)));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Bytes eight;
        Floats c;
        // Copied through memcpy because neither array need be aligned for a vector.
        std::memcpy(&eight, bytes + i, sizeof eight);
        std::memcpy(&c, coverage + i, sizeof c);
        c *= __builtin_convertvector(__builtin_convertvector(eight, Ints), Floats) * scale;
        std::memcpy(coverage + i, &c, sizeof c);
    }
    for (; i < count; ++i) coverage[i] *= float(bytes[i]) * scale;
}
} // namespace

void ApplyMask(const BlendMask& mask, CPoint origin, int x, int y, int count, float* coverage)
{
    const Kernel::CBaseBitmap* bitmap = mask.bitmap;
    if (!bitmap) return;
    const bool eight = bitmap->GetBitsPerChannel() == 8;
    const float scale = eight ? 1.0f / 255.0f : 1.0f / 65535.0f;
    // The default is in the mask's own sample units: 255 means full coverage for 8 bits but about
    // 0.004 for 16.
    const float outside = std::clamp(float(mask.defaultValue) * scale, 0.0f, 1.0f);
    const int my = y - origin.y + mask.offset.y;
    const int mx0 = x - origin.x + mask.offset.x;
    const bool rowInside = my >= 0 && my < bitmap->Height();
    const BYTE* row = rowInside ? bitmap->GetRow(my) : nullptr;
    // The pixels [begin, end) lie on the mask's row, the others outside it.
    const int begin = row ? std::clamp(-mx0, 0, count) : count;
    // With mx0 = -3, a mask 10 wide and count 20, begin is 3 and end is 13. Holding end at begin
    // or above keeps the loops from overlapping when the mask lies wholly to one side; with no row
    // both equal count and the default applies throughout.
    const int end = row ? std::clamp(bitmap->Width() - mx0, begin, count) : count;
    // Inversion also applies to the default used outside the mask.
    const auto weigh = [&mask](float& c, float v) { c *= mask.invert ? 1 - v : v; };
    for (int i = 0; i < begin; ++i) weigh(coverage[i], outside);
    if (eight && !mask.invert)
        WeighByBytes(row + mx0 + begin, scale, end - begin, coverage + begin);
    else if (eight)
        for (int i = begin; i < end; ++i) weigh(coverage[i], float(row[mx0 + i]) * scale);
    else
        for (int i = begin; i < end; ++i) weigh(coverage[i], float(Kernel::ReadSample(row, mx0 + i, 2)) * scale);
    for (int i = end; i < count; ++i) weigh(coverage[i], outside);
}

tbb::blocked_range<int> BlendRowRange(const CRect& rect)
{
    constexpr LONG kPixelsPerTask = 8192;
    // Width 100 gives a grain of 81 rows, and a range no longer than that is not split; for widths
    // above 8192 the grain stays at one row.
    return tbb::blocked_range<int>(rect.top, rect.bottom, size_t(std::max(LONG(1), kPixelsPerTask / std::max(rect.Width(), LONG(1)))));
}

void BlendRows(Kernel::CBaseBitmap& target, const CRect& rect, const CBlendCompositor& compositor, float opacity,
               const BlendRowSource& rowSource)
{
    const CBlendPixelFormat format(target);
    const int width = rect.Width();
    tbb::parallel_for(BlendRowRange(rect), [&](const tbb::blocked_range<int>& rows) {
        // Each task has its own buffers, but the row source is shared, so it must bear calls from
        // several threads at once.
        CBlendScratch scratch(width);
        BlendPixel* const source = scratch.Source();
        BlendPixel* const blended = scratch.Blended();
        float* const coverage = scratch.Coverage();
        for (int y = rows.begin(); y != rows.end(); ++y) {
            std::fill(coverage, coverage + width, 1.0f);
            rowSource(rect.left, y, width, source, coverage);
            BYTE* pixels = target.GetBits(CPoint(rect.left, y));
            format.LoadRow(pixels, blended, width);
            for (int i = 0; i < width; ++i) {
                const float t = coverage[i] * opacity;
                if (t > 0) compositor.Composite(source[i], t, blended[i], rect.left + i, y);
            }
            format.StoreRow(blended, pixels, width);
        }
    });
}
