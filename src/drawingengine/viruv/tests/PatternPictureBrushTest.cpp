/*
 * Drives two brushes over small bitmaps and checks which part of their artwork each dab picks. The
 * pattern test reads painted pixels, since every pattern column has its own blue value. The
 * picture test reads the tip's current cell after each dab or stroke segment, so its two halves
 * share one tip and the order of the calls matters.
 */
#include "src/drawingengine/viruv/PatternBrush.h"
#include "src/drawingengine/viruv/PictureBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"

#include <gtest/gtest.h>

namespace {

Kernel::CPtr<CMemoryBitmap> PpBitmap(int w, int h)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->CreateBitmap(w, h, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    return bitmap;
}

// Four opaque columns whose blue bytes are 10, 20, 30 and 40.
Kernel::CPtr<CMemoryBitmap> PpColumns()
{
    auto pattern = PpBitmap(4, 1);
    for (int x = 0; x < 4; ++x) {
        BYTE* p = pattern->GetBits(CPoint(x, 0));
        p[0] = BYTE(10 * (x + 1)), p[3] = 255;
    }
    return pattern;
}

BYTE PpBlue(const CMemoryBitmap& bitmap, int x, int y)
{
    return bitmap.GetBits(CPoint(x, y))[0];
}

} // namespace

TEST(PatternBrush, AlignedPatternsContinueAcrossStrokesAndWrap)
{
    const auto pattern = PpColumns();
    Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(3, 100, 1000));
    for (const bool aligned : {true, false}) {
        const auto target = PpBitmap(20, 20);
        WinPaintContext context;
        context.SetTarget(target.get());
        CPatternBrush brush(tip.get());
        brush.SetPattern(pattern.get());
        brush.SetAligned(aligned);
        brush.BeginStroke(&context, CPoint(10, 10));
        EXPECT_EQ(PpBlue(*target, 10, 10), 10) << "the first dab shows the pattern at its origin";
        // The column is the offset from the stroke's origin modulo 4, wrapped upwards: 9 - 10 = -1
        // gives column 3, value 40. A plain C++ remainder would give -1 and index outside the
        // pattern.
        EXPECT_EQ(PpBlue(*target, 9, 10), 40) << "pattern-space x = -1 is the last column";
        EXPECT_EQ(PpBlue(*target, 11, 10), 20);
        brush.BeginStroke(&context, CPoint(12, 10));
        // An aligned brush keeps the first stroke's origin, so 12 - 10 = 2 selects column 2, value
        // 30. Otherwise the new stroke sets its own origin and shows column 0 again.
        EXPECT_EQ(PpBlue(*target, 12, 10), aligned ? 30 : 10) << aligned;
    }
}

TEST(PictureBrush, CellsInTurnAndByDirection)
{
    const auto picture = PpBitmap(20, 20);
    Kernel::CPtr<VirUVPictureBrushTip> tip(new VirUVPictureBrushTip);
    tip->SetPicture(picture.get(), 2, 2);
    tip->m_Spacing = 1000;
    const auto target = PpBitmap(50, 50);
    WinPaintContext context;
    context.SetTarget(target.get());
    CPictureBrush brush(tip.get());
    std::vector<int> cells;
    for (int i = 0; i < 5; ++i) {
        brush.Dab(&context, CPoint(25, 25));
        // Read after the dab, so the first value is 1 and the fourth wraps from 3 to 0.
        cells.push_back(tip->m_CurrentCell);
    }
    EXPECT_EQ(cells, (std::vector<int>{1, 2, 3, 0, 1}));

    tip->m_SelectionMode = VirUVPictureBrushTip::ByDirection;
    tip->m_Spacing = 10;
    CPictureBrush directed(tip.get());
    directed.BeginStroke(&context, CPoint(25, 25));
    EXPECT_TRUE(directed.GetDirtyRect().IsRectEmpty()) << "a direction needs a second point";
    cells.clear();
    // The four legs run right, up, left and down, since y grows downwards. The 2 × 2 picture has
    // four cells, one per quarter turn. The sequence above left the cell at 1, so the first 0
    // comes from the direction.
    for (const CPoint to : {CPoint(45, 25), CPoint(45, 5), CPoint(25, 5), CPoint(25, 25)}) {
        directed.StrokeTo(&context, to);
        cells.push_back(tip->m_CurrentCell);
    }
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NEAR(CPictureBrush::DirectionAngle(CPoint(0, 0), CPoint(-10, 0)), 180, 1);
}
