#include "src/drawingengine/viruv/BgEraseBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 21 × 21 opaque target whose grey level comes from a function of (x, y).
Kernel::CPtr<CMemoryBitmap> BeTarget(const std::function<int(int, int)>& grey)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->CreateBitmap(21, 21, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            p[0] = p[1] = p[2] = BYTE(grey(x, y));
            p[3] = 255;
        }
    return bitmap;
}

BYTE BeAlpha(const CMemoryBitmap& bitmap, int x, int y)
{
    return bitmap.GetBits(CPoint(x, y))[3];
}

// Erases one dab at the centre (10, 10) with a hard tip covering the whole target.
Kernel::CPtr<CMemoryBitmap> BeErase(const std::function<int(int, int)>& grey, int limit, int tolerance,
                                    const std::function<void(CBgEraseBrush&, WinPaintContext&)>& setUp = {})
{
    auto target = BeTarget(grey);
    WinPaintContext context;
    context.SetTarget(target.get());
    Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(21, 100, 1000));
    CBgEraseBrush brush(tip.get());
    brush.m_LimitType = limit;
    brush.m_Tolerance = tolerance;
    if (setUp) setUp(brush, context);
    brush.BeginStroke(&context, CPoint(10, 10));
    EXPECT_EQ(brush.GetDabCounter(), 1) << "one dab, one count";
    return target;
}

} // namespace

TEST(BgEraseBrush, ErasesByDistanceFromTheReference)
{
    // (12, 10) differs by exactly the tolerance in every channel.
    const auto target = BeErase([](int x, int y) { return x == 12 && y == 10 ? 110 : 100; },
                                CBgEraseBrush::Contiguous, 10);
    EXPECT_EQ(BeAlpha(*target, 10, 10), 0);
    EXPECT_EQ(BeAlpha(*target, 12, 10), 255);
    // Tolerance 0: exact matches lose the whole mask weight.
    const auto exact = BeErase([](int x, int) { return x == 12 ? 101 : 100; }, CBgEraseBrush::Contiguous, 0);
    EXPECT_EQ(BeAlpha(*exact, 10, 10), 0);
    EXPECT_EQ(BeAlpha(*exact, 12, 10), 255);
    // Lock transparency: nothing is erased.
    const auto locked = BeErase([](int, int) { return 100; }, CBgEraseBrush::Contiguous, 10,
                                [](CBgEraseBrush&, WinPaintContext& context) { context.m_lockTransparency = true; });
    EXPECT_EQ(BeAlpha(*locked, 10, 10), 255);
}

TEST(BgEraseBrush, LimitsDecideWhichPartsAreReached)
{
    // A band of another colour at column 14 splits the area.
    const auto band = [](int x, int) { return x == 14 ? 255 : 100; };
    EXPECT_EQ(BeAlpha(*BeErase(band, CBgEraseBrush::Contiguous, 10), 17, 10), 255);
    EXPECT_EQ(BeAlpha(*BeErase(band, CBgEraseBrush::Discontiguous, 10), 17, 10), 0);
    // A sharp step within the tolerance: only the edge map stops the search there.
    const auto step = [](int x, int) { return x >= 14 ? 190 : 100; };
    EXPECT_LT(BeAlpha(*BeErase(step, CBgEraseBrush::Contiguous, 100), 17, 10), 255);
    EXPECT_EQ(BeAlpha(*BeErase(step, CBgEraseBrush::EdgeDetected, 100), 17, 10), 255);
    EXPECT_EQ(BeAlpha(*BeErase(step, CBgEraseBrush::EdgeDetected, 100), 10, 10), 0);
}

TEST(BgEraseBrush, SamplesAndProtection)
{
    // Sampled once outside the clip: the stroke erases nothing.
    const auto outside = BeErase([](int, int) { return 100; }, CBgEraseBrush::Contiguous, 10,
                                 [](CBgEraseBrush& brush, WinPaintContext& context) {
                                     brush.m_SampleType = CBgEraseBrush::Once;
                                     const CRect corner(0, 0, 5, 5);
                                     context.SetClipRect(&corner);
                                 });
    EXPECT_EQ(BeAlpha(*outside, 10, 10), 255);
    // The protected foreground keeps its alpha even when it matches the reference.
    const auto kept = BeErase([](int, int) { return 100; }, CBgEraseBrush::Contiguous, 10,
                              [](CBgEraseBrush& brush, WinPaintContext&) {
                                  brush.m_ForegroundProtect = 1;
                                  brush.m_ForegroundColour = 0x646464;
                              });
    EXPECT_EQ(BeAlpha(*kept, 10, 10), 255);
    // The background swatch as reference.
    const auto swatch = BeErase([](int x, int) { return x < 10 ? 30 : 100; }, CBgEraseBrush::Discontiguous, 5,
                                [](CBgEraseBrush& brush, WinPaintContext&) {
                                    brush.m_SampleType = CBgEraseBrush::BackgroundSwatch;
                                    brush.m_BackgroundColour = 0x1E1E1E;
                                });
    EXPECT_EQ(BeAlpha(*swatch, 5, 10), 0);
    EXPECT_EQ(BeAlpha(*swatch, 15, 10), 255);
}

TEST(BgEraseBrush, PixelsBeyond32767AreReadWhereTheyAre)
{
    Kernel::CPtr<CMemoryBitmap> wide(new CMemoryBitmap);
    ASSERT_TRUE(wide->CreateBitmap(33000, 5, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    wide->Clear(0xFF646464);
    wide->GetBits(CPoint(32991, 2))[0] = 0; // a pixel outside the tolerance
    WinPaintContext context;
    context.SetTarget(wide.get());
    Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(5, 100, 1000));
    CBgEraseBrush brush(tip.get());
    brush.m_LimitType = CBgEraseBrush::Discontiguous;
    brush.m_Tolerance = 10;
    brush.BeginStroke(&context, CPoint(32990, 2));
    EXPECT_EQ(wide->GetBits(CPoint(32990, 2))[3], 0);
    EXPECT_EQ(wide->GetBits(CPoint(32991, 2))[3], 255);
}
