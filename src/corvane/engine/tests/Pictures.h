#pragma once
// A picture of one colour for the session's tests.
#include "src/util/bitmap/LockedLTB.h"

inline Kernel::CPtr<LockedBitmap> Picture(int width, int height, DWORD colour = 0xFF336699)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, height, 32, 1, 0, true, colour);
    return bitmap;
}
