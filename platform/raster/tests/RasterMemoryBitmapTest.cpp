/*
 * Checks the memory layout and the lifetime of CRasterMemoryBitmap: rows follow one another at a
 * stride rounded up to four bytes, a refused Create leaves the earlier picture in place, and
 * Destroy empties the bitmap. The layout test runs over a table of depths.
 */
#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StrideCase {
    int width, bitsPerPixel, order, stride, padding;
};

class RasterStride : public testing::TestWithParam<StrideCase> {};

TEST_P(RasterStride, RowsArePaddedToFourBytes)
{
    const StrideCase c = GetParam();
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(c.width, 2, c.bitsPerPixel, c.order, 0));
    EXPECT_EQ(bitmap.GetBytesPerScanline(), c.stride);
    EXPECT_EQ(bitmap.GetScanlinePadding(), c.padding);
    EXPECT_EQ(bitmap.GetRow(1) - bitmap.GetRow(0), c.stride);
    EXPECT_EQ(bitmap.GetBits(CPoint(2, 1)) - bitmap.GetBits(), c.stride + 2 * bitmap.GetBytesPerPixel());
    EXPECT_EQ(bitmap.GetClipRect(), CRect(0, 0, c.width, 2));
}

// Three pixels of 24 bits take 9 bytes, so the stride is 12 with 3 of padding. A depth of 0 is
// accepted and laid out like 8 bits, one byte a pixel.
INSTANTIATE_TEST_SUITE_P(Depths, RasterStride,
                         testing::Values(StrideCase{3, 8, 4, 4, 1}, StrideCase{3, 24, 1, 12, 3},
                                         StrideCase{3, 32, 1, 12, 0}, StrideCase{3, 16, 5, 8, 2},
                                         StrideCase{3, 64, 1, 24, 0}, StrideCase{3, 40, 2, 16, 1},
                                         StrideCase{3, 0, 4, 4, 1}),
                         [](const testing::TestParamInfo<StrideCase>& info) {
                             // GoogleTest needs unique names, so a second case of the same depth
                             // would need more than the depth here.
                             return "Bits" + std::to_string(info.param.bitsPerPixel);
                         });

TEST(RasterMemoryBitmap, RefusesBadSizesAndKeepsItsPixels)
{
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 4, 32, 1, 0));
    const BYTE* before = bitmap.GetBits();
    EXPECT_FALSE(bitmap.Create(0, 10, 32, 1, 0));
    EXPECT_FALSE(bitmap.Create(10, 0, 32, 1, 0));
    EXPECT_FALSE(bitmap.Create(10, 10, 12, 1, 0));
    // A row would take 2^32 bytes, which wraps to 0 in 32 bits and would look small.
    EXPECT_FALSE(bitmap.Create(1 << 30, 1 << 30, 32, 1, 0)); // far beyond the allocation limit
    EXPECT_EQ(bitmap.GetBits(), before);
    EXPECT_EQ(bitmap.Width(), 4);
}

TEST(RasterMemoryBitmap, DestroyEmptiesTheBitmap)
{
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 4, 8, 4, 0));
    bitmap.Destroy();
    EXPECT_FALSE(bitmap.HasPixels());
    // 0 would not mark an empty bitmap, being a depth that Create accepts.
    EXPECT_EQ(bitmap.GetBitsPerPixel(), -1);
    EXPECT_EQ(bitmap.Width(), 0);
}

} // namespace
