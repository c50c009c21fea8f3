/*
 * Renders fills into small in-memory bitmaps and compares single pixels with hand-worked values or
 * with ramp entries from BuildGradientRamp. The gradient tests need the ramp length (4096 for
 * linear, 8192 for radial and square) and the pixel format to match what RenderFill uses, or equal
 * colours would sit at other indices. The descriptor test renders nothing and instead follows fill
 * objects through transform, clone, archive and property list.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/drawingengine/viruv/FillRasterisers.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

Kernel::CPtr<LockedBitmap> FtBitmap(int w, int h, int bpp = 32, int order = Kernel::ColourOrder::BGR)
{
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->CreateBitmap(w, h, bpp, order, 0, true, 0));
    return bitmap;
}

// A gradient whose ramp entries all differ in the 32-bit format: entry i of n holds i in its
// blue and green bytes.
template <class Fill>
std::unique_ptr<Fill> FtGradientFill(CPoint start, CPoint end)
{
    auto fill = std::make_unique<Fill>();
    // The gradient is a local that ends with this function while the fill lives on, so the tests
    // count on the fill keeping its own copy.
    Kernel::CGradientSolid gradient(0xFF000000, 0xFFFFFFFF);
    fill->SetGradient(&gradient);
    fill->SetStart(start);
    fill->SetEnd(end);
    return fill;
}

} // namespace

TEST(FillRasterisers, LinearPositionsFollowTheFixedPointAxis)
{
    auto fill = FtGradientFill<CLinearFill>(CPoint(0, 0), CPoint(100, 0));
    auto bitmap = FtBitmap(200, 2);
    RenderFill(*bitmap, *fill, bitmap->GetBounds(), O2DLtGeneral());
    const std::vector<BYTE> ramp = BuildGradientRamp(*fill, 4096, false, FillFormat::Rgba32);
    const auto entry = [&](int i) { return std::vector<BYTE>(&ramp[size_t(i) * 4], &ramp[size_t(i) * 4 + 4]); };
    const auto pixel = [&](LONG x, LONG y) { return std::vector<BYTE>(bitmap->GetBits(CPoint(x, y)), bitmap->GetBits(CPoint(x, y)) + 4); };
    EXPECT_EQ(pixel(0, 0), entry(0));
    // The results fit a step with 10 fraction bits: 4095 × 1024 / 100 truncates to 41932, so pixel
    // 50 gives 50 × 41932 / 1024 = 2047 and pixel 100 gives 4094, one short of the last entry.
    // From pixel 101 on the index passes 4095 and is clamped.
    EXPECT_EQ(pixel(50, 1), entry(2047));
    EXPECT_EQ(pixel(100, 0), entry(4094));
    EXPECT_EQ(pixel(101, 0), entry(4095));
    EXPECT_EQ(pixel(199, 1), entry(4095));

    // A short axis far from the area: 8000 × 419 328 overflows 32 bits.
    auto far = FtGradientFill<CLinearFill>(CPoint(-8000, 0), CPoint(-7990, 0));
    auto farBitmap = FtBitmap(4, 1);
    RenderFill(*farBitmap, *far, farBitmap->GetBounds(), O2DLtGeneral());
    // Pixel 0 lies 8000 along a 10 pixel axis. The product 3 354 624 000 would turn negative in a
    // signed 32-bit integer and no longer clamp to the last entry.
    EXPECT_EQ(std::vector<BYTE>(farBitmap->GetBits(CPoint(0, 0)), farBitmap->GetBits(CPoint(0, 0)) + 4), entry(4095));

    // End left of start: the mirror image.
    auto mirrored = FtGradientFill<CLinearFill>(CPoint(100, 0), CPoint(0, 0));
    auto mirror = FtBitmap(200, 1);
    RenderFill(*mirror, *mirrored, mirror->GetBounds(), O2DLtGeneral());
    // The end pixel reads 4095 here, not the 4094 of the forward axis, so the two directions do
    // not round alike. Pixel 150 lies before the start and clamps to entry 0.
    EXPECT_EQ(std::vector<BYTE>(mirror->GetBits(CPoint(0, 0)), mirror->GetBits(CPoint(0, 0)) + 4), entry(4095));
    EXPECT_EQ(std::vector<BYTE>(mirror->GetBits(CPoint(150, 0)), mirror->GetBits(CPoint(150, 0)) + 4), entry(0));
}

TEST(FillRasterisers, DegenerateAndRoundGradients)
{
    const CPoint centre(10, 10);
    auto linear = FtGradientFill<CLinearFill>(centre, centre);
    auto bitmap = FtBitmap(20, 20);
    RenderFill(*bitmap, *linear, bitmap->GetBounds(), O2DLtGeneral());
    EXPECT_EQ(bitmap->GetBits(CPoint(10, 10))[3], 0) << "a linear fill of no length paints nothing";

    auto radial = FtGradientFill<CRadialFill>(centre, centre);
    RenderFill(*bitmap, *radial, bitmap->GetBounds(), O2DLtGeneral());
    const std::vector<BYTE> ramp = BuildGradientRamp(*radial, 8192, false, FillFormat::Rgba32);
    EXPECT_EQ(std::memcmp(bitmap->GetBits(centre), &ramp[0], 4), 0);
    EXPECT_EQ(std::memcmp(bitmap->GetBits(CPoint(11, 10)), &ramp[8191 * 4], 4), 0);

    // An axis of 8191 pixels over 8192 entries makes one pixel of distance one entry, so the four
    // points 100 pixels from the centre share entry 100, while (400, 200), at distance 200, must
    // differ.
    auto square = FtGradientFill<CSquareFill>(CPoint(200, 200), CPoint(200 + 8191, 200));
    auto big = FtBitmap(401, 401);
    RenderFill(*big, *square, big->GetBounds(), O2DLtGeneral());
    const std::vector<BYTE> squareRamp = BuildGradientRamp(*square, 8192, false, FillFormat::Rgba32);
    for (const CPoint p : {CPoint(300, 200), CPoint(200, 300), CPoint(100, 200), CPoint(200, 100)})
        EXPECT_EQ(std::memcmp(big->GetBits(p), &squareRamp[100 * 4], 4), 0) << p;
    EXPECT_NE(std::memcmp(big->GetBits(CPoint(400, 200)), &squareRamp[100 * 4], 4), 0);

    auto conical = FtGradientFill<CConicalFill>(centre, CPoint(15, 10));
    RenderFill(*bitmap, *conical, bitmap->GetBounds(), O2DLtGeneral());
    // Pixel (18, 10) lies on the ray from the centre through the end point, where the sweep
    // begins. The radial fill's ramp serves again because both fills carry the same gradient.
    EXPECT_EQ(std::memcmp(bitmap->GetBits(CPoint(18, 10)), &ramp[0], 4), 0);
}

TEST(FillRasterisers, SolidFillsInEveryFormatAndNoneInOthers)
{
    // The colour holds red in its low byte: red 0x80, green 0x40, blue 0x20.
    const CSolidFill fill(0x00204080, 127);
    struct Case {
        int bpp, order;
        std::vector<BYTE> pixel;
    };
    const unsigned grey = (77 * 0x80 + 151 * 0x40 + 28 * 0x20) >> 8;
    // Grey is 20416 >> 8 = 79. For CMYK, black is 255 minus the largest channel (0x7F) and each
    // ink is its channel's gap to the largest, so cyan is 0. Formats with 16 bits per channel
    // repeat the byte, 0x20 becoming 0x2020. The 24-bit target has no alpha and stays at zero.
    const Case cases[] = {
        {32, Kernel::ColourOrder::BGR, {0x20, 0x40, 0x80, 127}},
        {64, Kernel::ColourOrder::BGR, {0x20, 0x20, 0x40, 0x40, 0x80, 0x80, 127, 127}},
        {16, Kernel::ColourOrder::GreyAlpha, {BYTE(grey), 127}},
        {40, Kernel::ColourOrder::CMYK, {0, 0x80 - 0x40, 0x80 - 0x20, 0xFF - 0x80, 127}},
        {80, Kernel::ColourOrder::CMYK, {0, 0, 0x40, 0x40, 0x60, 0x60, 0x7F, 0x7F, 127, 127}},
        {24, Kernel::ColourOrder::BGR, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto bitmap = FtBitmap(3, 2, c.bpp, c.order);
        RenderFill(*bitmap, fill, bitmap->GetBounds(), O2DLtGeneral());
        const BYTE* p = bitmap->GetBits(CPoint(2, 1));
        EXPECT_EQ(std::vector<BYTE>(p, p + c.pixel.size()), c.pixel) << c.bpp;
    }
}

TEST(FillRasterisers, AGreyTargetGetsAFillBitmapWithAlpha)
{
    CSolidFill fill(0xFFFFFF, 255);
    WinPaintContext context;
    context.SetFill(&fill);
    // Grey at 8 bits is asked for, but the result carries a second byte per pixel for alpha, so a
    // caller must read the format from the bitmap and not assume the one it passed.
    const auto bitmap = context.RenderFillBitmap(CSize(4, 4), Kernel::ColourOrder::Grey, 8, O2DLtGeneral());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetColourOrder(), Kernel::ColourOrder::GreyAlpha);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 16);
    EXPECT_EQ(bitmap->GetBits(CPoint(3, 3))[1], 255);
}

TEST(FillRasterisers, BitmapFillsRepeatFromTheAreasTopLeft)
{
    auto tile = FtBitmap(2, 2);
    tile->Clear(0xFF0000FF);
    tile->GetBits(CPoint(0, 0))[0] = 0xFF; // a blue corner pixel marks the tile's origin
    const CBitmapFill fill(tile.get());
    auto bitmap = FtBitmap(5, 5);
    RenderFill(*bitmap, fill, bitmap->GetBounds(), O2DLtGeneral());
    // The tile index is the pixel modulo 2: (4, 4) falls on the marked corner (0, 0), while (3, 4)
    // falls on column 1, whose blue byte is 0.
    EXPECT_EQ(bitmap->GetBits(CPoint(4, 4))[0], 0xFF);
    EXPECT_EQ(bitmap->GetBits(CPoint(3, 4))[0], 0);
    EXPECT_EQ(bitmap->GetBits(CPoint(3, 3))[3], 0xFF);
}

TEST(FillDescriptors, CopyCloneTransformAndStoredForms)
{
    CSolidFill created;
    EXPECT_EQ(created.GetColour(), 0xFF0000FFu);

    auto linear = FtGradientFill<CLinearFill>(CPoint(1, 2), CPoint(3, 4));
    linear->Transform(O2DLtTranslate(5, -3));
    EXPECT_EQ(linear->GetStart(), CPoint(6, -1));
    EXPECT_EQ(linear->GetEnd(), CPoint(8, 1));
    std::unique_ptr<CFill> clone(linear->Clone());
    auto* cloned = dynamic_cast<CLinearFill*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetEnd(), CPoint(8, 1));
    EXPECT_NE(cloned->GetGradient(), linear->GetGradient()) << "clones own their gradients";

    // A stored solid fill keeps the alpha of the fill it is loaded into.
    CMemFile file;
    {
        // The inner block ends the storing archive, which flushes its buffer into the file before
        // the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        CSolidFill(0x00123456, 255).Serialize(ar);
        linear->SetReverse(true);
        linear->Serialize(ar);
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    CSolidFill loaded(0, 127);
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetColour(), 0x00123456u);
    EXPECT_EQ(loaded.GetAlpha(), 127);
    CLinearFill loadedLinear;
    loadedLinear.Serialize(ar);
    EXPECT_EQ(loadedLinear.GetStart(), CPoint(6, -1));
    EXPECT_TRUE(loadedLinear.GetReverse());
    ASSERT_NE(loadedLinear.GetGradient(), nullptr);

    IClassProperty empty;
    // With this flag, properties absent from the list go back to their defaults: reverse turns
    // false and the end point (8, 1) becomes (0, 0). The gradient is the exception and stays.
    empty.SetResetsMissing(true);
    loadedLinear.SetProperties(empty);
    EXPECT_FALSE(loadedLinear.GetReverse());
    EXPECT_FALSE(loadedLinear.GetTransparencyEnabled());
    EXPECT_EQ(loadedLinear.GetEnd(), CPoint(0, 0));
    EXPECT_NE(loadedLinear.GetGradient(), nullptr);
}
