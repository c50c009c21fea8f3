/*
 * Checks where a flying thumbnail lands beside the stack, and how its alpha channel becomes the
 * mask of its window.
 */
#include "src/corvane/workspace/FlyingIcon.h"

#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

TEST(FlyingIcon, AThumbnailLandsLeftOfTheStackByItsWidthAndACellAboveItsBottom)
{
    // x is 500 - 64 = 436. y is 600 - 64 = 536 and not 600 - 48 = 552, so the thumbnail's height
    // plays no part.
    EXPECT_EQ(ControlDropPoint(CRect(500, 100, 700, 600), CSize(64, 48)), CPoint(436, 536));
}

TEST(FlyingIcon, AThumbnailWithAlphaFliesInItsShapeOneWithoutAsARectangle)
{
    // A 32-bit thumbnail, transparent but for a run of two pixels in row 1 and one in row 2;
    // row 0 stays fully transparent.
    Kernel::CPtr<LockedBitmap> shaped = Picture(4, 3, 0x00FFFFFF);
    // Byte 3 of each 4-byte pixel is its alpha. Even a value of 1 counts as part of the shape.
    shaped->GetRow(1)[1 * 4 + 3] = 255;
    shaped->GetRow(1)[2 * 4 + 3] = 1;
    shaped->GetRow(2)[3 * 4 + 3] = 128;
    const QRegion region = RegionFromAlpha(*shaped);
    EXPECT_EQ(region, QRegion(1, 1, 2, 1) + QRegion(3, 2, 1, 1));
    const std::vector<QRect> runs(region.begin(), region.end());
    EXPECT_EQ(runs.size(), 2u);

    // With 24 bits there is no alpha, and the empty region stands for a plain rectangle.
    Kernel::CPtr<LockedBitmap> plain(new LockedLTB);
    plain->CreateBitmap(4, 3, 24, 1, 0, true, 0);
    EXPECT_TRUE(RegionFromAlpha(*plain).isEmpty());
    CFlyingIcon icon(*shaped, QImage(4, 3, QImage::Format_ARGB32), CPoint(10, 20));
    EXPECT_EQ(icon.mask(), region);
    EXPECT_EQ(icon.geometry(), QRect(10, 20, 4, 3));
}
