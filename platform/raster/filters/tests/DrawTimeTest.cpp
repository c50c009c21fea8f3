// Which parameters a view may apply to what it draws: those whose filter maps each pixel's
// colour alone, unmasked. A kind that says so must give the same colours on any part of the
// picture as on the whole.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/DrawTime.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The offset (x0, y0) shifts the pattern, so a small picture made with it holds the same colours
// as that part of a larger one made at (0, 0). Blue at (0, 0) with offset (17, 11) is (17 * 13 +
// 11 * 29) % 256 = 28, which is also blue at (17, 11) of the picture without an offset.
std::unique_ptr<CRasterMemoryBitmap> DtPicture(int w, int h, int x0, int y0)
{
    auto b = MakeBitmap(w, h, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) SetSample(*b, x, y, unsigned(((x + x0) * 13 + (y + y0) * 29 + c * 71) % 256), c);
            SetSample(*b, x, y, 255, 3);
        }
    return b;
}

// The mask has a name and no outline. Setting it is enough to turn the expected answer to false
// for parameters that otherwise give true.
std::unique_ptr<CFilterParams> DtMasked(std::unique_ptr<CFilterParams> params)
{
    params->SetMask(Kernel::CPtr<CFilterParamsMask>(new CFilterParamsMask("Sky")));
    return params;
}

std::unique_ptr<CFilterParams> DtComposite(std::vector<std::unique_ptr<CFilterParams>> members)
{
    auto composite = std::make_unique<CCompositeFilterParams>();
    for (auto& member : members) composite->AddParams(std::move(member));
    return composite;
}

// An empty function leaves the parameters at their defaults. T is named at the call, so a generic
// lambda can still convert to the function type.
template <class T>
std::unique_ptr<CFilterParams> Dt(const std::function<void(T&)>& set = {})
{
    auto params = std::make_unique<T>();
    if (set) set(*params);
    return params;
}

// Filled by push_back because a braced list would have to copy its elements, and a unique_ptr
// can't be copied.
std::vector<std::unique_ptr<CFilterParams>> DtList(std::unique_ptr<CFilterParams> a, std::unique_ptr<CFilterParams> b)
{
    std::vector<std::unique_ptr<CFilterParams>> list;
    list.push_back(std::move(a));
    list.push_back(std::move(b));
    return list;
}

// The radius is the one the unmuted blur has in the table, so the muting alone accounts for the
// different answer.
std::unique_ptr<CFilterParams> DtMutedBlur()
{
    auto blur = Dt<CGaussianBlurParams>([](CGaussianBlurParams& p) { p.m_radius = 3; });
    blur->SetMuted(true, true);
    return blur;
}

TEST(DrawTime, ColourMapsAloneApplyWhileDrawingAndTheirColoursDoNotDependOnThePlace)
{
    struct Case {
        const char* name;
        std::unique_ptr<CFilterParams> params;
        bool drawTime;
    };
    // Several rows come in pairs that differ in one thing: grey world switched off or left at its
    // default, a blur muted or not, a group with or without a mask. When a row fails, its partner
    // shows which condition was misjudged.
    Case cases[] = {
        {"brightness and contrast", Dt<CBrightnessContrastParams>([](auto& p) { p.m_brightness = 30; p.m_contrast = 20; }), true},
        {"hue and saturation", Dt<CHSLParams>(), true},
        {"invert", Dt<CInvertParams>(), true},
        {"threshold", Dt<CThresholdParams>([](auto& p) { p.m_level = 100; }), true},
        {"curves", Dt<CCurvesParams>(), true},
        {"black and white film", Dt<CBlackAndWhiteFilmParams>(), true},
        {"white balance", Dt<CWhiteBalanceParams>([](auto& p) { p.m_temperature = 20; p.m_greyWorld = false; }), true},
        {"white balance's grey world reads the whole picture", Dt<CWhiteBalanceParams>([](auto& p) { p.m_temperature = 20; }), false},
        {"two colour maps", DtComposite(DtList(Dt<CInvertParams>(), Dt<CThresholdParams>())), true},
        {"a muted blur changes nothing", DtMutedBlur(), true},
        {"gaussian blur reads neighbours", Dt<CGaussianBlurParams>([](auto& p) { p.m_radius = 3; }), false},
        {"noise depends on the place", Dt<CAddNoiseParams>(), false},
        {"vignette depends on the place", Dt<CVignetteParams>(), false},
        {"equalize reads the whole picture", Dt<CEqualizeParams>(), false},
        {"replace colour", Dt<CReplaceColourParams>(), false},
        {"a colour map through a mask", DtMasked(Dt<CInvertParams>()), false},
        {"a group with a mask", DtMasked(DtComposite(DtList(Dt<CInvertParams>(), Dt<CThresholdParams>()))), false},
        {"a colour map before a blur", DtComposite(DtList(Dt<CInvertParams>(), Dt<CGaussianBlurParams>())), false},
        {"a member with its own mask", DtComposite(DtList(Dt<CInvertParams>(), DtMasked(Dt<CThresholdParams>()))), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanApplyAtDrawTime(*c.params), c.drawTime);
        // Rows expected to be false end here, since their colours may depend on the neighbours,
        // the place or a mask.
        if (!c.drawTime) continue;
        // The colours of a 4 x 3 part filtered alone are those of the whole picture filtered.
        auto whole = DtPicture(40, 30, 0, 0);
        // The part covers columns 17 to 20 and rows 11 to 13, well inside the 40 x 30 whole.
        auto part = DtPicture(4, 3, 17, 11);
        // Without a filter both pictures stay as made, and the comparison below still holds
        // because their patterns agree.
        if (std::unique_ptr<CEffectFilter> filter = c.params->CreateFilter()) {
            c.params->SetIntoFilter(*filter);
            ASSERT_TRUE(filter->Do(whole.get()));
            // A second filter from the same parameters keeps anything the first one gathered from
            // the whole picture out of the part's result.
            std::unique_ptr<CEffectFilter> again = c.params->CreateFilter();
            c.params->SetIntoFilter(*again);
            ASSERT_TRUE(again->Do(part.get()));
        }
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                for (int s = 0; s < 4; ++s) ASSERT_EQ(SampleAt(*part, x, y, s), SampleAt(*whole, x + 17, y + 11, s)) << x << "," << y;
    }
}

} // namespace
