// The program's own effect filters and their parameters: the solid colour's pixel values at
// both depths, the lighting filter's answers, its default light and its lit picture, and the
// stored forms of the lighting and calculation parameters.
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include "platform/afx/File.h"
#include "platform/raster/filters/LightingFilter.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/SolidColourEffect.h"
#include "platform/raster/filters/SpatialFilter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
// Asks for cancellation at each poll, so a filter that checks its progress stops at the first
// check.
struct StoppedProgress : CEffectFilterProgress {
    bool IsCancelRequested() override { return true; }
};

// An opaque mid-grey picture of 100 by 100 pixels. At 64 bits the same colour is widened, so its
// samples read 0x8080 instead of 0x80.
std::unique_ptr<CRasterMemoryBitmap> FlatGrey(int bpp = 32)
{
    auto b = MakeBitmap(100, 100, bpp, Kernel::ColourOrder::BGR);
    b->Clear(0xFF808080);
    return b;
}
} // namespace

TEST(SolidColourEffect, FillsWithTheColourAtBothDepths)
{
    // Alpha is in the top byte and red in the lowest: red 0x33, green 0x22, blue 0x11. The bitmap
    // stores blue first, so a pixel read back as a little-endian number is 0x80332211, with red
    // and blue swapped against the parameter.
    const CSolidColourParams params(0x80112233);
    for (const int bpp : {32, 64}) {
        auto b = MakeBitmap(5, 4, bpp, Kernel::ColourOrder::BGR);
        FilterParamBlock block;
        block.output = b.get();
        block.renderRect = CRect(1, 1, 4, 3);
        ASSERT_EQ(params.CreateFilter()->Apply(block), CEffectFilter::kDone);
        // Both start at zero because a 32-bit pixel fills only the lower four of the eight bytes.
        // At 64 bits each byte is doubled, 0x11 becoming 0x1111.
        std::uint64_t inside = 0, outside = 0;
        std::memcpy(&inside, b->GetBits(CPoint(2, 1)), size_t(bpp / 8));
        std::memcpy(&outside, b->GetBits(CPoint(0, 0)), size_t(bpp / 8));
        EXPECT_EQ(inside, bpp == 32 ? 0x80332211ull : 0x8080333322221111ull) << bpp;
        // (0, 0) lies outside renderRect and must still hold the zero of a new bitmap.
        EXPECT_EQ(outside, 0u);
    }
    CSolidColourEffect effect;
    // A block without an output and an 8-bit grey output get the same answer, kNoOutput; the
    // lighting filter below answers kBadFormat for a depth it does not take.
    EXPECT_EQ(effect.Apply(FilterParamBlock{}), CEffectFilter::kNoOutput);
    auto grey = MakeBitmap(2, 2, 8);
    FilterParamBlock block;
    block.output = grey.get();
    EXPECT_EQ(effect.Apply(block), CEffectFilter::kNoOutput);
}

TEST(LightingFilter, AnswersForWrongFormatsAndStopsWithoutTouchingThePicture)
{
    CLightingFilterParams params;
    EXPECT_EQ(params.GetLightCount(), 1);
    auto wide = FlatGrey(64);
    // Kept to show at the end that making and running filters leaves the parameters as they were.
    const auto before = StoredForm(params);
    FilterParamBlock block;
    block.output = wide.get();
    EXPECT_EQ(params.CreateFilter()->Apply(block), CEffectFilter::kBadFormat);
    EXPECT_EQ(SampleAt(*wide, 50, 50, 1), 0x8080u);
    EXPECT_EQ(params.CreateFilter()->Apply(FilterParamBlock{}), CEffectFilter::kNoOutput);

    auto grey = FlatGrey();
    block.output = grey.get();
    // Declared before the filter that is given its address, so it is destroyed after it.
    StoppedProgress stop;
    auto filter = params.CreateFilter();
    filter->SetProgress(&stop);
    // A cancelled run still answers kDone, so the return value cannot tell a caller that the
    // picture was left unlit; the sample below shows it.
    EXPECT_EQ(filter->Apply(block), CEffectFilter::kDone);
    EXPECT_EQ(SampleAt(*grey, 50, 50, 1), 0x80u);
    EXPECT_EQ(StoredForm(params), before);
}

TEST(LightingFilter, ALightAboveFlatGreyIsBrightestUnderIt)
{
    CLightingFilterParams params;
    params.GetLight(0).spin = 0;
    auto grey = FlatGrey();
    FilterParamBlock block;
    block.output = grey.get();
    ASSERT_EQ(params.CreateFilter()->Apply(block), CEffectFilter::kDone);
    const unsigned under = SampleAt(*grey, 50, 50, 1);
    // The points lie 30, 30, 40, 45 and about 71 pixels from the centre, on all four sides and in
    // a corner, so a highlight shifted off the centre would fail on one of them.
    for (const CPoint p : {CPoint(20, 50), CPoint(80, 50), CPoint(50, 10), CPoint(50, 95), CPoint(0, 0)})
        EXPECT_LT(SampleAt(*grey, p.x, p.y, 1), under) << p.x << "," << p.y;
    EXPECT_GT(under, 0x80u) << "diffuse and specular light add to the grey";
    EXPECT_EQ(SampleAt(*grey, 50, 50, 3), 255u) << "alpha stays";
}

TEST(LightingFilter, ABumpTextureShadesSlopesAndNeedsADepth)
{
    // A bright square in the blue channel: lit from the left, its left edge faces the light.
    CLightingFilterParams params;
    // A reference into the parameters, so these settings reach the filters that lit creates later.
    CPointLight& light = params.GetLight(0);
    light.directional = true;
    light.spin = 0;   // pointing right: the light comes from the left
    light.tilt = 0.6; // low
    params.m_textureChannel = CLightingFilter::TextureBlue;
    auto picture = FlatGrey();
    const CRect square(40, 40, 60, 60);
    picture->Clear(0xFFFF8080, &square);
    // The filter lights its output bitmap in place, so each depth gets a fresh copy of the
    // picture. The depth has to be set before CreateFilter is called.
    const auto lit = [&](double depth) {
        params.m_setup.m_textureDepth = depth;
        auto out = MakeBitmap(100, 100, 32, Kernel::ColourOrder::BGR);
        out->BitBlt(0, 0, 100, 100, picture.get(), 0, 0);
        FilterParamBlock block;
        block.output = out.get();
        EXPECT_EQ(params.CreateFilter()->Apply(block), CEffectFilter::kDone);
        return out;
    };
    // The square covers columns 40 to 59, so 39 and 60 are the grey pixels just outside its two
    // edges. The square differs from the grey only in blue, and green is what is compared, so a
    // difference can come only from the slopes.
    const auto flat = lit(0), bumped = lit(20);
    EXPECT_EQ(SampleAt(*flat, 39, 50, 1), SampleAt(*flat, 60, 50, 1)) << "depth 0: no bump";
    EXPECT_GT(SampleAt(*bumped, 39, 50, 1), SampleAt(*bumped, 60, 50, 1));
}

TEST(LightingFilter, TheAmbientLightTakesItsColourAndTheBumpBlurReachesFurther)
{
    // Without lights only the ambient term remains: half strength, pure red, over mid-grey.
    CLightingFilterParams params;
    params.RemoveLight(0);
    // The grey is multiplied by strength and colour: red gives 128 * 0.5 = 64, while green and
    // blue are multiplied by 0.
    params.m_setup.GetShadingOp().m_ambient = 0.5;
    params.m_ambientColour = 0x0000FF;
    auto grey = FlatGrey();
    FilterParamBlock block;
    block.output = grey.get();
    ASSERT_EQ(params.CreateFilter()->Apply(block), CEffectFilter::kDone);
    EXPECT_EQ(SampleAt(*grey, 10, 10, 2), 64u);
    EXPECT_EQ(SampleAt(*grey, 10, 10, 1), 0u);
    EXPECT_EQ(SampleAt(*grey, 10, 10, 0), 0u);

    // A bright square in the blue channel: five pixels from its edge the surface is flat
    // unless the bump blur spreads the edge that far.
    CLightingFilterParams bumpy;
    bumpy.GetLight(0).directional = true;
    bumpy.GetLight(0).tilt = 0.6;
    bumpy.m_textureChannel = CLightingFilter::TextureBlue;
    bumpy.m_setup.m_textureDepth = 50;
    // Draws the picture anew on each call, since the filter overwrites it, and returns the green
    // sample in row 50, which the square leaves at 0x80.
    const auto litAt = [&](double blur, int x) {
        bumpy.m_bumpBlur = blur;
        auto picture = FlatGrey();
        const CRect square(40, 40, 60, 60);
        picture->Clear(0xFFFF8080, &square);
        FilterParamBlock lit;
        lit.output = picture.get();
        EXPECT_EQ(bumpy.CreateFilter()->Apply(lit), CEffectFilter::kDone);
        return SampleAt(*picture, x, 50, 1);
    };
    // The square begins at column 40, so column 35 is five pixels out, within two deviations of
    // the larger blur, and column 20 is twenty pixels out, more than six, where the surface stays
    // practically flat.
    EXPECT_EQ(litAt(0, 35), litAt(0, 20)) << "no blur: flat five pixels out";
    EXPECT_NE(litAt(300, 35), litAt(300, 20)) << "a blur of three pixels' deviation reaches it";
}

TEST(OwnParams, LightingAndCalculationStoredForms)
{
    CLightingFilterParams lighting;
    CPointLight second;
    second.x = 7;
    second.colour = 0x00FF00;
    lighting.AddLight(second);
    lighting.m_textureChannel = 3;
    lighting.m_ambientColour = 0x102030;
    lighting.m_specularColour = 0x0000FF;
    lighting.m_bumpBlur = 250;
    // Indexes past the end or below zero are ignored; both lights are still counted after
    // reloading.
    lighting.RemoveLight(5);
    lighting.RemoveLight(-1);
    CLightingFilterParams back;
    LoadForm(StoredForm(lighting), back);
    EXPECT_TRUE(back == lighting);
    EXPECT_EQ(back.m_ambientColour, 0x102030u);
    EXPECT_EQ(back.m_bumpBlur, 250.0);
    EXPECT_EQ(back.GetLightCount(), 2);
    // The later light moves down to index 0, recognised by its x of 7, and the two sets no longer
    // compare equal.
    back.RemoveLight(0);
    EXPECT_EQ(back.GetLight(0).x, 7);
    EXPECT_FALSE(back == lighting);

    // Set into a filter of another class, the lighting changes nothing there.
    CSpatialFilter other(CSpatialFilterKernel{});
    // The filter's class decides whether anything is set: the spatial filter's kernel keeps its
    // weight of 1.
    lighting.SetIntoFilter(other);
    EXPECT_EQ(other.GetKernel().weights[4], 1);
    const auto filter = lighting.CreateFilter();
    EXPECT_EQ(static_cast<CLightingFilter&>(*filter).m_setup.GetShadingOp().m_lights.size(), 2u);
    EXPECT_EQ(static_cast<CLightingFilter&>(*filter).m_textureChannel, 3u);

    // A calculation names its source by ids, which are not stored.
    CCalculationsFilterParams calculation;
    calculation.m_sourceDocumentId.Data1 = 5;
    calculation.m_sourceLayerId.Data1 = 6;
    // Opacity is left out of the stored form as well: 40 is set here, yet the reloaded parameters
    // hold 100. Assign does carry the ids across, so a copy in memory holds more than a reloaded
    // one.
    calculation.m_opacity = 40;
    EXPECT_EQ(calculation.Clone()->GetType(), FilterType::Calculations);
    CCalculationsFilterParams copy;
    copy.Assign(calculation);
    EXPECT_EQ(copy.m_sourceLayerId.Data1, 6u);
    CCalculationsFilterParams reloaded;
    LoadForm(StoredForm(calculation), reloaded);
    EXPECT_EQ(reloaded.m_sourceDocumentId, GUID{});
    EXPECT_EQ(reloaded.m_opacity, 100);
}
