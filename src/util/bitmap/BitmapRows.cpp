/*
 * Converts between bitmaps and packed rows, through an archive or a byte vector. Writing covers
 * the clip rectangle cut to the bitmap's bounds, while reading fills a whole bitmap from row 0, so
 * a clipped bitmap comes back as its clipped part alone. ReadRows and CopyRows need a bitmap
 * already created with the stored size and depth.
 */
#include "src/util/bitmap/BitmapRows.h"

#include "platform/kernel/PixelBlock.h"

#include <cstring>

namespace BitmapRows {

std::int64_t RawSize(std::int64_t width, std::int64_t height, int bitsPerPixel, int colourOrder)
{
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return -1;
    const bool cmyk = colourOrder == Kernel::ColourOrder::CMYK || colourOrder == Kernel::ColourOrder::KYMC;
    const bool usable = cmyk ? bitsPerPixel >= 8 && bitsPerPixel <= 80 && bitsPerPixel % 8 == 0
                             : Kernel::GetPixelLayout(colourOrder, bitsPerPixel).IsValid();
    if (!usable) return -1;
    const std::int64_t stride = Kernel::CPixelBlock::Stride(width, bitsPerPixel / 8);
    // The limit is tested against the padded stride, although the result counts bytes without
    // padding.
    if (stride < 0 || std::uint64_t(stride) * std::uint64_t(height) > Kernel::CPixelBlock::kMaxBytes) return -1;
    // A 3 x 2 bitmap at 24 bits gives 3 * 3 * 2 = 18.
    return width * (bitsPerPixel / 8) * height;
}

void CheckStored(CArchive& ar, std::int64_t width, std::int64_t height, int bitsPerPixel, int colourOrder)
{
    const std::int64_t size = RawSize(width, height, bitsPerPixel, colourOrder);
    if (size < 0) throw CArchiveException(CArchiveException::genericException);
    ar.EnsureAvailable(ULONGLONG(size));
}

std::vector<BYTE> ClipRowBytes(const Kernel::CBaseBitmap& bitmap)
{
    const CRect clip = bitmap.GetClipRect() & bitmap.GetBounds();
    const size_t rowBytes = size_t(clip.Width()) * size_t(bitmap.GetBytesPerPixel());
    std::vector<BYTE> bytes;
    // A clip rectangle outside the bitmap can leave a height that is not positive; it must not
    // turn into a huge size_t.
    bytes.reserve(rowBytes * size_t(clip.Height() > 0 ? clip.Height() : 0));
    for (int y = clip.top; y < clip.bottom; ++y) {
        const BYTE* row = bitmap.GetBits(CPoint(clip.left, y));
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    return bytes;
}

void WriteClipRows(CArchive& ar, const Kernel::CBaseBitmap& bitmap)
{
    const CRect clip = bitmap.GetClipRect() & bitmap.GetBounds();
    const UINT rowBytes = UINT(clip.Width() * bitmap.GetBytesPerPixel());
    // Rows go out one at a time so that padding between them stays out of the archive.
    for (int y = clip.top; y < clip.bottom; ++y) ar.Write(bitmap.GetBits(CPoint(clip.left, y)), rowBytes);
}

void ReadRows(CArchive& ar, Kernel::CBaseBitmap& bitmap)
{
    const size_t rowBytes = size_t(bitmap.Width()) * size_t(bitmap.GetBytesPerPixel());
    for (int y = 0; y < bitmap.Height(); ++y) ar.ReadExact(bitmap.GetRow(y), rowBytes);
    bitmap.SetClipRect(bitmap.GetBounds());
}

bool CopyRows(const std::vector<BYTE>& bytes, Kernel::CBaseBitmap& bitmap)
{
    const size_t rowBytes = size_t(bitmap.Width()) * size_t(bitmap.GetBytesPerPixel());
    // Tested before the first copy, so a wrong size leaves the bitmap untouched.
    if (bytes.size() != rowBytes * size_t(bitmap.Height())) return false;
    for (int y = 0; y < bitmap.Height(); ++y) std::memcpy(bitmap.GetRow(y), bytes.data() + rowBytes * size_t(y), rowBytes);
    bitmap.SetClipRect(bitmap.GetBounds());
    return true;
}

} // namespace BitmapRows
