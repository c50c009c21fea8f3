// LockedBitmap's alpha operations: masking and setting alpha, alpha extraction, opacity and
// content bounds.
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/bitmap/Verify.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The caller has already moved p to the wanted sample, hence index 0.
unsigned SampleAt(const BYTE* p, int bytesPerSample) { return Kernel::ReadSample(p, 0, bytesPerSample); }

// The sample that decides whether a pixel is content: alpha, or the only sample.
struct TestSample {
    int offset = 0;          // bytes into the pixel
    int bytesPerSample = 1;
};

TestSample ContentSample(const Kernel::PixelLayout& layout)
{
    // The index counts samples and the offset counts bytes: alpha index 3 at 16 bits gives offset
    // 6.
    const int index = layout.HasAlpha() ? layout.alphaIndex : 0;
    return {index * layout.BytesPerSample(), layout.BytesPerSample()};
}

} // namespace

// Works in two ways with different reach: without a mask every pixel of the bitmap is set and the
// clip rectangle is ignored, while with a mask only the clipped area changes and the alpha
// argument is not used.
bool LockedBitmap::MaskAlpha(const Kernel::CBaseBitmap* mask, int alpha)
{
    const Kernel::PixelLayout layout = GetLayout();
    if (!BITMAP_CHECK(layout.HasAlpha() && HasPixels())) return false;
    const int bps = layout.BytesPerSample();
    const int offset = layout.alphaIndex * bps, step = layout.BytesPerPixel();
    if (!mask) {
        // Multiplying by 257 spreads 0..255 exactly over 0..65535, so 255 stays full opacity and
        // 128 becomes 32896.
        const unsigned value = bps == 1 ? unsigned(std::clamp(alpha, 0, 255)) : unsigned(std::clamp(alpha, 0, 255)) * 257;
        const int width = Width(), height = Height();
        for (int y = 0; y < height; ++y) {
            BYTE* p = GetRow(y) + offset;
            // The two-byte copy takes the low half of value, which comes first in memory on a
            // little-endian machine.
            if (bps == 1)
                for (int x = 0; x < width; ++x, p += step) *p = BYTE(value);
            else
                for (int x = 0; x < width; ++x, p += step) std::memcpy(p, &value, 2);
        }
        return true;
    }
    // Equal sample widths let the mask be subtracted from the maximum below without scaling.
    if (!BITMAP_CHECK(mask->HasPixels() && mask->GetChannels() == 1 && mask->GetBitsPerChannel() == layout.bitsPerChannel))
        return false;
    // Mask and bitmap are matched by the top left corners of their clip rectangles, not by
    // coordinates; whatever lies beyond the smaller of the two keeps its alpha.
    const CRect clip = GetClipRect() & GetBounds();
    const CRect maskClip = mask->GetClipRect() & mask->GetBounds();
    const int width = std::min(clip.Width(), maskClip.Width()), height = std::min(clip.Height(), maskClip.Height());
    for (int row = 0; row < height; ++row) {
        BYTE* p = GetBits(CPoint(clip.left, clip.top + row)) + offset;
        const BYTE* m = mask->GetBits(CPoint(maskClip.left, maskClip.top + row));
        for (int col = 0; col < width; ++col, p += step, m += bps) {
            const unsigned mv = SampleAt(m, bps);
            if (mv == 0) continue;
            // Multiplying by 257 and shifting by 16 stands in for a division by 255, and the added
            // 256 keeps exact results exact. Alpha 255 under mask 55 gives 200 x 255 = 51000 and
            // then 200; without the 256 it would be 199.
            if (bps == 1) {
                *p = BYTE(((255 - mv) * *p * 257 + 256) >> 16);
            } else {
                const WORD a = WORD(std::uint64_t(SampleAt(p, 2)) * (65535 - mv) / 65535);
                std::memcpy(p, &a, 2);
            }
        }
    }
    return true;
}

void LockedBitmap::SetAlphaInRect(const CRect& rect, int alpha)
{
    if (GetBitsPerPixel() != 32 || !GetLayout().HasAlpha() || !HasPixels()) return;
    // A rectangle that misses the bitmap becomes empty here, and the loops do nothing.
    const CRect area = rect & GetBounds();
    for (int y = area.top; y < area.bottom; ++y) {
        BYTE* p = GetBits(CPoint(area.left, y)) + 3;
        // Only the low byte of alpha is kept, so callers pass 0..255.
        for (int x = area.left; x < area.right; ++x, p += 4) *p = BYTE(alpha);
    }
}

Kernel::CPtr<LockedBitmap> LockedBitmap::ExtractAlpha() const
{
    const Kernel::PixelLayout layout = GetLayout();
    if (!layout.HasAlpha() || !HasPixels()) return nullptr;
    Kernel::CPtr<LockedBitmap> alpha(new CMemoryBitmap);
    // Clearing is not needed because the loop overwrites every pixel. When creation fails, the
    // counted pointer releases the new object on return.
    if (!alpha->CreateBitmap(Width(), Height(), layout.bitsPerChannel, Kernel::ColourOrder::BGR, 0, false, 0))
        return nullptr;
    const int bps = layout.BytesPerSample(), offset = layout.alphaIndex * bps, step = layout.BytesPerPixel();
    for (int y = 0; y < Height(); ++y) {
        const BYTE* s = GetRow(y) + offset;
        BYTE* d = alpha->GetRow(y);
        // Samples are copied unchanged, so 16-bit alpha stays 16-bit; the source advances by a
        // pixel and the target by one sample.
        for (int x = 0; x < Width(); ++x, s += step, d += bps) std::memcpy(d, s, size_t(bps));
    }
    return alpha;
}

bool LockedBitmap::IsFullyOpaque() const
{
    const Kernel::PixelLayout layout = GetLayout();
    // A bitmap without pixels also counts as opaque.
    if (!layout.HasAlpha() || !HasPixels()) return true;
    const int bps = layout.BytesPerSample(), offset = layout.alphaIndex * bps, step = layout.BytesPerPixel();
    const unsigned full = bps == 1 ? 255 : 65535;
    for (int y = 0; y < Height(); ++y) {
        const BYTE* p = GetRow(y) + offset;
        for (int x = 0; x < Width(); ++x, p += step)
            if (SampleAt(p, bps) != full) return false;
    }
    return true;
}

// Finds the top and bottom rows first, then narrows the columns between them. The result's right
// and bottom edges are exclusive, as usual for a CRect.
CRect LockedBitmap::GetContentBounds(int background, const CRect* limit) const
{
    const Kernel::PixelLayout layout = GetLayout();
    if (!layout.IsValid() || !HasPixels()) return CRect();
    CRect area = GetBounds();
    // The limit may reach past the bitmap; the intersection keeps every later read inside the
    // pixels.
    if (limit) area &= *limit;
    if (area.IsRectEmpty()) return CRect();
    const TestSample sample = ContentSample(layout);
    // 16-bit samples are compared with the background widened to 16 bits.
    const unsigned target = sample.bytesPerSample == 1 ? unsigned(background) : unsigned(background) * 257;
    // The layout is read once, not at every pixel (each read is a virtual call).
    const BYTE* const first = GetRow(0) + sample.offset;
    // With these types the offset of a row is computed at pointer width, where an int product
    // could overflow for a very large bitmap in a 64-bit build.
    const std::ptrdiff_t rowBytes = GetBytesPerScanline(), pixelBytes = GetBytesPerPixel();
    auto isContent = [&](int x, int y) {
        return SampleAt(first + y * rowBytes + x * pixelBytes, sample.bytesPerSample) != target;
    };
    auto rowHasContent = [&](int y, int from, int to) {
        for (int x = from; x < to; ++x)
            if (isContent(x, y)) return true;
        return false;
    };
    int top = area.top;
    while (top < area.bottom && !rowHasContent(top, area.left, area.right)) ++top;
    // This return must come before the search from below, which has no lower bound of its own and
    // stops only because row top is known to hold content.
    if (top == area.bottom) return CRect();
    int bottom = area.bottom - 1;
    while (!rowHasContent(bottom, area.left, area.right)) --bottom;
    // Columns: only the parts beyond the columns already found need looking at.
    int left = area.right, right = area.left;
    // Both edges start at the opposite side, so the first row is scanned until content is met from
    // each end. If it has content at columns 40 and 60 of 0..99, left becomes 40 and right 61, and
    // later rows are examined only in 0..39 and 61..99.
    for (int y = top; y <= bottom; ++y) {
        for (int x = area.left; x < left; ++x)
            if (isContent(x, y)) {
                left = x;
                break;
            }
        for (int x = area.right - 1; x >= right; --x)
            if (isContent(x, y)) {
                right = x + 1;
                break;
            }
    }
    return CRect(left, top, right, bottom + 1);
}
