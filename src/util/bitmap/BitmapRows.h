#pragma once
// The raw form shared by the bitmap stream and property forms: the clip rectangle's rows,
// top first, without row padding. Readers check the stored size and depth (64-bit
// arithmetic) before they create a bitmap or read a byte.
#include "platform/afx/Archive.h"
#include "platform/kernel/BaseBitmap.h"

#include <vector>

namespace BitmapRows {

// Bytes of the raw rows of a width x height bitmap of the depth; -1 when the size is below 1,
// the depth has no layout in the colour order (CMYK orders: any whole-byte depth up to 80)
// or the rows would exceed the allocation limit.
std::int64_t RawSize(std::int64_t width, std::int64_t height, int bitsPerPixel, int colourOrder);

// Throws the archive exception for a stored size or depth that RawSize refuses (generic) or
// that the archive does not hold (end of file).
void CheckStored(CArchive& ar, std::int64_t width, std::int64_t height, int bitsPerPixel, int colourOrder);

std::vector<BYTE> ClipRowBytes(const Kernel::CBaseBitmap& bitmap);
void WriteClipRows(CArchive& ar, const Kernel::CBaseBitmap& bitmap);
// Reads height rows of width pixels into rows 0 onward and makes the clip rectangle the whole bitmap.
void ReadRows(CArchive& ar, Kernel::CBaseBitmap& bitmap);
// Copies raw rows (exactly RawSize bytes) into rows 0 onward; false for the wrong size.
bool CopyRows(const std::vector<BYTE>& bytes, Kernel::CBaseBitmap& bitmap);

} // namespace BitmapRows
