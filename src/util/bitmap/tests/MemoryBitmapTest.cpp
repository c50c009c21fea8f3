/*
 * These tests create in-memory bitmaps of various sizes, depths and colour orders, then check row
 * layout, fill values and pixel copies byte by byte. Each test builds its own bitmaps, so none
 * depends on another or on their order.
 */
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryBitmap, CreateBitmapRefusesEmptySizesAndTakesZeroBitsAsEight)
{
    CMemoryBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateBitmap(0, 10, 8, 4, 0, false, 0));
    EXPECT_FALSE(bitmap.CreateBitmap(10, 0, 8, 4, 0, false, 0));
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 0, 4, 0, false, 0));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 8);
    // Three 8-bit pixels take 3 bytes, and the row is rounded up to a multiple of 4, which leaves
    // 1 byte of padding.
    EXPECT_EQ(bitmap.GetBytesPerScanline(), 4);
    EXPECT_EQ(bitmap.GetScanlinePadding(), 1);
}

TEST(MemoryBitmap, ThreePixelRowsAreFourAndTwelveBytes)
{
    CMemoryBitmap grey, colour;
    ASSERT_TRUE(grey.Create(3, 1, 8, 4, 0));
    ASSERT_TRUE(colour.Create(3, 1, 24, 1, 0));
    EXPECT_EQ(grey.GetBytesPerScanline(), 4);
    // Three 24-bit pixels take 9 bytes, rounded up to 12.
    EXPECT_EQ(colour.GetBytesPerScanline(), 12);
    EXPECT_EQ(colour.GetScanlinePadding(), 3);
}

TEST(MemoryBitmap, CreateWithClearFillsAndWithoutLeavesZero)
{
    CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 32, 1, 0, true, 0x80112233));
    EXPECT_EQ(bitmap.GetBits(CPoint(1, 1))[0], 0x11);
    EXPECT_EQ(bitmap.GetBits(CPoint(1, 1))[3], 0x80);
    // Creating again on a filled bitmap must not let the old pixels show through.
    ASSERT_TRUE(bitmap.Create(2, 2, 32, 1, 0));
    EXPECT_EQ(bitmap.GetBits(CPoint(1, 1))[0], 0);
    EXPECT_EQ(bitmap.GetSafeXResolution(), 96);
}

TEST(MemoryBitmap, CloneAndCopyRectCopyPixels)
{
    CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 3, 8, 4, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) bitmap.GetBits(CPoint(x, y))[0] = BYTE(y * 4 + x);

    Kernel::CPtr<LockedBitmap> clone = bitmap.Clone();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CMemoryBitmap)));
    EXPECT_EQ(clone->GetBitmapOrigin(), 1);
    EXPECT_EQ(clone->GetBits(CPoint(3, 2))[0], 11);

    Kernel::CPtr<LockedBitmap> part = bitmap.CopyRect(CRect(1, 1, 3, 3));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetSize(), CSize(2, 2));
    // The right and bottom edges are excluded, so the part spans x and y from 1 to 2: its first
    // pixel is 1 * 4 + 1 = 5, its last 2 * 4 + 2 = 10.
    EXPECT_EQ(part->GetBits(CPoint(0, 0))[0], 5);
    EXPECT_EQ(part->GetBits(CPoint(1, 1))[0], 10);
    // Left equals right, so there is no width to copy and the result is null.
    EXPECT_FALSE(bitmap.CopyRect(CRect(2, 2, 2, 5)));
}

TEST(MemoryBitmap, CopyFromTakesSizeDepthAndOrder)
{
    CMemoryBitmap source, copy;
    ASSERT_TRUE(source.CreateBitmap(5, 2, 16, 5, 0, true, 0x40000020));
    ASSERT_TRUE(copy.CopyFrom(&source));
    EXPECT_EQ(copy.GetColourOrder(), 5);
    EXPECT_EQ(copy.GetBits(CPoint(4, 1))[0], 0x20);
    EXPECT_EQ(copy.GetBits(CPoint(4, 1))[1], 0x40);
    EXPECT_FALSE(copy.CopyFrom(nullptr));
}

} // namespace
