#pragma once
// Pictures the smart selection tests segment: blank ones of a layout, and vertical bands of
// pure colours; and a seed selecting the left half of a picture.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/smartselect/Trimap.h"

#include <gtest/gtest.h>

#include <vector>

namespace TestPictures {

inline Kernel::CPtr<Kernel::CBaseBitmap> Blank(int width, int height, int bitsPerPixel, int order)
{
    Kernel::CPtr<Kernel::CBaseBitmap> picture(new Kernel::CMemoryBaseBitmap);
    EXPECT_TRUE(picture->Create(width, height, bitsPerPixel, order, 0));
    return picture;
}

// Equal vertical bands, left to right, of colours 0xBBGGRR, in 24-bit blue-green-red.
inline Kernel::CPtr<Kernel::CBaseBitmap> Bands(int width, int height, const std::vector<unsigned>& colours)
{
    auto picture = Blank(width, height, 24, Kernel::ColourOrder::BGR);
    const int band = width / int(colours.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned c = colours[std::size_t(std::min(x / band, int(colours.size()) - 1))];
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[0] = BYTE(c >> 16);
            p[1] = BYTE(c >> 8);
            p[2] = BYTE(c);
        }
    return picture;
}

// A seed of the size whose left half (rounded down) is selected and the rest not.
inline Trimap LeftHalfSelected(int width, int height)
{
    Trimap seed(width, height);
    for (int y = 0; y < height; ++y) {
        seed.SetRun(0, y, width / 2, TrimapForeground);
        seed.SetRun(width / 2, y, width - width / 2, TrimapBackground);
    }
    return seed;
}

constexpr unsigned kRed = 0x0000FF;
constexpr unsigned kBlue = 0xFF0000;

} // namespace TestPictures
