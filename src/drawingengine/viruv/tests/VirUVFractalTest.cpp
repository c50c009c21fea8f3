/*
 * Checks that the plasma generator is deterministic and that the fractal fill caches its texture.
 * RenderFractalFill draws one freshly built fill into a bitmap and returns the pixels through
 * FractalPixels, so two renders compare as plain vectors. The texture made by one render outlives
 * its fill object, so the order of the renders in the reuse test matters.
 */
#include "src/drawingengine/viruv/VirUVFill.h"
#include "src/drawingengine/viruv/VirUVFractal.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<DWORD> FractalPixels(const CMemoryBitmap& bitmap)
{
    std::vector<DWORD> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(reinterpret_cast<const DWORD*>(bitmap.GetRow(y))[x] & 0xFFFFFF);
    return pixels;
}

std::vector<DWORD> RenderFractalFill(int seed, bool reuse, int w = 64, int h = 48)
{
    VirUVFillFractal fill;
    fill.m_Seed = seed;
    fill.m_TileSize = 32;
    CMemoryBitmap target;
    EXPECT_TRUE(target.CreateBitmap(w, h, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    fill.Render(target, false, false, reuse);
    return FractalPixels(target);
}

} // namespace

TEST(VirUVFractal, GeneratorIsTheClassicSequence)
{
    // 1103515245 * 1 + 12345 = 1103527590, whose upper 16 bits are 16838, as in the C standard's
    // sample rand.
    FractalRandom random(1);
    EXPECT_EQ(random.Next(), 16838);
    EXPECT_EQ(random.Next(), 5758);
}

TEST(VirUVFractal, SeedDecidesTheTexture)
{
    EXPECT_EQ(GeneratePlasma(33, 33, 5, 40), GeneratePlasma(33, 33, 5, 40));
    EXPECT_NE(GeneratePlasma(33, 33, 5, 40), GeneratePlasma(33, 33, 6, 40));
}

TEST(VirUVFractal, RoughnessZeroOnlyAveragesTheCorners)
{
    for (int seed : {1, 2, 3}) {
        const int w = 17, h = 9;
        const auto plasma = GeneratePlasma(w, h, seed, 0);
        const BYTE corners[] = {plasma[0], plasma[w - 1], plasma[w * h - 1], plasma[w * (h - 1)]};
        const auto [lo, hi] = std::minmax_element(std::begin(corners), std::end(corners));
        // Row 0 and column 0 keep only their corners: the sampling wraps to the far edges.
        for (int y = 1; y < h; ++y)
            for (int x = 1; x < w; ++x) {
                EXPECT_GE(plasma[size_t(y * w + x)], *lo);
                EXPECT_LE(plasma[size_t(y * w + x)], *hi);
            }
    }
}

TEST(VirUVFractal, ReuseKeepsTheCachedTextureOfTheSameSize)
{
    // Rendering without reuse first makes seed 11 the cached texture, whatever an earlier test
    // left there.
    const auto first = RenderFractalFill(11, false);
    // Asked to reuse, a render of the same size takes the texture made before.
    EXPECT_EQ(RenderFractalFill(12, true), first);
    // Without reuse the same seed 12 gives its own texture, so the match above came from the
    // cache.
    EXPECT_NE(RenderFractalFill(12, false), first);
}
