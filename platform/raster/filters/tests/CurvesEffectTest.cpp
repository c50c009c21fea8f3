// The curves effect maps samples through tables; these tests hold it to what the curves give
// through float pixels, in every layout the filters handle.
#include "FilterTestSupport.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/CurvesEffect.h"
#include "platform/raster/filters/PictureEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Index 0 is the master and 1 to 3 belong to the colour channels. All four bend differently, so a
// swapped channel or a skipped master shows up as differing samples. Curve 3 gets its knots in
// descending order, 0.7 before 0.4.
CCurvesParams DistinctCurves()
{
    CCurvesParams curves;
    curves.m_curves[0].AddKnot(0.3, 0.4);
    curves.m_curves[1].AddKnot(0.5, 0.8);
    curves.m_curves[2].AddKnot(0.2, 0.1);
    curves.m_curves[3].AddKnot(0.7, 0.9);
    curves.m_curves[3].AddKnot(0.4, 0.2);
    return curves;
}

// The curves evaluated on float pixels: the master after each channel's own curve.
std::unique_ptr<CEffectFilter> ReferenceCurves(const CCurvesParams& params)
{
    return MakePointEffect([curves = params.m_curves](float* p) {
        // Clamping before each evaluation keeps the master's input within 0 to 1 even where a
        // channel's own spline overshoots: 1.05 from the first curve enters the master as 1.
        const auto at = [](const Kernel::CSpline& curve, float v) { return float(curve.Evaluate(std::clamp(double(v), 0.0, 1.0))); };
        // The inner call is the channel's own curve, c + 1, and the outer one the master. Swapping
        // them would give other values, as the curves don't commute. Only the first three floats
        // are written.
        for (size_t c = 0; c < 3; ++c) p[c] = at(curves[0], at(curves[c + 1], p[c]));
    });
}

// A fixed seed gives the same picture on every run. Alpha is random as well, and the modulus of
// top + 1 lets samples reach full scale.
std::unique_ptr<CRasterMemoryBitmap> Noise(int bpp, int order, unsigned seed)
{
    auto bitmap = MakeBitmap(64, 40, bpp, order);
    std::mt19937 random(seed);
    const int channels = bitmap->GetLayout().channels;
    const unsigned top = bitmap->GetBitsPerChannel() == 16 ? 65535 : 255;
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x)
            for (int c = 0; c < channels; ++c) SetSample(*bitmap, x, y, random() % (top + 1), c);
    return bitmap;
}

std::unique_ptr<CRasterMemoryBitmap> Copy(const CRasterMemoryBitmap& bitmap)
{
    auto copy = MakeBitmap(bitmap.Width(), bitmap.Height(), bitmap.GetBitsPerPixel(), bitmap.GetColourOrder());
    copy->BitBlt(0, 0, bitmap.Width(), bitmap.Height(), &bitmap, 0, 0);
    return copy;
}

// Counts samples, not pixels: one pixel that differs in three channels adds 3. The loops follow
// the first bitmap's size and channels, so the second must match it.
int DifferingSamples(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < a.GetLayout().channels; ++c) differing += SampleAt(a, x, y, c) != SampleAt(b, x, y, c);
    return differing;
}

} // namespace

TEST(CurvesEffect, EveryLayoutComesOutAsTheCurvesGiveThroughFloatPixels)
{
    const CCurvesParams curves = DistinctCurves();
    struct Layout {
        int bpp, order;
    };
    using Kernel::ColourOrder::BGR, Kernel::ColourOrder::RGB, Kernel::ColourOrder::Grey, Kernel::ColourOrder::GreyAlpha,
        Kernel::ColourOrder::CMYK;
    // 16 bits occur twice: as two 8-bit samples with GreyAlpha and as a single 16-bit sample with
    // Grey.
    for (const Layout layout : {Layout{24, RGB}, Layout{32, BGR}, Layout{48, BGR}, Layout{64, RGB}, Layout{8, Grey},
                                Layout{16, GreyAlpha}, Layout{16, Grey}, Layout{40, CMYK}}) {
        const auto original = Noise(layout.bpp, layout.order, unsigned(layout.bpp * 10 + layout.order));
        // Both filters work in place, so each gets its own copy and the original stays for the
        // last check.
        const auto mapped = Copy(*original), expected = Copy(*original);
        ASSERT_TRUE(curves.CreateFilter()->Do(mapped.get()));
        ASSERT_TRUE(ReferenceCurves(curves)->Do(expected.get()));
        EXPECT_EQ(DifferingSamples(*mapped, *expected), 0) << layout.bpp << " bits, order " << layout.order;
        // Without this, two filters that both did nothing would pass the comparison above.
        EXPECT_GT(DifferingSamples(*mapped, *original), 0) << "the curves change the picture";
    }
}

TEST(CurvesEffect, ABlockWritesOnlyItsRectangleFromTheInput)
{
    const auto input = Noise(32, Kernel::ColourOrder::BGR, 3);
    // Output starts as different noise from the input, so pixels wrongly skipped or overwritten
    // stand out.
    const auto output = Noise(32, Kernel::ColourOrder::BGR, 4), untouched = Copy(*output);
    const auto expected = Copy(*input);
    const CCurvesParams curves = DistinctCurves();
    // Each pixel maps independently of its neighbours, so a whole-picture reference also holds for
    // a rectangle.
    ASSERT_TRUE(ReferenceCurves(curves)->Do(expected.get()));
    FilterParamBlock block;
    block.input = input.get();
    block.output = output.get();
    block.rectNow = CRect(10, 5, 30, 25);
    ASSERT_TRUE(curves.CreateFilter()->Do(block, O2DLtGeneral()));
    for (int y = 0; y < output->Height(); ++y)
        for (int x = 0; x < output->Width(); ++x) {
            const bool inside = block.rectNow.PtInRect(CPoint(x, y));
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(SampleAt(*output, x, y, c), SampleAt(inside ? *expected : *untouched, x, y, c)) << x << ", " << y;
        }
}
