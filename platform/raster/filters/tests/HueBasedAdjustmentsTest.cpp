// Hue/Saturation/Lightness by hue range: a range's values reach the hues inside it fully,
// those on its fading edges in part and the others not at all; the stored form keeps them.
// Black and White Film: each colour's percentage sets how light it turns.
#include "platform/afx/File.h"
#include "platform/kernel/Colour.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr int kReds = 1;

int HueOf(DWORD rgb)
{
    double hue = 0, saturation = 0, lightness = 0;
    Kernel::RGBToHSL(rgb, hue, saturation, lightness);
    return int(std::lround(hue)) % 360;
}
} // namespace

TEST(HslRanges, ARangesHueShiftActsInsideItFadesOnItsEdgesAndLeavesOtherHues)
{
    CHSLParams params;
    ASSERT_EQ(params.m_bounds[kReds], (CHSLParams::Bounds{315, 345, 15, 45}));
    params.m_hue[kReds] = 120;
    struct Case {
        int hue;
        int shifted;
    };
    const Case cases[] = {{0, 120}, {350, 110}, {30, 90}, {240, 240}, {120, 120}};
    for (const Case& c : cases)
        EXPECT_NEAR(HueOf(params.AdjustColour(Kernel::HSLToRGB(double(c.hue), 1.0, 0.5))), c.shifted, 1) << c.hue;
    // Greys have no hue: only the whole picture's values reach them.
    EXPECT_EQ(params.AdjustColour(0x808080), 0x808080u);
}

TEST(HslRanges, TheStoredFormKeepsEveryRange)
{
    CHSLParams stored;
    stored.m_hue = {10, 20, 30, 40, 50, 60, 70};
    stored.m_saturation[3] = -40;
    stored.m_lightness[6] = 25;
    stored.m_bounds[5] = {30, 225, 255, 285};
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    CMemFile readBack(file.Detach());
    CArchive ar(&readBack, CArchive::load);
    CHSLParams loaded;
    loaded.Serialize(ar);
    EXPECT_TRUE(loaded.IsEqual(stored));
}

TEST(BlackAndWhiteFilm, AColoursPercentageSetsItsGreyAndGreysKeepTheirValue)
{
    CBlackAndWhiteFilmParams params;
    params.m_percentages = {100, 0, 0, 0, 0, 0, 50};
    struct Case {
        std::array<unsigned, 3> rgb;
        unsigned grey;
    };
    // Red at 100 % turns white, blue at 0 % black, a grey keeps its value, and a hue half-way
    // between magenta (50 %) and red (100 %) takes three quarters.
    const Case cases[] = {{{255, 0, 0}, 255}, {{0, 0, 255}, 0}, {{128, 128, 128}, 128}, {{255, 0, 128}, 191}};
    // Blue, green, red and alpha bytes.
    auto bitmap = MakeBitmap(int(std::size(cases)), 1, 32, Kernel::ColourOrder::BGR);
    for (size_t x = 0; x < std::size(cases); ++x) {
        for (int c = 0; c < 3; ++c) SetSample(*bitmap, int(x), 0, cases[x].rgb[size_t(2 - c)], c);
        SetSample(*bitmap, int(x), 0, 255, 3);
    }
    ASSERT_TRUE(params.CreateFilter()->Do(bitmap.get()));
    for (size_t x = 0; x < std::size(cases); ++x)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(int(SampleAt(*bitmap, int(x), 0, c)), int(cases[x].grey), 2) << x << " " << c;
}
