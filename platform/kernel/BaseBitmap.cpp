/*
 * Implements fills, copies and a masked clear for bitmaps on top of the virtual size, clip and
 * address functions. Clear and ClearWithMask work inside the clip rectangle and hand plain fills
 * to FillRect, whereas BitBlt clips to the bitmap bounds alone. Colours are packed once into the
 * bitmap's own byte order and then copied or blended sample by sample.
 */
#include "platform/kernel/BaseBitmap.h"

#include "platform/afx/Archive.h"

#include <cstring>

namespace Kernel {

IMPLEMENT_DYNAMIC(CBaseBitmap, CObject)

bool CBaseBitmap::Create(int, int, int, int, int)
{
    return false;
}

bool CBaseBitmap::FillRect(const CRect& rect, DWORD colour)
{
    const PixelLayout layout = GetLayout();
    if (!layout.IsValid() || !HasPixels()) return false;
    if (rect.IsRectEmpty()) return true;
    const int bpp = layout.BytesPerPixel();
    // Ten bytes hold the widest pixel: five samples of 16 bits, CMYK with alpha.
    BYTE pixel[10];
    PackColour(GetColourOrder(), layout, colour, pixel);
    const size_t rowBytes = size_t(rect.Width()) * size_t(bpp);
    BYTE* first = GetBits(rect.TopLeft());
    // Fill the first row pixel by pixel, then copy it to the others.
    for (int x = 0; x < rect.Width(); ++x) std::memcpy(first + size_t(x) * bpp, pixel, size_t(bpp));
    for (int y = rect.top + 1; y < rect.bottom; ++y) std::memcpy(GetBits(CPoint(rect.left, y)), first, rowBytes);
    return true;
}

bool CBaseBitmap::Clear(DWORD colour, const CRect* rect)
{
    // Intersecting with the bounds gives FillRect the rectangle inside the bitmap that it relies
    // on, since it does no clipping itself.
    CRect area = GetClipRect() & GetBounds();
    if (rect) area &= *rect;
    return FillRect(area, colour);
}

bool CBaseBitmap::BitBlt(int x, int y, int width, int height, const CBaseBitmap* source, int sourceX, int sourceY)
{
    if (!source || !HasPixels() || !source->HasPixels()) return false;
    const int bits = GetBitsPerPixel();
    // Only the depths are compared; the bytes are copied as they are, with no conversion between
    // colour orders.
    if (bits != source->GetBitsPerPixel() || bits <= 0 || bits % 8 != 0) return false;

    // Clip both rectangles, bring them to a common origin, intersect and move back.
    CRect dest = CRect(x, y, x + width, y + height) & GetBounds();
    CRect src = CRect(sourceX, sourceY, sourceX + width, sourceY + height) & source->GetBounds();
    // Relative to the requested corner, both rectangles describe the same pixels. With x = -2,
    // sourceX = 0 and a width of 5, the destination keeps columns 2 to 5 of the block, so copying
    // starts at source column 2 and destination column 0.
    dest.OffsetRect(-x, -y);
    src.OffsetRect(-sourceX, -sourceY);
    CRect common = dest & src;
    if (common.IsRectEmpty()) return true;
    dest = common + CPoint(x, y);
    src = common + CPoint(sourceX, sourceY);

    const size_t rowBytes = size_t(common.Width()) * size_t(bits / 8);
    auto copyRow = [&](int row) {
        std::memmove(GetBits(CPoint(dest.left, dest.top + row)),
                     source->GetBits(CPoint(src.left, src.top + row)), rowBytes);
    };
    // When the target lies lower in the same bitmap, rows go bottom up; top down would overwrite
    // source rows before they were read. Overlap within a single row is handled by memmove.
    if (dest.top > src.top) {
        for (int row = common.Height() - 1; row >= 0; --row) copyRow(row);
    } else {
        for (int row = 0; row < common.Height(); ++row) copyRow(row);
    }
    return true;
}

bool CBaseBitmap::ClearWithMask(const CBaseBitmap* mask, DWORD colour)
{
    const PixelLayout layout = GetLayout();
    if (!layout.IsValid() || !HasPixels()) return false;
    const CRect area = GetClipRect() & GetBounds();
    if (!mask) return FillRect(area, colour);
    if (!mask->HasPixels() || mask->GetChannels() != 1 || mask->GetBitsPerChannel() != layout.bitsPerChannel)
        return false;

    const CRect maskClip = mask->GetClipRect() & mask->GetBounds();
    // The two clip rectangles are matched at their top left corners, and only the size they share
    // is blended; pixels beyond it stay unchanged.
    const int width = std::min(area.Width(), maskClip.Width());
    const int height = std::min(area.Height(), maskClip.Height());
    BYTE packed[10];
    PackColour(GetColourOrder(), layout, colour, packed);
    const int bps = layout.BytesPerSample();
    for (int row = 0; row < height; ++row) {
        BYTE* p = GetBits(CPoint(area.left, area.top + row));
        const BYTE* m = mask->GetBits(CPoint(maskClip.left, maskClip.top + row));
        for (int col = 0; col < width; ++col, p += layout.BytesPerPixel(), m += bps) {
            for (int c = 0; c < layout.channels; ++c) {
                if (bps == 1) {
                    const unsigned v = m[0];
                    // Adding 127 rounds to nearest: colour 200 over 100 with mask 128 gives 38427
                    // / 255 = 150. Mask 0 keeps the old value exactly and 255 gives the colour
                    // exactly.
                    p[c] = BYTE((packed[c] * v + p[c] * (255 - v) + 127) / 255);
                } else {
                    WORD v, d, s;
                    std::memcpy(&v, m, 2);
                    std::memcpy(&d, p + 2 * c, 2);
                    std::memcpy(&s, packed + 2 * c, 2);
                    // The products are formed in 64 bits because WORD operands would be promoted
                    // to int, which 65535 · 65535 overflows.
                    const WORD out = WORD((std::uint64_t(s) * v + std::uint64_t(d) * (65535 - v) + 32767) / 65535);
                    std::memcpy(p + 2 * c, &out, 2);
                }
            }
        }
    }
    return true;
}

void CBaseBitmap::Serialize(CArchive& ar)
{
    constexpr LONG kSchema = 1;
    if (ar.IsStoring()) {
        ar << kSchema;
        return;
    }
    LONG schema = 0;
    ar >> schema;
    // Any other schema number stops the load by exception, before a subclass reads on from a
    // stream it would misinterpret.
    if (schema != kSchema) throw CArchiveException(CArchiveException::badSchema);
}

} // namespace Kernel
