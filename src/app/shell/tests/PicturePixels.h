#pragma once
// Pixel helpers of the end-to-end tests: comparing two pictures and painting one with ramps.
#include "src/util/bitmap/LockedBitmap.h"

#include <cstring>

inline bool SamePixels(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.Width() * a.GetBytesPerPixel())) != 0) return false;
    return true;
}

// Red grows to the right, green downwards.
inline void PaintRamps(LockedBitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            BYTE* pixel = bitmap.GetRow(y) + x * 4;
            pixel[1] = BYTE(y * 2);
            pixel[2] = BYTE(x * 2);
        }
}
