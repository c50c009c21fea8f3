#pragma once
// Pixel helpers shared by the raster library's tests.
#include "platform/kernel/BaseBitmap.h"

#include <cstdlib>

namespace RasterTest {

// A 32-bit colour value in the library's 0xAABBGGRR layout.
constexpr DWORD Rgba(int r, int g, int b, int a = 255)
{
    return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16) | (DWORD(a) << 24);
}

// True when every byte of the two bitmaps differs by at most TOLERANCE.
inline bool SamePixels(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b, int tolerance = 0)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int i = 0; i < a.Width() * a.GetBytesPerPixel(); ++i)
            if (std::abs(int(a.GetRow(y)[i]) - int(b.GetRow(y)[i])) > tolerance) return false;
    return true;
}

} // namespace RasterTest
