// The blemish-removal filter heals a spot from a patch it finds (or is given), keeping the
// spot's surroundings.
#include "platform/raster/filters/BlemishRemoval.h"

#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A grey gradient picture with a dark spot of radius 4 at (30, 30).
std::unique_ptr<CRasterMemoryBitmap> BrSpotted()
{
    auto bitmap = MakeBitmap(80, 60, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            // Compares squared distances, with the rim included: (34, 30) gives 16 and is dark,
            // (33, 33) gives 18 and is not.
            const bool spot = (x - 30) * (x - 30) + (y - 30) * (y - 30) <= 16;
            // The gradient runs from 100 to 179, so it fits a byte, and each level tells its
            // column; a well healed centre therefore reads about 130.
            p[0] = p[1] = p[2] = spot ? 10 : BYTE(100 + x);
            p[3] = 255;
        }
    return bitmap;
}

} // namespace

TEST(BlemishRemoval, HealsTheSpotFromAFoundPatchAndReportsIt)
{
    const auto bitmap = BrSpotted();
    CBlemishRemovalParams params;
    // The radius of 8 leaves a ring of clean gradient around the dark spot of radius 4; the false
    // flag makes the filter look for a source itself.
    params.heals.push_back({CPoint(30, 30), 8, CPoint(), false});
    CBlemishRemovalFilter filter(params);
    ASSERT_TRUE(filter.Do(bitmap.get()));
    // The patch that was found is read from the filter's parameters after Do, not from the local
    // params.
    const auto& heal = filter.GetParams().heals[0];
    EXPECT_TRUE(heal.hasSource);
    EXPECT_NE(heal.source, CPoint(30, 30));
    // Two circles of radius 8 stop overlapping once their centres are more than 16 apart, hence 17
    // squared.
    EXPECT_GE((heal.source.x - 30) * (heal.source.x - 30) + (heal.source.y - 30) * (heal.source.y - 30), 17 * 17)
        << "the source lies clear of the spot";
    EXPECT_NEAR(bitmap->GetBits(CPoint(30, 30))[0], 130, 3) << "the spot takes the gradient's value there";
    EXPECT_EQ(bitmap->GetBits(CPoint(50, 30))[0], 150) << "outside the radius nothing changes";
    EXPECT_EQ(bitmap->GetBits(CPoint(30, 30))[3], 255);
}

TEST(BlemishRemoval, AGivenSourceIsUsedAndTheMaskIsSoft)
{
    const auto bitmap = BrSpotted();
    CBlemishRemovalParams params;
    // The source lies 30 columns to the right, where the gradient is 160.
    params.heals.push_back({CPoint(30, 30), 6, CPoint(60, 30), true});
    CBlemishRemovalFilter filter(params);
    ASSERT_TRUE(filter.Do(bitmap.get()));
    EXPECT_EQ(filter.GetParams().heals[0].source, CPoint(60, 30));
    EXPECT_GT(bitmap->GetBits(CPoint(30, 30))[0], 100);
    EXPECT_FLOAT_EQ(CBlemishRemovalFilter::MaskWeight(2, 8), 1.0f);
    EXPECT_FLOAT_EQ(CBlemishRemovalFilter::MaskWeight(8, 8), 0.0f);
    EXPECT_GT(CBlemishRemovalFilter::MaskWeight(6, 8), 0.0f);
    EXPECT_LT(CBlemishRemovalFilter::MaskWeight(6, 8), 1.0f);
}

TEST(BlemishRemoval, ARegionHealTakesTheSourceThroughTheMask)
{
    // A plain gradient, 100 + x; a dark square inside the masked part of the target.
    auto bitmap = MakeBitmap(80, 60, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            // The dark square covers 28 to 31 each way. The mask below opens pixels 2 to 7 of a
            // target that starts at 25, which is 27 to 32, so the square is covered with one pixel
            // to spare.
            const bool dark = x >= 28 && x < 32 && y >= 28 && y < 32;
            for (int c = 0; c < 3; ++c) SetSample(*bitmap, x, y, dark ? 0u : unsigned(100 + x), c);
            SetSample(*bitmap, x, y, 255, 3);
        }
    auto mask = MakeBitmap(10, 10, 8, Kernel::ColourOrder::Grey);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) SetSample(*mask, x, y, x >= 2 && x < 8 && y >= 2 && y < 8 ? 255 : 0, 0);
    ASSERT_TRUE(CBlemishRemovalFilter::HealRegion(*bitmap, CRect(25, 25, 35, 35), CRect(45, 25, 55, 35), *mask,
                                                  CRect(0, 0, 10, 10)));
    // The source pixel for (30, 30) is (50, 30) with level 150; a plain copy would leave 150, so
    // 130 shows that the 20 levels between the two places were taken off.
    EXPECT_NEAR(bitmap->GetBits(CPoint(30, 30))[0], 130, 1) << "the source shifted to the target's surroundings";
    EXPECT_EQ(bitmap->GetBits(CPoint(25, 30))[0], 125) << "unmasked pixels stay";
    // The target's right edge, 85, is past the width of 80.
    EXPECT_FALSE(CBlemishRemovalFilter::HealRegion(*bitmap, CRect(75, 25, 85, 35), CRect(45, 25, 55, 35), *mask,
                                                   CRect(0, 0, 10, 10)))
        << "a rectangle off the bitmap";
}
