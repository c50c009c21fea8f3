#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PngCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

void FillNoise(Kernel::CBaseBitmap& bitmap, unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int i = 0; i < bitmap.Width() * bitmap.GetBytesPerPixel(); ++i) bitmap.GetRow(y)[i] = BYTE(random());
}

bool SamePixels(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    if (a.GetSize() != b.GetSize() || a.GetBitsPerPixel() != b.GetBitsPerPixel()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.Width() * a.GetBytesPerPixel())) != 0) return false;
    return true;
}

struct Format {
    int order, bits;
};

class PngRoundTrip : public testing::TestWithParam<Format> {};

TEST_P(PngRoundTrip, DecodesTheSamePixelsItEncoded)
{
    const Format f = GetParam();
    OndixGDI::CLtBitmap original(7, 5, f.bits, f.order);
    FillNoise(original, unsigned(f.order * 100 + f.bits));
    std::vector<BYTE> png;
    ASSERT_TRUE(OndixGDI::Png::Encode(original, png));
    ASSERT_TRUE(OndixGDI::Png::IsPng(png.data(), png.size()));
    OndixGDI::CLtBitmap decoded;
    decoded.SetColourOrder(f.order);
    ASSERT_TRUE(OndixGDI::Png::Decode(png.data(), png.size(), decoded));
    EXPECT_EQ(decoded.GetColourOrder(), f.order);
    EXPECT_TRUE(SamePixels(original, decoded));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngRoundTrip,
                         testing::Values(Format{1, 32}, Format{0, 32}, Format{1, 24}, Format{1, 64}, Format{0, 48},
                                         Format{4, 8}, Format{4, 16}, Format{5, 16}, Format{5, 32}, Format{1, 8}));

TEST(Png, RefusesCmykAndDamagedStreamsWithoutTouchingTheTarget)
{
    OndixGDI::CLtBitmap cmyk(2, 2, 40, 2);
    std::vector<BYTE> png;
    EXPECT_FALSE(OndixGDI::Png::Encode(cmyk, png));

    OndixGDI::CLtBitmap original(16, 16, 32, 1);
    FillNoise(original, 3);
    ASSERT_TRUE(OndixGDI::Png::Encode(original, png));
    OndixGDI::CLtBitmap target(1, 1, 8, 4);
    const std::vector<BYTE> cut(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    EXPECT_FALSE(OndixGDI::Png::Decode(cut.data(), cut.size(), target));
    EXPECT_EQ(target.Width(), 1);
    std::vector<BYTE> huge = png; // claim a width of 2^31 - 1 in the header
    huge[16] = 0x7F, huge[17] = huge[18] = huge[19] = 0xFF;
    EXPECT_FALSE(OndixGDI::Png::Decode(huge.data(), huge.size(), target));
    EXPECT_FALSE(OndixGDI::Png::Decode(png.data(), 7, target));
}

TEST(LtBitmap, CreateFromBaseBitmapResizeAndClone)
{
    OndixGDI::CLtBitmap source(4, 4, 32, 1);
    source.Clear(0xFF336699);
    OndixGDI::CLtBitmap copy;
    ASSERT_TRUE(copy.CreateFromBaseBitmap(source));
    EXPECT_TRUE(SamePixels(copy, source));
    ASSERT_TRUE(copy.Resize(2, 2, 2));
    EXPECT_EQ(copy.GetSize(), CSize(2, 2));
    EXPECT_EQ(copy.GetBits()[0], 0x33); // blue
    copy.SetResolution(300, 150);
    copy.SetTransparent(true);
    Kernel::CPtr<OndixGDI::CBitmap> clone = copy.Clone();
    auto* lt = DynamicDowncast<OndixGDI::CLtBitmap>(clone.get());
    ASSERT_TRUE(lt);
    EXPECT_EQ(lt->GetYResolution(), 150);
    EXPECT_TRUE(lt->IsTransparent());
}

} // namespace
