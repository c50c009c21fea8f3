/*
 * Reads, writes, measures and combines one-channel masks one sample at a time, in the mask's own
 * coordinates. Everything but the bounds search goes through ReadMaskSample and WriteMaskSample,
 * which treat any depth other than 16 bits as one byte per sample. Nothing is kept between calls.
 */
#include "src/util/region/MaskPixels.h"

#include <algorithm>
#include <cstring>
#include <iterator>

unsigned ReadMaskSample(const Kernel::CBaseBitmap& mask, LONG x, LONG y)
{
    const BYTE* p = mask.GetBits(CPoint(x, y));
    if (mask.GetBitsPerPixel() != 16) return p[0];
    // Copied bytewise, since a BYTE pointer promises no alignment for a 16-bit read.
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void WriteMaskSample(Kernel::CBaseBitmap& mask, LONG x, LONG y, unsigned value)
{
    BYTE* p = mask.GetBits(CPoint(x, y));
    if (mask.GetBitsPerPixel() != 16) {
        p[0] = BYTE(value);
        return;
    }
    const std::uint16_t v = std::uint16_t(value);
    std::memcpy(p, &v, 2);
}

CRect MaskContentBounds(const Kernel::CBaseBitmap& mask)
{
    const int w = mask.Width(), h = mask.Height();
    const int sampleBytes = mask.GetBytesPerPixel();
    const int bytes = w * sampleBytes;
    const auto nonZero = [](BYTE b) { return b != 0; };
    const auto rowHasContent = [&](int y) {
        const BYTE* row = mask.GetRow(y);
        return std::any_of(row, row + bytes, nonZero);
    };
    int top = 0;
    while (top < h && !rowHasContent(top)) ++top;
    if (top == h) return {};
    // Needs no lower limit: row top has content, so the search stops there at the latest.
    int bottom = h;
    while (!rowHasContent(bottom - 1)) --bottom;
    // A sample is non-zero when any of its bytes is.
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        const BYTE* row = mask.GetRow(y);
        const BYTE* first = std::find_if(row, row + bytes, nonZero);
        if (first == row + bytes) continue;
        // The reversed search finds at least first itself; base() points one past the byte found,
        // hence the - 1.
        const BYTE* last = std::find_if(std::make_reverse_iterator(row + bytes), std::make_reverse_iterator(first),
                                        nonZero).base() - 1;
        // Byte offsets become sample columns: with 2-byte samples, first at byte 3 gives left 1
        // and last at byte 5 gives right 3, one past column 2.
        left = std::min(left, int(first - row) / sampleBytes);
        right = std::max(right, int(last - row) / sampleBytes + 1);
    }
    return {left, top, right, bottom};
}

void ClearMaskOutside(Kernel::CBaseBitmap& mask, const CRect& keep)
{
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (!keep.PtInRect({x, y})) WriteMaskSample(mask, x, y, 0);
}

namespace {
// x·y / M with the region's rounding.
unsigned Product(unsigned x, unsigned y, unsigned max)
{
    // The 256 keeps full times full at full: 255·255·257 + 256 = 16711681, which shifts down to
    // 255; without it the result is 254.
    if (max == 255) return ((x * y) * 257 + 256) >> 16;
    return unsigned(std::uint64_t(x) * y / 65535);
}

unsigned CombineValue(unsigned d, unsigned s, unsigned max, int mode)
{
    switch (mode) {
    case 2:
        return d - Product(d, s, max);
    case 3:
        return Product(d, s, max);
    case 4:
        return d | s;
    case 5:
        return d ^ s;
    default:
        return d + Product(s, max - d, max);
    }
}
} // namespace

void CombineMasks(Kernel::CBaseBitmap& dest, CPoint at, const Kernel::CBaseBitmap& source, int mode)
{
    const unsigned max = dest.GetBitsPerPixel() == 16 ? 65535u : 255u;
    const int sourceBits = source.GetBitsPerPixel();
    // Dest samples the source does not cover stay as they are, in intersect mode too.
    const CRect area = CRect(at, source.GetSize()) & dest.GetBounds();
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            unsigned s = ReadMaskSample(source, x - at.x, y - at.y);
            if (sourceBits == 16 && max == 255) s /= 257;
            if (sourceBits != 16 && max == 65535) s *= 257;
            WriteMaskSample(dest, x, y, CombineValue(ReadMaskSample(dest, x, y), s, max, mode));
        }
}
