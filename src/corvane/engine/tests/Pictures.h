#pragma once
// Pictures for the engine's tests: one colour, or one pixel of given bytes.
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <vector>

inline Kernel::CPtr<LockedBitmap> Picture(int width, int height, DWORD colour = 0xFF336699)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, height, 32, 1, 0, true, colour);
    return bitmap;
}

inline Kernel::CPtr<LockedBitmap> OnePixel(int bitsPerPixel, int colourOrder, const std::vector<BYTE>& stored)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(1, 1, bitsPerPixel, colourOrder, 0, true, 0);
    std::copy(stored.begin(), stored.end(), bitmap->GetRow(0));
    return bitmap;
}
