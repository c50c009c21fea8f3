// Gradient Map: tones mapped onto the parameters' own gradient, its archive form from schema
// 11, older archives read with the default gradient, and copies that own their gradient.
#include "FilterTestSupport.h"

#include "platform/kernel/Gradient.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kGmRed = 0xFF0000FF, kGmBlue = 0xFFFF0000; // 0xAABBGGRR

// A black pixel and a white one, 32-bit blue-green-red-alpha.
std::unique_ptr<CRasterMemoryBitmap> BlackAndWhite()
{
    auto bitmap = MakeBitmap(2, 1, 32, Kernel::ColourOrder::BGR);
    for (int c = 0; c < 4; ++c) SetSample(*bitmap, 1, 0, 255, c);
    SetSample(*bitmap, 0, 0, 255, 3);
    return bitmap;
}

// Blue, green, red of a pixel as 0x00BBGGRR.
DWORD GmColourAt(const Kernel::CBaseBitmap& bitmap, int x)
{
    return DWORD(SampleAt(bitmap, x, 0, 2) | SampleAt(bitmap, x, 0, 1) << 8 | SampleAt(bitmap, x, 0, 0) << 16);
}

CGradientMapParams RedToBlue(bool reverse)
{
    CGradientMapParams params;
    const Kernel::CGradientSolid gradient(kGmRed, kGmBlue);
    params.SetGradient(&gradient);
    params.m_reverse = reverse;
    return params;
}

} // namespace

TEST(GradientMap, BlackTakesTheGradientsStartAndWhiteItsEndUnlessReversed)
{
    struct Case {
        bool reverse;
        DWORD black, white;
    };
    for (const Case& c : {Case{false, kGmRed & 0xFFFFFF, kGmBlue & 0xFFFFFF}, Case{true, kGmBlue & 0xFFFFFF, kGmRed & 0xFFFFFF}}) {
        auto bitmap = BlackAndWhite();
        ASSERT_TRUE(RedToBlue(c.reverse).CreateFilter()->Do(bitmap.get()));
        EXPECT_EQ(GmColourAt(*bitmap, 0), c.black) << c.reverse;
        EXPECT_EQ(GmColourAt(*bitmap, 1), c.white) << c.reverse;
        EXPECT_EQ(SampleAt(*bitmap, 0, 0, 3), 255u) << "alpha stays";
    }
}

TEST(GradientMap, TheGradientIsStoredAfterTheFlagAndCopiesOwnTheirs)
{
    CGradientMapParams original = RedToBlue(true);
    CGradientMapParams read;
    LoadForm(StoredForm(original), read);
    EXPECT_TRUE(read.IsEqual(original));
    EXPECT_FALSE(read.IsEqual(CGradientMapParams()));

    CGradientMapParams copy = original;
    const Kernel::CGradientSolid green(0xFF00FF00, 0xFF00FF00);
    original.SetGradient(&green);
    EXPECT_TRUE(copy.IsEqual(read)) << "the copy keeps its own gradient";
}

TEST(GradientMap, ASchemaTenArchiveReadsTheFlagWithTheDefaultGradient)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        bool muted = false, reverse = true;
        OCFF::Serialize(ar, muted);
        OCFF::Serialize(ar, reverse);
    }
    CGradientMapParams read = RedToBlue(false);
    LoadForm(file.Detach(), read);
    CGradientMapParams expected;
    expected.m_reverse = true;
    EXPECT_TRUE(read.IsEqual(expected));
}

TEST(GradientMap, InkGradientsSetACmykPicturesInksAndShowAsColoursOnRgb)
{
    // Red to blue separated: red is magenta and yellow, blue cyan and magenta, no black.
    const Kernel::CPtr<Kernel::CGradientSolid> inks =
        CGradientMapParams::InkGradientOf(Kernel::CGradientSolid(kGmRed, kGmBlue));
    EXPECT_EQ(inks->GetQuadValueDword(0), 0x00FFFF00u);
    EXPECT_EQ(inks->GetQuadValueDword(1), 0x0000FFFFu);
    CGradientMapParams params;
    params.SetGradient(inks.get());
    params.m_inks = true;

    // White paper (no ink) and full black: the tones' ends take the ends' inks.
    auto cmyk = MakeBitmap(2, 1, 32, Kernel::ColourOrder::CMYK);
    SetSample(*cmyk, 1, 0, 255, 3);
    ASSERT_TRUE(params.CreateFilter()->Do(cmyk.get()));
    const std::vector<unsigned> black{SampleAt(*cmyk, 1, 0, 0), SampleAt(*cmyk, 1, 0, 1), SampleAt(*cmyk, 1, 0, 2), SampleAt(*cmyk, 1, 0, 3)};
    const std::vector<unsigned> white{SampleAt(*cmyk, 0, 0, 0), SampleAt(*cmyk, 0, 0, 1), SampleAt(*cmyk, 0, 0, 2), SampleAt(*cmyk, 0, 0, 3)};
    EXPECT_EQ(black, (std::vector<unsigned>{0, 255, 255, 0}));
    EXPECT_EQ(white, (std::vector<unsigned>{255, 255, 0, 0}));

    auto rgb = BlackAndWhite();
    ASSERT_TRUE(params.CreateFilter()->Do(rgb.get()));
    EXPECT_EQ(GmColourAt(*rgb, 0), kGmRed & 0xFFFFFF);
    EXPECT_EQ(GmColourAt(*rgb, 1), kGmBlue & 0xFFFFFF);

    // Without a gradient nothing is mapped, and the stored forms keep it so.
    params.ClearGradient();
    EXPECT_EQ(params.CreateFilter(), nullptr);
    CGradientMapParams read;
    LoadForm(StoredForm(params), read);
    EXPECT_FALSE(read.HasGradient());
    EXPECT_TRUE(read.IsEqual(params));
    const CGradientMapParams copy = params;
    EXPECT_FALSE(copy.HasGradient());
}
