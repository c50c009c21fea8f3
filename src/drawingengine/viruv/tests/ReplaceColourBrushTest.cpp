/*
 * Checks that the brush looks up colours in one bitmap and paints into another. The source context
 * supplies the pixels that are matched, and the stroke context receives the new colour where they
 * match. Each tolerance gets a fresh, empty stroke layer, so any alpha found there comes from that
 * one dab.
 */
#include "src/drawingengine/viruv/ReplaceColourBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include <gtest/gtest.h>

namespace {
Kernel::CPtr<CMemoryBitmap> RcBitmap()
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->CreateBitmap(9, 9, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    return bitmap;
}
} // namespace

TEST(ReplaceColourBrush, OnlyColoursWithinTheTolerancePaintTheNewColour)
{
    // The source: byte 0 is 100 in column 4, 101 in column 5, 200 elsewhere.
    const auto source = RcBitmap();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            BYTE* p = source->GetBits(CPoint(x, y));
            p[0] = BYTE(x == 4 ? 100 : x == 5 ? 101 : 200), p[3] = 255;
        }
    WinPaintContext sourceContext;
    sourceContext.SetTarget(source.get());
    Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(9, 100, 1000));
    for (const int tolerance : {0, 255}) {
        const auto stroke = RcBitmap(); // an empty stroke layer
        WinPaintContext context;
        context.SetTarget(stroke.get());
        CReplaceColourBrush brush(tip.get());
        brush.m_SourceContext = &sourceContext;
        // Both colours follow the bitmap's byte order: 100 is compared with byte 0, and the new
        // colour's low byte 0x11 lands in byte 0, which is blue in this format.
        brush.m_ReplaceColour = 100;
        brush.m_NewColour = 0x00332211;
        brush.m_Tolerance = tolerance;
        brush.BeginStroke(&context, CPoint(4, 4));
        const BYTE* hit = stroke->GetBits(CPoint(4, 4));
        EXPECT_EQ(hit[0], 0x11);
        EXPECT_EQ(hit[2], 0x33);
        EXPECT_EQ(hit[3], 255) << "mask 255 over an empty pixel gives full alpha";
        // Column 5 holds 101, one away from the wanted 100: tolerance 0 leaves it empty and 255
        // paints it.
        EXPECT_EQ(stroke->GetBits(CPoint(5, 4))[3], tolerance == 0 ? 0 : 255) << tolerance;
    }
}
