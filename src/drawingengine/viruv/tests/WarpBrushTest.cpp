/*
 * Checks the warp brushes, which keep a grid of x and y displacements and draw an image by reading
 * its source through that grid. A dab or stroke changes the grid, and Render or RenderDirty then
 * turns it into pixels. A field value of 2 makes a pixel show the source two to its right, so
 * content dragged to the right needs negative values. The shift passed to WbBrush sets how coarse
 * the grid is: 0 gives one point per pixel, 1 one for every two.
 */
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/drawingengine/viruv/WarpBrush.h"

#include "platform/raster/tests/EachKernelVersion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Kernel::CPtr<VirUVRoundBrushTip> WbTip(int diameter)
{
    return Kernel::CPtr<VirUVRoundBrushTip>(new VirUVRoundBrushTip(diameter, 100, 25));
}

template <class Brush, class... Extra>
std::unique_ptr<Brush> WbBrush(VirUVBrushTip* tip, CSize image, int shift, Extra... extra)
{
    auto brush = std::make_unique<Brush>(tip, extra...);
    // AllocateFields comes last because the field size follows from the shift and the image size:
    // 641 pixels at shift 1 need 321 points.
    brush->SetResolution(shift, nullptr);
    brush->m_ImageSize = image;
    brush->AllocateFields();
    return brush;
}

Kernel::CPtr<CMemoryBitmap> WbImage(int w, int h)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->CreateBitmap(w, h, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            // The first byte tells the column, so 28 in a result means it came from column 7.
            // Widths up to 64 keep it unique, as 63 * 4 = 252.
            p[0] = BYTE(x * 4), p[3] = 255;
        }
    return bitmap;
}

} // namespace

TEST(WarpBrush, FieldSizesAndResolutionChanges)
{
    const auto tip = WbTip(10);
    for (const auto& [image, field] : {std::pair{CSize(640, 480), CSize(320, 240)}, {CSize(641, 481), CSize(321, 241)}}) {
        const auto brush = WbBrush<CElasticBrush>(tip.get(), image, 1);
        EXPECT_EQ(CSize(brush->GetFieldX()->Width(), brush->GetFieldX()->Height()), field);
    }
    const auto brush = WbBrush<CElasticBrush>(tip.get(), CSize(8, 8), 1);
    // The row is 0, 10, 20, 30. Shift 2 keeps 0 and 20, and going back puts (0 + 20) / 2 = 10
    // between them; the values aren't scaled with the grid, so they don't depend on its
    // resolution.
    for (int x = 0; x < 4; ++x) brush->GetFieldX()->At(x, 0) = float(x * 10);
    brush->SetResolution(2, nullptr);
    ASSERT_EQ(brush->GetFieldX()->Width(), 2);
    EXPECT_EQ(brush->GetFieldX()->At(1, 0), 20.0f) << "every second point";
    brush->SetResolution(1, nullptr);
    ASSERT_EQ(brush->GetFieldX()->Width(), 4);
    EXPECT_EQ(brush->GetFieldX()->At(1, 0), 10.0f) << "interpolated back";
}

TEST(WarpBrush, DabsChangeTheFieldOnlyWhereTheyShould)
{
    const auto tip = WbTip(10);
    WinPaintContext context;
    const auto elastic = WbBrush<CElasticBrush>(tip.get(), CSize(50, 50), 0);
    elastic->BeginStroke(&context, CPoint(20, 20));
    // The dab works from the movement since the last point, and BeginStroke has just set that to
    // the same place.
    EXPECT_TRUE(elastic->ApplyDab(CPoint(20, 20)).IsRectEmpty()) << "no movement since the previous dab";
    elastic->StrokeTo(&context, CPoint(23, 20));
    EXPECT_FALSE(elastic->IsClean());
    EXPECT_LT(elastic->GetFieldX()->At(23, 20), -0.5f) << "content follows the drag";

    // Diameter 40 gives a radius of 20, so (45, 25) and (25, 45) lie exactly on the rim around
    // (25, 25), and (31, 29) well inside.
    const auto wide = WbTip(40);
    for (const bool twirl : {false, true}) {
        std::unique_ptr<CDistortBrush> distort;
        if (twirl) distort = WbBrush<CTwirlBrush>(wide.get(), CSize(50, 50), 0, false);
        else distort = WbBrush<CPinchPunchBrush>(wide.get(), CSize(50, 50), 0, false);
        distort->ApplyDab(CPoint(25, 25));
        EXPECT_NE(std::abs(distort->GetFieldX()->At(31, 29)) + std::abs(distort->GetFieldY()->At(31, 29)), 0.0f) << twirl;
        EXPECT_EQ(distort->GetFieldX()->At(45, 25), 0.0f) << "at the radius nothing moves";
        EXPECT_EQ(distort->GetFieldY()->At(25, 45), 0.0f);
    }

    const auto reconstruct = WbBrush<CReconstructBrush>(tip.get(), CSize(50, 50), 0);
    reconstruct->GetFieldX()->At(25, 25) = 7;
    reconstruct->ApplyDab(CPoint(25, 25));
    EXPECT_EQ(reconstruct->GetFieldX()->At(25, 25), 0.0f);

    const auto outside = WbBrush<CElasticBrush>(tip.get(), CSize(50, 50), 0);
    outside->BeginStroke(&context, CPoint(500, 500));
    outside->StrokeTo(&context, CPoint(520, 500));
    EXPECT_TRUE(outside->IsClean());
}

TEST(WarpBrush, TwirlsTurnAsFarAtEveryResolution)
{
    const auto tip = WbTip(40);
    float turned[2] = {};
    for (const int shift : {0, 1}) {
        const auto brush = WbBrush<CTwirlBrush>(tip.get(), CSize(100, 100), shift, false);
        // ApplyDab takes grid coordinates, so the image point is converted first. DisplacementAt
        // takes image pixels: at shift 1 the grid has only 50 points a side, and 58 would lie
        // outside it.
        brush->ApplyDab(brush->GridPoint(CPoint(50, 50)));
        // Eight pixels to the right of the centre a turn moves content up or down, so y carries
        // the effect.
        turned[shift] = float(brush->DisplacementAt(58, 50).y);
    }
    ASSERT_NE(turned[0], 0.0f);
    EXPECT_NEAR(turned[1] / turned[0], 1.0, 0.35);
}

TEST(WarpBrush, RenderingResamplesTheSourceThroughTheField)
{
    const auto source = WbImage(40, 10);
    const CResampler resampler(*source, ResampleMode::Bilinear, AcquireMethod::Transparent, 0);
    const auto tip = WbTip(10);
    const auto brush = WbBrush<CElasticBrush>(tip.get(), CSize(40, 10), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) brush->GetFieldX()->At(x, y) = 2; // every pixel reads two to the right
    // The mask covers only the left half.
    Kernel::CPtr<CMemoryBitmap> mask(new CMemoryBitmap);
    ASSERT_TRUE(mask->CreateBitmap(20, 10, 8, Kernel::ColourOrder::Grey, 0, true, 0xFFFFFFFF));
    mask->Clear(0xFFFFFFFF);
    // The target starts with the same columns as the source, so an unmoved pixel 30 holds 120.
    const auto target = WbImage(40, 10);
    EXPECT_EQ(brush->Render(target.get(), &resampler, nullptr, mask.get(), CPoint(0, 0)), CRect(0, 0, 40, 10));
    EXPECT_EQ(target->GetBits(CPoint(5, 5))[0], 7 * 4);
    EXPECT_EQ(target->GetBits(CPoint(30, 5))[0], 30 * 4) << "outside the mask nothing moves";
    EXPECT_TRUE(brush->IsClean());
}

// The fast render blends runs of opaque pixels eight at a time where the processor can: it
// runs on that version and on the plain one.
class WarpFastRender : public OnEachKernelVersion {};

TEST_P(WarpFastRender, MatchesTheGeneralOne)
{
    // Stripes through a smooth field that reaches past the edges, half-transparent and opaque;
    // the general render runs under a mask of 255 over everything.
    for (const bool opaque : {false, true}) {
        SCOPED_TRACE(opaque ? "opaque" : "half-transparent");
        Kernel::CPtr<CMemoryBitmap> source(new CMemoryBitmap);
        ASSERT_TRUE(source->CreateBitmap(37, 23, 32, Kernel::ColourOrder::BGR, 0, true, 0));
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) {
                BYTE* p = source->GetBits(CPoint(x, y));
                // The factors stay within a byte, 36 * 7 = 252 and 22 * 11 = 242, so these two
                // ramps don't wrap and only the third byte jumps.
                p[0] = BYTE(x * 7), p[1] = BYTE(y * 11), p[2] = x % 4 < 2 ? 250 : 10;
                p[3] = opaque || x % 6 < 3 ? 255 : 90;
            }
        // Reads beyond the source give this colour, which matters because the field reaches up to
        // 3.3 pixels sideways past the edge.
        const CResampler resampler(*source, ResampleMode::Bilinear, AcquireMethod::Background, 0xFF336699);
        const auto tip = WbTip(10);
        const auto brush = WbBrush<CElasticBrush>(tip.get(), CSize(37, 23), 1);
        for (int y = 0; y < brush->GetFieldX()->Height(); ++y)
            for (int x = 0; x < brush->GetFieldX()->Width(); ++x) {
                brush->GetFieldX()->At(x, y) = float(3.3 * std::sin(y * 0.7));
                brush->GetFieldY()->At(x, y) = float(2.6 * std::cos(x * 0.5));
            }
        Kernel::CPtr<CMemoryBitmap> all(new CMemoryBitmap);
        ASSERT_TRUE(all->CreateBitmap(37, 23, 8, Kernel::ColourOrder::Grey, 0, true, 0xFFFFFFFF));
        all->Clear(0xFFFFFFFF);
        Kernel::CPtr<CMemoryBitmap> fast(new CMemoryBitmap), general(new CMemoryBitmap);
        ASSERT_TRUE(fast->CreateBitmap(37, 23, 32, Kernel::ColourOrder::BGR, 0, true, 0));
        ASSERT_TRUE(general->CreateBitmap(37, 23, 32, Kernel::ColourOrder::BGR, 0, true, 0));
        // A null mask allows the fast render; a mask, even one that is 255 all over, selects the
        // general one.
        brush->Render(fast.get(), &resampler, nullptr, nullptr, CPoint(0, 0));
        brush->Render(general.get(), &resampler, nullptr, all.get(), CPoint(0, 0));
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                for (int i = 0; i < 4; ++i)
                    ASSERT_NEAR(fast->GetBits(CPoint(x, y))[i], general->GetBits(CPoint(x, y))[i], 1)
                        << x << ", " << y << " byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, WarpFastRender, ::testing::Values(false, true), KernelVersionName);

TEST(WarpBrush, ADragShowsAfterTheIncrementalRender)
{
    const auto source = WbImage(40, 10);
    const CResampler resampler(*source, ResampleMode::Bilinear, AcquireMethod::ClampToEdge, 0);
    const auto target = WbImage(40, 10);
    WinPaintContext context;
    context.SetTarget(target.get());
    const auto tip = WbTip(8);
    const auto brush = WbBrush<CElasticBrush>(tip.get(), CSize(40, 10), 1);
    // RenderDirty takes no source, so it has to be set beforehand; the target reaches the brush
    // through the context.
    brush->m_SourceResampler = &resampler;
    brush->BeginStroke(&context, CPoint(10, 5));
    brush->StrokeTo(&context, CPoint(16, 5));
    const CRect shown = brush->RenderDirty(nullptr);
    EXPECT_TRUE(shown.PtInRect(CPoint(14, 5)));
    // Column 14 would show 56 unmoved; anything smaller comes from further left.
    EXPECT_LT(target->GetBits(CPoint(14, 5))[0], 14 * 4) << "content dragged right now shows left-hand pixels";
    EXPECT_TRUE(brush->GetDirtyGridRect().IsRectEmpty());
}
