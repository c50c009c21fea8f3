// Results of single effects that users check by eye, on small pictures.
#include "src/filters/tests/EffectFixture.h"

namespace {
std::unique_ptr<CRasterMemoryBitmap> GreyRamp(int width, int height)
{
    auto b = std::make_unique<CRasterMemoryBitmap>();
    b->Create(width, height, 8, Kernel::ColourOrder::Grey, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b->GetBits(CPoint(x, y))[0] = BYTE((x + y * width) & 0xFF);
    return b;
}
} // namespace

TEST(EffectResults, LevelsFrom50To200StretchesThatSpanToBlackAndWhite)
{
    const auto ramp = GreyRamp(16, 16);
    const auto out = Rendered(*EffectKind(FilterType::Levels, {{"InputBlack", 50}, {"InputWhite", 200}}), *ramp);
    EXPECT_EQ(out->GetBits(CPoint(50 % 16, 50 / 16))[0], 0);
    EXPECT_EQ(out->GetBits(CPoint(200 % 16, 200 / 16))[0], 255);
    EXPECT_NEAR(out->GetBits(CPoint(125 % 16, 125 / 16))[0], 127.5, 0.5);
    EXPECT_EQ(out->GetBits(CPoint(10, 0))[0], 0);
}
