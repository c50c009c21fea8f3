/*
 * Checks brush dabs painted through a mask against results reached another way. Whole-pixel
 * placement is compared with BlendLayer drawing a solid layer through the same mask, stretched
 * placement with a bilinear formula written out here, and the remaining cases with values worked
 * by hand. MakeDab supplies the mask for most tests, and targets that start transparent let the
 * alpha byte stand for the coverage.
 */
#include "platform/raster/BlendBrush.h"
#include "platform/raster/BlendLayer.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include "platform/raster/tests/RasterTestPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using namespace RasterTest;

void MakeDab(CRasterMemoryBitmap& mask)
{
    // No two pixels share a value, from 0 to 4 * 50 + 3 * 10 = 230, so a shifted or mirrored mask
    // shows up. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(mask.Create(5, 4, 8, Kernel::ColourOrder::Grey, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) mask.GetBits(CPoint(x, y))[0] = BYTE(x * 50 + y * 10);
}

// The reference: a solid colour layer blended through the mask at the same place.
void Reference(CRasterMemoryBitmap& target, const CRasterMemoryBitmap& mask, DWORD colour, CPoint at)
{
    CRasterMemoryBitmap solid;
    ASSERT_TRUE(solid.Create(mask.Width(), mask.Height(), 32, 1, 0));
    solid.Clear(colour);
    BlendSettings settings;
    settings.mask.bitmap = &mask;
    ASSERT_TRUE(BlendLayer(target, CRect(at, mask.GetSize()), solid, solid.GetBounds(), settings));
}

TEST(BlendBrushBilinear, IntegerPlacementEqualsTheMaskAppliedToTheColour)
{
    // A translucent colour, and an opaque one whose fully covered pixels are written directly.
    for (const DWORD alpha : {0xC0000000u, 0xFF000000u}) {
        CRasterMemoryBitmap mask, brushed, expected;
        MakeDab(mask);
        // The dab itself ends at 230, so this pixel supplies the full coverage that the opaque
        // case needs.
        mask.GetBits(CPoint(4, 3))[0] = 255;
        ASSERT_TRUE(brushed.Create(10, 10, 32, 1, 0));
        ASSERT_TRUE(expected.Create(10, 10, 32, 1, 0));
        brushed.Clear(0x80204060);
        expected.Clear(0x80204060);
        // Exactly the 5 by 4 size of the mask, so no stretching takes part.
        const CRect at(2, 3, 7, 7);
        ASSERT_TRUE(BlendBrushBilinear(brushed, at, mask, mask.GetBounds(), nullptr, CRect(), alpha | 0x112233,
                                       O2DDblRect(2, 3, 7, 7), false));
        // Red and blue change places, since the solid layer takes red in the low byte.
        Reference(expected, mask, alpha | 0x332211, at.TopLeft()); // the brush takes 0xAARRGGBB
        EXPECT_TRUE(SamePixels(brushed, expected)) << std::hex << alpha;
    }
}

TEST(BlendBrushBilinear, HalfPixelPlacementSpreadsTheDab)
{
    CRasterMemoryBitmap mask, target;
    ASSERT_TRUE(mask.Create(1, 1, 8, Kernel::ColourOrder::Grey, 0));
    mask.GetBits()[0] = 255;
    ASSERT_TRUE(target.Create(4, 1, 32, 1, 0));
    // The one-pixel dab spans 1.5 to 2.5 and so covers half of pixels 1 and 2: 255 / 2 gives about
    // 128 in each.
    ASSERT_TRUE(BlendBrushBilinear(target, CRect(0, 0, 4, 1), mask, mask.GetBounds(), nullptr, CRect(), 0xFFFFFFFF,
                                   O2DDblRect(1.5, 0, 2.5, 1), false));
    EXPECT_NEAR(target.GetBits(CPoint(1, 0))[3], 128, 1);
    EXPECT_NEAR(target.GetBits(CPoint(2, 0))[3], 128, 1);
    EXPECT_EQ(target.GetBits(CPoint(0, 0))[3], 0);
}

// The mask stretched over a rectangle of another size, read bilinearly at pixel centres: the
// expected coverage of target pixel (x, y), 0 outside the mask.
double StretchedCoverage(const CRasterMemoryBitmap& mask, const O2DDblRect& placed, int x, int y)
{
    // Pixel centres map to pixel centres, hence the two halves. For a dab from 2 to 6 and a mask 5
    // wide, x = 2 gives 0.5 * 5 / 4 - 0.5 = 0.125.
    const double u = (x + 0.5 - placed.left) * mask.Width() / (placed.right - placed.left) - 0.5;
    const double v = (y + 0.5 - placed.top) * mask.Height() / (placed.bottom - placed.top) - 0.5;
    // Floor rather than a cast: u = -0.25 has to give x0 = -1 and fx = 0.75, so the edge fades in
    // from the zeros outside.
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const auto at = [&](int mx, int my) {
        return mx >= 0 && my >= 0 && mx < mask.Width() && my < mask.Height() ? mask.GetBits(CPoint(mx, my))[0] : 0;
    };
    const double fx = u - x0, fy = v - y0;
    return ((1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
            fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1))) / 255;
}

TEST(BlendBrushBilinear, StretchedPlacementReadsTheMaskBilinearly)
{
    // Dabs between whole sizes, as a pressure-sized brush places them: shrunk, grown, off the grid.
    const O2DDblRect placements[] = {{2, 3, 6, 6}, {1.25, 2.5, 7.75, 7}, {0.4, 0.6, 9.1, 8.3}, {3, 1, 5.5, 9}};
    CRasterMemoryBitmap mask;
    MakeDab(mask);
    for (const O2DDblRect& placed : placements) {
        CRasterMemoryBitmap target;
        ASSERT_TRUE(target.Create(10, 10, 32, 1, 0));
        // White at full alpha on a transparent target leaves the coverage itself in the alpha
        // byte, to be compared with the formula within one step.
        ASSERT_TRUE(BlendBrushBilinear(target, CRect(0, 0, 10, 10), mask, mask.GetBounds(), nullptr, CRect(),
                                       0xFFFFFFFF, placed, false));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_NEAR(target.GetBits(CPoint(x, y))[3], 255 * StretchedCoverage(mask, placed, x, y), 1)
                    << placed.left << "," << placed.top << " at " << x << "," << y;
    }
}

TEST(BlendBrushBilinear, SourceFormComposesTheSourceThroughMaskAndTexture)
{
    CRasterMemoryBitmap mask, target, source, texture;
    MakeDab(mask);
    ASSERT_TRUE(target.Create(5, 4, 32, 1, 0));
    ASSERT_TRUE(source.Create(8, 8, 32, 1, 0));
    ASSERT_TRUE(texture.Create(5, 4, 8, Kernel::ColourOrder::Grey, 0));
    source.Clear(0xFF0000FF);
    texture.Clear(255);
    texture.GetBits(CPoint(4, 3))[0] = 0;
    // The source part is 5 by 4 like mask and target, so nothing is scaled. The source has one
    // colour, so pixel (3, 2) should take the mask's 170 as its alpha.
    ASSERT_TRUE(BlendBrushBilinear(target, target.GetBounds(), source, CRect(3, 3, 8, 7), mask, &texture,
                                   texture.GetBounds(), 255, BlendMode::BrushNormal, O2DDblRect(0, 0, 5, 4), false,
                                   7));
    EXPECT_EQ(target.GetBits(CPoint(3, 2))[3], mask.GetBits(CPoint(3, 2))[0]);
    EXPECT_EQ(target.GetBits(CPoint(3, 2))[2], 255); // red
    EXPECT_EQ(target.GetBits(CPoint(4, 3))[3], 0);   // the texture holds it back
}

TEST(BlendSolidBrush, PaintsTheColourThroughTheMaskInTheMode)
{
    CRasterMemoryBitmap mask, brushed, expected;
    MakeDab(mask);
    ASSERT_TRUE(brushed.Create(6, 6, 32, 1, 0));
    brushed.Clear(0xFF808080);
    // Here red sits in the low byte, unlike the 0xAARRGGBB colour of BlendBrushBilinear.
    ASSERT_TRUE(BlendSolidBrush(brushed, CRect(1, 1, 6, 5), mask, mask.GetBounds(), 0x000000FF, 255, nullptr, CRect(),
                                BlendMode::Multiply, false));
    // Multiply by red keeps red and removes green and blue where the mask is full.
    const BYTE* p = brushed.GetBits(CPoint(5, 4)); // mask (4, 3) = 230
    EXPECT_NEAR(p[2], 128, 1);
    // Multiplying by a green of 0 aims at 0, and the mask goes 230 / 255 of the way: 128 - 115 =
    // 13.
    EXPECT_NEAR(p[1], 128 - 128 * 230 / 255, 1);
    EXPECT_FALSE(BlendSolidBrush(brushed, brushed.GetBounds(), brushed, brushed.GetBounds(), 0, 255, nullptr, CRect(),
                                 BlendMode::Normal, false)); // a four-channel mask
}

} // namespace
