/*
 * Checks the two resamplers: a convolver that blurs with a Gaussian kernel, and a deformer that
 * maps pictures through a linear transform. The deformer is one shared instance that takes its
 * transform and background colour from what was pushed last, so each test pushes before it calls
 * Apply and pops afterwards. Apply sizes the result to the transformed rectangle, and the deformer
 * keeps the origin that places it. Expected pixels are worked out by hand, mapped one at a time,
 * or taken from a second run over another code path.
 */
#include "FilterTestSupport.h"

#include "platform/raster/filters/Convolver.h"
#include "platform/raster/filters/Deformer.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/tests/EachKernelVersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

TEST(Convolver, GaussianKernelIsNormalisedAndSymmetric)
{
    CConvolver convolver;
    // A radius of 3 gives 2 * 3 + 1 = 7 weights with the centre at index 3.
    convolver.SetGaussian(3, 2.0);
    const std::vector<float>& k = convolver.GetKernel();
    ASSERT_EQ(k.size(), 7u);
    float total = 0;
    for (float w : k) total += w;
    // The weights must add up to 1, otherwise blurring would brighten or darken flat areas.
    EXPECT_NEAR(total, 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(k[0], k[6]);
    EXPECT_GT(k[3], k[2]);
}

TEST(Convolver, FeathersAHardEdgeAndKeepsFlatAreas)
{
    auto mask = MaskFrom({"####....", "####....", "####....", "####...."});
    CConvolver convolver;
    convolver.SetGaussian(2, 2.0);
    convolver.m_mode = CConvolver::EdgeExtend;
    // Source and target are the same bitmap, so the convolver must not read pixels it has already
    // overwritten. The symmetry check below would show it.
    ASSERT_TRUE(convolver.Convolve(mask.get(), mask.get(), CRect(), CPoint(-1, -1)));
    EXPECT_EQ(SampleAt(*mask, 0, 0), 255u); // flat, edge extended
    EXPECT_EQ(SampleAt(*mask, 7, 3), 0u);
    EXPECT_GT(SampleAt(*mask, 3, 1), 128u);
    EXPECT_LT(SampleAt(*mask, 4, 1), 128u);
    // The kernel is symmetric, so what the last white column loses the first black one gains, and
    // the two add up to 255 again.
    EXPECT_EQ(SampleAt(*mask, 3, 1) + SampleAt(*mask, 4, 1), 255u); // symmetric about the edge

    // With edges counted as 0 a full mask darkens at its border.
    auto full = MaskFrom({"####", "####"});
    // The mode keeps its default, so the neighbours beyond the border add nothing. The corner
    // pixel loses their share of the weight and falls below 255.
    CConvolver zero;
    zero.SetGaussian(1, 1.0);
    zero.Convolve(full.get(), full.get(), CRect(), CPoint(-1, -1));
    EXPECT_LT(SampleAt(*full, 0, 0), 255u);
}

TEST(Convolver, TransparentPixelsLendNoColour)
{
    // The third pixel is never set and stays clear.
    auto image = MakeBitmap(3, 1, 32, Kernel::ColourOrder::BGR);
    SetSample(*image, 0, 0, 255, 2); // transparent red
    SetSample(*image, 1, 0, 255, 0); // opaque blue
    SetSample(*image, 1, 0, 255, 3);
    CConvolver convolver;
    convolver.SetGaussian(1, 1.0);
    ASSERT_TRUE(convolver.Convolve(image.get(), image.get(), CRect(), CPoint(-1, -1)));
    // Colours are averaged by their alpha. The first pixel's own red has alpha 0 and drops out, so
    // it takes pure blue from its neighbour and only its alpha is a blend.
    EXPECT_EQ(SampleAt(*image, 0, 0, 2), 0u);
    EXPECT_EQ(SampleAt(*image, 0, 0, 0), 255u);
    EXPECT_GT(SampleAt(*image, 0, 0, 3), 0u);
}

TEST(Deformer, QuarterTurnMovesPixelsExactlyAndReportsTheOrigin)
{
    auto source = MakeBitmap(3, 2);
    // The rows read 10 20 30 and 40 50 60.
    for (int i = 0; i < 6; ++i) SetSample(*source, i % 3, i / 3, unsigned(10 * (i + 1)));
    CDeformer& deformer = CDeformer::Instance();
    deformer.PushTransform(O2DLtRotate(std::numbers::pi / 2));
    deformer.PushBackgroundColour(0);
    CRasterMemoryBitmap result;
    ASSERT_TRUE(deformer.Apply(&result, source.get(), CRect(0, 0, 3, 2)));
    deformer.PopBackgroundColour();
    deformer.PopTransform();
    // The turn sends x 0 to 3 and y 0 to 2 onto x -2 to 0 and y 0 to 3. The result is 2 by 3 and
    // its top left corner lies at (-2, 0).
    EXPECT_EQ(deformer.GetResultOrigin(), CPoint(-2, 0));
    ASSERT_EQ(result.GetSize(), CSize(2, 3));
    // (x, y) turns to (−y, x): the bottom row becomes the left column.
    EXPECT_EQ(SampleAt(result, 0, 0), 40u);
    // 10 stands at (0, 0). Its centre (0.5, 0.5) turns to (-0.5, 0.5), in column -1, which is
    // column 1 counted from the origin.
    EXPECT_EQ(SampleAt(result, 1, 0), 10u);
    EXPECT_EQ(SampleAt(result, 0, 2), 60u);
    EXPECT_EQ(SampleAt(result, 1, 2), 30u);
    // After the pops the shared instance must be back at the identity, or the next test would
    // inherit this turn.
    EXPECT_TRUE(deformer.GetTransform().IsIdentity());
}

TEST(Deformer, GridTransformsCopyEachPixelToWhereItsCentreMaps)
{
    // Quarter turns, mirrors and their moves by whole pixels send every pixel's centre onto a
    // target pixel's centre: each target pixel is that one source pixel, byte for byte, for
    // every pixel size, over pictures bigger than a tile and for part of a picture.
    constexpr int kW = 150, kH = 70;
    // The first transform is taken by value, so the next one is appended to a copy and applies
    // after it.
    const auto then = [](O2DLtGeneral t, const O2DLtBase& next) {
        t += next;
        return t;
    };
    const struct {
        const char* name;
        O2DLtGeneral transform;
        CRect rect;
    } cases[] = {
        {"quarter turn", O2DLtRotate(std::numbers::pi / 2), CRect(0, 0, kW, kH)},
        {"quarter turn back", O2DLtRotate(-std::numbers::pi / 2), CRect(0, 0, kW, kH)},
        {"half turn", O2DLtRotate(std::numbers::pi), CRect(0, 0, kW, kH)},
        {"mirrored", O2DLtScale(-1, 1), CRect(0, 0, kW, kH)},
        {"turned and mirrored", then(O2DLtRotate(std::numbers::pi / 2), O2DLtScale(1, -1)), CRect(0, 0, kW, kH)},
        {"part of the picture turned and moved", then(O2DLtRotate(-std::numbers::pi / 2), O2DLtTranslate(5, -3)),
         CRect(9, 4, 140, 67)},
    };
    const struct {
        int bitsPerPixel, order;
    } formats[] = {{8, Kernel::ColourOrder::Grey}, {16, Kernel::ColourOrder::Grey}, {32, Kernel::ColourOrder::BGR}};
    CDeformer& deformer = CDeformer::Instance();
    for (const auto& format : formats) {
        auto source = MakeBitmap(kW, kH, format.bitsPerPixel, format.order);
        const int pixelBytes = format.bitsPerPixel / 8;
        unsigned seed = 5;
        for (int y = 0; y < kH; ++y)
            for (int i = 0; i < kW * pixelBytes; ++i) source->GetRow(y)[i] = BYTE((seed = seed * 1103515245u + 12345u) >> 16);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(format.bitsPerPixel) + " bits");
            deformer.PushTransform(c.transform);
            deformer.PushBackgroundColour(0x80808080);
            CRasterMemoryBitmap result;
            ASSERT_TRUE(deformer.Apply(&result, source.get(), c.rect));
            deformer.PopBackgroundColour();
            deformer.PopTransform();
            // The result has exactly as many pixels as the rectangle. As each source pixel is then
            // found at its own target, no room is left for background.
            ASSERT_EQ(result.GetSize().cx * result.GetSize().cy, c.rect.Width() * c.rect.Height());
            const CPoint origin = deformer.GetResultOrigin();
            for (int y = c.rect.top; y < c.rect.bottom; ++y)
                for (int x = c.rect.left; x < c.rect.right; ++x) {
                    // The transform works from the rectangle's top left corner, not the bitmap's.
                    // For the quarter turn of the whole picture, pixel (0, 0) has its centre at
                    // (0.5, 0.5), which goes to (-0.5, 0.5).
                    O2DDblPoint centre(x - c.rect.left + 0.5, y - c.rect.top + 0.5);
                    c.transform.ApplyTo(centre);
                    // Floor is needed since coordinates go negative: -0.5 belongs to column -1,
                    // while a plain cast would give 0. With the origin at -70 that is column 69 of
                    // the result.
                    const CPoint to(LONG(std::floor(centre.x)) - origin.x, LONG(std::floor(centre.y)) - origin.y);
                    ASSERT_EQ(std::memcmp(result.GetBits(to), source->GetBits(CPoint(x, y)), pixelBytes), 0)
                        << "source pixel " << x << "," << y;
                }
        }
    }
}

TEST(Deformer, ScalingInterpolatesAndFillsWithTheBackground)
{
    auto source = MakeBitmap(2, 1, 16);
    SetSample(*source, 1, 0, 65535);
    CDeformer& deformer = CDeformer::Instance();
    deformer.PushTransform(O2DLtScale(2, 1));
    // In a 16-bit picture the background byte 0x80 becomes 0x8080, the value the expectations
    // below use.
    deformer.PushBackgroundColour(0x80);
    CRasterMemoryBitmap result;
    ASSERT_TRUE(deformer.Apply(&result, source.get(), CRect(0, 0, 2, 1)));
    deformer.PopBackgroundColour();
    deformer.PopTransform();
    ASSERT_EQ(result.GetSize(), CSize(4, 1));
    // Centres 0.5, 1.5, 2.5, 3.5 map back to −0.25, 0.25, 0.75, 1.25 (pixel centres at whole numbers).
    EXPECT_EQ(SampleAt(result, 0, 0), unsigned(std::lround(0.25 * 0x8080)));
    EXPECT_EQ(SampleAt(result, 1, 0), unsigned(std::lround(0.25 * 65535)));
    EXPECT_EQ(SampleAt(result, 2, 0), unsigned(std::lround(0.75 * 65535)));
    // At 1.25 the white pixel weighs 0.75 and the background 0.25: 49151.25 + 8224 rounds to
    // 57375.
    EXPECT_EQ(SampleAt(result, 3, 0), unsigned(std::lround(0.75 * 65535 + 0.25 * 0x8080)));

    // A scale of 0 flattens the picture and has no inverse to map target pixels back with, so
    // Apply must refuse it.
    deformer.PushTransform(O2DLtScale(0, 1));
    EXPECT_FALSE(deformer.Apply(&result, source.get(), CRect(0, 0, 2, 1)));
    deformer.PopTransform();
}

// Four 8-bit channels mix in a plain version and, for processors with AVX2, eight at a time.
class DeformerOnEachVersion : public OnEachKernelVersion {};
INSTANTIATE_TEST_SUITE_P(Deformer, DeformerOnEachVersion, ::testing::Values(false, true), KernelVersionName);

TEST_P(DeformerOnEachVersion, FourByteBilinearFollowsTheGeneralReaderChannelByChannel)
{
    // Four 8-bit channels take their own integer path; each channel alone (one channel) the
    // general one: they differ only by the integer weights' rounding, and where the
    // neighbourhood lies wholly outside both give the background exactly. The picture is
    // wider than a column strip and taller than a band of rows of the four-channel path, and
    // the cases step through the source forwards, backwards and not at all along a row. The
    // wide version gives the plain one's bytes.
    constexpr int kW = 170, kH = 45;
    auto source = MakeBitmap(kW, kH, 32, Kernel::ColourOrder::BGR);
    unsigned seed = 3;
    for (int y = 0; y < kH; ++y)
        for (int i = 0; i < kW * 4; ++i) source->GetRow(y)[i] = BYTE((seed = seed * 1103515245u + 12345u) >> 16);
    constexpr DWORD kColour = 0x80406080;
    BYTE background[4];
    // Packing splits the colour into the four bytes as they lie in memory. Each channel run below
    // can then get the background byte that belongs to it.
    Kernel::PackColour(Kernel::ColourOrder::BGR, source->GetLayout(), kColour, background);
    const auto turnAndScale = [](double radians, double sx, double sy) {
        O2DLtGeneral t = O2DLtRotate(radians);
        t += O2DLtScale(sx, sy);
        return t;
    };
    const struct {
        const char* name;
        O2DLtGeneral transform;
        CRect rect;
        // True for the slanted turns, whose bounding box has corners the picture doesn't reach.
        // Half turns and plain stretches fill their box, so there the corner is a picture pixel.
        bool cornerOutside;
    } cases[] = {
        {"turned and enlarged", turnAndScale(0.5, 1.3, 1.3), CRect(0, 0, kW, kH), true},
        {"mirrored and turned", turnAndScale(0.2, -1, 1.1), CRect(0, 0, kW, kH), true},
        {"half turn", turnAndScale(std::numbers::pi, 1, 1), CRect(0, 0, kW, kH), false},
        {"stretched along the rows only", turnAndScale(0, 1.7, 0.6), CRect(0, 0, kW, kH), false},
        {"part of the picture turned back", turnAndScale(-1.2, 0.9, 0.9), CRect(7, 5, 160, 41), true},
    };
    CDeformer& deformer = CDeformer::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deformer.PushTransform(c.transform);
        // Only the background changes between the runs of one case. The transform is pushed once
        // outside and popped after the last channel.
        const auto apply = [&](const Kernel::CBaseBitmap& from, DWORD colour, CRasterMemoryBitmap& to) {
            deformer.PushBackgroundColour(colour);
            const bool done = deformer.Apply(&to, &from, c.rect);
            deformer.PopBackgroundColour();
            return done;
        };
        CRasterMemoryBitmap whole;
        ASSERT_TRUE(apply(*source, kColour, whole));
        // On the plain version this would compare a result with itself, so it is skipped.
        // Otherwise the switch is set for one run and cleared again, so that the channels below
        // run under the version being tested.
        if (!plainKernelsOnly) {
            plainKernelsOnly = true;
            CRasterMemoryBitmap plain;
            ASSERT_TRUE(apply(*source, kColour, plain));
            plainKernelsOnly = false;
            for (int y = 0; y < whole.Height(); ++y)
                ASSERT_EQ(std::memcmp(whole.GetBits(CPoint(0, y)), plain.GetBits(CPoint(0, y)), 4 * whole.Width()), 0)
                    << "row " << y;
        }
        for (int ch = 0; ch < 4; ++ch) {
            auto channel = MakeBitmap(kW, kH);
            // Each channel is copied into an 8-bit picture of its own, which sends it through the
            // general path.
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) SetSample(*channel, x, y, SampleAt(*source, x, y, ch));
            CRasterMemoryBitmap alone;
            ASSERT_TRUE(apply(*channel, background[ch], alone));
            ASSERT_EQ(alone.GetSize(), whole.GetSize());
            if (c.cornerOutside) { EXPECT_EQ(SampleAt(whole, 0, 0, ch), background[ch]) << "a corner lies wholly outside"; }
            for (int y = 0; y < whole.Height(); ++y)
                for (int x = 0; x < whole.Width(); ++x)
                    ASSERT_NEAR(int(SampleAt(whole, x, y, ch)), int(SampleAt(alone, x, y)), 2)
                        << "channel " << ch << " at " << x << "," << y;
        }
        deformer.PopTransform();
    }
}

TEST(Deformer, TwoSourcesFillFirstThenSecondThenBackground)
{
    auto first = MaskFrom({"##"});
    auto second = MaskFrom({"#", "#"});
    // The second source is set to 100 so that it can be told from the first one's 255.
    SetSample(*second, 0, 0, 100);
    SetSample(*second, 0, 1, 100);
    auto dest = MakeBitmap(3, 2);
    CDeformer& deformer = CDeformer::Instance();
    deformer.PushTransform(O2DLtGeneral());
    deformer.PushBackgroundColour(7);
    // The first source lands on columns 0 and 1 of the top row, the second on column 1 of both
    // rows. They overlap at (1, 0), where the first must win; (0, 1) and (2, 0) are covered by
    // neither.
    ASSERT_TRUE(deformer.Apply(dest.get(), CRect(0, 0, 3, 2), first.get(), second.get(), CRect(0, 0, 2, 1),
                               CRect(1, 0, 2, 2)));
    deformer.PopBackgroundColour();
    deformer.PopTransform();
    EXPECT_EQ(SampleAt(*dest, 1, 0), 255u);
    EXPECT_EQ(SampleAt(*dest, 1, 1), 100u);
    EXPECT_EQ(SampleAt(*dest, 0, 1), 7u);
    EXPECT_EQ(SampleAt(*dest, 2, 0), 7u);
}
