#include "FilterTestSupport.h"

#include "platform/raster/filters/EffectParams.h"

#include <gtest/gtest.h>

namespace {

// One pixel per colour, 32-bit BGRA.
std::unique_ptr<CRasterMemoryBitmap> Row(const std::vector<std::array<int, 3>>& colours)
{
    auto bitmap = MakeBitmap(int(colours.size()), 1, 32, Kernel::ColourOrder::BGR);
    for (size_t x = 0; x < colours.size(); ++x) {
        BYTE* p = bitmap->GetBits(CPoint(int(x), 0));
        p[0] = BYTE(colours[x][2]), p[1] = BYTE(colours[x][1]), p[2] = BYTE(colours[x][0]), p[3] = 255;
    }
    return bitmap;
}

std::array<unsigned, 3> RgbAt(const Kernel::CBaseBitmap& bitmap, int x)
{
    return {SampleAt(bitmap, x, 0, 2), SampleAt(bitmap, x, 0, 1), SampleAt(bitmap, x, 0, 0)};
}

} // namespace

TEST(ColourSelect, ColoursNearTheChosenOneStayAndTheRestTurnGrey)
{
    CSOParams params;
    params.m_colour = 0xFF0000C8; // red 200, with bits above 24 that are not read
    params.m_tolerance = 20;
    // The chosen red, a red within the tolerance, one beyond it, a blue.
    auto bitmap = Row({{200, 0, 0}, {185, 10, 5}, {150, 0, 0}, {0, 0, 200}});
    ASSERT_TRUE(params.CreateFilter()->Do(bitmap.get()));
    EXPECT_EQ(RgbAt(*bitmap, 0), (std::array<unsigned, 3>{200, 0, 0}));
    EXPECT_EQ(RgbAt(*bitmap, 1), (std::array<unsigned, 3>{185, 10, 5}));
    for (int x : {2, 3}) {
        const auto grey = RgbAt(*bitmap, x);
        EXPECT_EQ(grey[0], grey[1]) << x;
        EXPECT_EQ(grey[1], grey[2]) << x;
    }
    EXPECT_NEAR(double(RgbAt(*bitmap, 3)[0]), 0.114 * 200, 1.0) << "the blue's luma";
}
