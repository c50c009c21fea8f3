#pragma once
// The 4000 x 3000 RGBA 8-bit picture the warp benches work on: blue, green and red patterns
// that show every displacement, opaque. warp_render_opencv.py makes the same one for OpenCV.
#include "src/util/bitmap/MemoryBitmap.h"

namespace WarpBench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

inline Kernel::CPtr<CMemoryBitmap> Picture()
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    if (!bitmap->CreateBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0, true, 0)) return nullptr;
    for (int y = 0; y < kHeight; ++y) {
        BYTE* p = bitmap->GetRow(y);
        for (int x = 0; x < kWidth; ++x, p += 4) {
            p[0] = BYTE((x * 3 + y) & 255);
            p[1] = BYTE((x ^ y) & 255);
            p[2] = BYTE(((x * y) >> 4) & 255);
            p[3] = 255;
        }
    }
    return bitmap;
}

} // namespace WarpBench
