#pragma once
// Small bitmaps for the codec tests, built in memory.
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <vector>

namespace CodecTests {

// A bitmap of the colour order and depth whose pixel (x, y) is Pattern(x, y, alpha).
Kernel::CPtr<CRasterMemoryBitmap> MakeBitmap(int width, int height, int bitsPerPixel, int colourOrder);
// The colour 0xAABBGGRR that MakeBitmap stores at (x, y) for an 8-bit layout.
DWORD Pattern(int x, int y, bool alpha);
// Pixel (x, y) as 0xAABBGGRR.
DWORD PixelAt(const Kernel::CBaseBitmap& bitmap, int x, int y);

} // namespace CodecTests
