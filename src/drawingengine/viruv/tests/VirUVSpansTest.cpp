/*
 * Checks the gradient and fill routines pixel by pixel on small 32-bit bitmaps. SpanTarget creates
 * a bitmap, a routine from VirUVSpans draws into it, and At reads the colour back without its top
 * byte. Several expectations come from BuildColourRamp with the same stops, so those tests check
 * which ramp entry a pixel takes, while the ramp's own blending has a separate test.
 */
#include "src/drawingengine/viruv/VirUVSpans.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

namespace {

struct SpanTarget {
    CMemoryBitmap bitmap;
    SpanTarget(int w, int h, int order = Kernel::ColourOrder::RGB, DWORD fill = 0)
    {
        // EXPECT, because a fatal ASSERT returns from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(bitmap.CreateBitmap(w, h, 32, order, 0, true, fill));
    }
    DWORD At(int x, int y) const { return reinterpret_cast<const DWORD*>(bitmap.GetRow(y))[x] & 0xFFFFFF; }
    void Set(int x, int y, DWORD v) { reinterpret_cast<DWORD*>(bitmap.GetRow(y))[x] = v; }
};

VirUVStops SpanStops(std::vector<DWORD> colours, std::vector<WORD> positions)
{
    return VirUVStops{std::move(colours), std::move(positions)};
}

const VirUVStops kRedToBlue = SpanStops({0x0000FF, 0xFF0000}, {0, 100});
const VirUVStops kThreeStops = SpanStops({0x0000FF, 0x00FF00, 0xFF0000}, {0, 50, 100});

} // namespace

TEST(VirUVSpans, RampBlendsAndKeepsWithinTheStops)
{
    const auto ramp = VirUVSpans::BuildColourRamp(SpanStops({0x000000, 0xFFFFFF}, {0, 100}), 0, 256);
    ASSERT_EQ(ramp.size(), 257u);
    EXPECT_EQ(ramp.front(), 0u);
    EXPECT_EQ(ramp.back(), 0xFEFEFEu);
    // Equal positions and stops ending below 100 give a table, not a fault.
    for (const VirUVStops& stops : {SpanStops({0xFF, 0xFF00, 0xFF0000}, {0, 50, 50}), SpanStops({0xFF, 0xFF00}, {0, 40})})
        EXPECT_EQ(VirUVSpans::BuildColourRamp(stops, 0, 255).size(), 256u);
    EXPECT_TRUE(VirUVSpans::BuildColourRamp(VirUVStops{}, 0, 255).empty());
}

TEST(VirUVSpans, LinearEndsTakeTheStopColoursExactly)
{
    SpanTarget target(40, 1);
    VirUVSpans::RenderLinearGradient(target.bitmap, CPoint(10, 0), CPoint(30, 0), SpanStops({0x000000, 0xFFFFFF}, {0, 100}));
    EXPECT_EQ(target.At(0, 0), 0x000000u);
    // Past the end point the pixel is full white, although the ramp's last entry is 0xFEFEFE, so
    // the ends can't come from that table.
    EXPECT_EQ(target.At(39, 0), 0xFFFFFFu);
    // Pixel 29 is 19 of the 20 steps from 10 to 30: 19 * 255 / 20 = 242.25, entry 242.
    EXPECT_EQ(target.At(29, 0), VirUVSpans::BuildColourRamp(SpanStops({0x000000, 0xFFFFFF}, {0, 100}), 0, 256)[242]);
}

TEST(VirUVSpans, RadialEdgeTakesTheLastColour)
{
    SpanTarget target(30, 30);
    VirUVSpans::RenderRadialGradient(target.bitmap, CPoint(10, 10), CPoint(20, 10), kThreeStops);
    EXPECT_EQ(target.At(20, 10), 0xFF0000u);
    // 0xFF * 0xFE / 0xFF = 0xFE: the centre is one level short of the first stop.
    EXPECT_EQ(target.At(10, 10), 0x0000FFu * 0xFE / 0xFF);
}

TEST(VirUVSpans, ConicalSweepsAroundTheAxis)
{
    SpanTarget target(21, 21);
    VirUVSpans::RenderConicalGradient(target.bitmap, CPoint(10, 10), CPoint(20, 10), kRedToBlue);
    const auto ramp = VirUVSpans::BuildColourRamp(kRedToBlue, 0, 255);
    struct Case { CPoint p; int entry; };
    // The ramp is spread over half a turn: 0 degrees takes entry 0, 180 takes 255, and 90 takes
    // 127.5 rounded up to 128.
    for (const Case& c : {Case{CPoint(15, 10), 0}, Case{CPoint(5, 10), 255}, Case{CPoint(10, 15), 128}})
        EXPECT_EQ(target.At(c.p.x, c.p.y), ramp[size_t(c.entry)]) << c.p.x << "," << c.p.y;
}

TEST(VirUVSpans, MirroredCoordinatesFoldAtEachTileEdge)
{
    struct Case { int in, out; };
    // The fold repeats every 510: 300 comes back as 510 - 300 = 210, while -45 mirrors to 45.
    for (const Case& c : {Case{300, 210}, Case{45, 45}, Case{-45, 45}, Case{510, 0}, Case{255, 255}})
        EXPECT_EQ(VirUVSpans::MirrorCoordinate(c.in), c.out) << c.in;
}

TEST(VirUVSpans, FourColourPatchPutsItsCornersInPlace)
{
    SpanTarget target(64, 64);
    const std::vector<DWORD> corners = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    VirUVSpans::RenderFourColour(target.bitmap, CPoint(0, 0), CPoint(64, 0), CPoint(0, 64), corners, false);
    EXPECT_EQ(target.At(0, 0), 0x0000FFu);
    // Clamped, the patch's edge colours reach past it.
    SpanTarget wide(128, 4);
    VirUVSpans::RenderFourColour(wide.bitmap, CPoint(0, 0), CPoint(64, 0), CPoint(0, 64), corners, false);
    EXPECT_EQ(wide.At(127, 0), wide.At(100, 0));
}

TEST(VirUVSpans, GreyLevelsMapThroughTheRamp)
{
    SpanTarget target(2, 1);
    target.Set(0, 0, 0x010203);
    target.Set(1, 0, 0xFFFFFF);
    VirUVSpans::MapGreyThroughRamp(target.bitmap, kRedToBlue);
    const auto ramp = VirUVSpans::BuildColourRamp(kRedToBlue, 0, 255);
    // The three bytes differ, and the entry is 1, the value in bits 16 to 23, not their mean of 2.
    EXPECT_EQ(target.At(0, 0), ramp[1]);
    EXPECT_EQ(target.At(1, 0), ramp[255]);
}

TEST(VirUVSpans, ColourOrderOneExchangesRedAndBlue)
{
    SpanTarget rgb(8, 1, Kernel::ColourOrder::RGB), bgr(8, 1, Kernel::ColourOrder::BGR);
    for (SpanTarget* t : {&rgb, &bgr}) VirUVSpans::RenderLinearGradient(t->bitmap, CPoint(2, 0), CPoint(6, 0), kRedToBlue);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(bgr.At(x, 0), VirUVSpans::SwapRedBlue(rgb.At(x, 0))) << x;
    EXPECT_EQ(bgr.At(0, 0), 0xFF0000u);
}

TEST(VirUVSpans, SolidFillStaysInsideTheClipAndKeepsAlpha)
{
    SpanTarget target(6, 4, Kernel::ColourOrder::RGB, 0xAA000000);
    // Right and bottom are exclusive: columns 2 and 3 of rows 1 and 2 are filled.
    target.bitmap.SetClipRect(CRect(2, 1, 4, 3));
    VirUVSpans::FillSolid(target.bitmap, 0x123456);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(target.At(x, y), inside ? 0x123456u : 0u) << x << "," << y;
        }
    // At masks the top byte off, so the kept alpha has to be read from the raw pixel.
    EXPECT_EQ(reinterpret_cast<const DWORD*>(target.bitmap.GetRow(1))[2] >> 24, 0xAAu);
}
