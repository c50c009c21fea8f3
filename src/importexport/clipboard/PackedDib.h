#pragma once
// Packed device-independent bitmaps: a 40-byte information header followed by the rows,
// bottom row first. The program writes 32-bit pixels with alpha; it reads 24- and 32-bit
// pictures, checking every header field, size and row count against the data and the codecs'
// limits before anything is allocated.
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <span>
#include <vector>

namespace Kernel {
class CBaseBitmap;
}
class LockedBitmap;

namespace PackedDib {
constexpr size_t kHeaderSize = 40;
// The size of a bitmap file header, which a BMP file has in front of the packed DIB.
constexpr size_t kFileHeaderSize = 14;

// The bitmap's pixels as a packed 32-bit DIB; the bitmap must be 8-bit BGR with alpha.
std::vector<BYTE> Write(const Kernel::CBaseBitmap& bitmap);
// A new 32-bit BGR bitmap with alpha; null for data that is not a packed DIB this reader takes.
// Without keepAlpha every pixel is made opaque.
Kernel::CPtr<LockedBitmap> Read(std::span<const BYTE> data, bool keepAlpha);
} // namespace PackedDib
