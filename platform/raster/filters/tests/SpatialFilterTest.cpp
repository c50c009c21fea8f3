/*
 * Runs a 3 by 3 blur and a sharpening kernel over flat pictures and over a single bright pixel.
 */
#include "FilterTestSupport.h"
#include "platform/raster/filters/SpatialFilter.h"

#include <gtest/gtest.h>

TEST(SpatialFilter, KernelsKeepFlatAreasAndWeighTheirNeighbours)
{
    // The weights add up to the divisor, 8 here and 8 - 4 = 4 for sharpening, so flat areas keep
    // their value, the border included.
    const CSpatialFilterKernel blur{{0, 1, 0, 1, 4, 1, 0, 1, 0}, 8, 0, true, {}};
    const CSpatialFilterKernel sharpen{{0, -1, 0, -1, 8, -1, 0, -1, 0}, 4, 0, true, {}};
    for (const auto& kernel : {blur, sharpen})
        for (const int bpp : {8, 16}) {
            auto flat = MakeBitmap(4, 3, bpp);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) SetSample(*flat, x, y, bpp == 8 ? 77 : 30000);
            ASSERT_TRUE(CSpatialFilter(kernel).Do(flat.get()));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) EXPECT_EQ(SampleAt(*flat, x, y), bpp == 8 ? 77u : 30000u);
        }
    // One bright pixel: blur spreads an eighth to each side, sharpen clamps its neighbours at 0.
    auto spot = MakeBitmap(3, 3);
    SetSample(*spot, 1, 1, 160);
    auto copy = MakeBitmap(3, 3);
    SetSample(*copy, 1, 1, 160);
    CSpatialFilter(blur).Do(spot.get());
    // The centre gets 160 * 4 / 8 = 80; corners weigh 0.
    EXPECT_EQ(SampleAt(*spot, 1, 1), 80u);
    EXPECT_EQ(SampleAt(*spot, 0, 1), 20u);
    EXPECT_EQ(SampleAt(*spot, 0, 0), 0u);
    CSpatialFilter(sharpen).Do(copy.get());
    // 160 * 8 / 4 = 320 is held to 255, and -160 / 4 = -40 to 0.
    EXPECT_EQ(SampleAt(*copy, 1, 1), 255u);
    EXPECT_EQ(SampleAt(*copy, 1, 0), 0u);
}
