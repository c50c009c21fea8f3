#include "RegionTestSupport.h"

#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/MarchingAnts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kGround = 0x80808080;

// The outline as it is defined: every stroke of the edge lists plotted one pixel at a time
// through the context, clipped to its target.
void PlotEveryStroke(CRegion& region, WinPaintContext& context, const O2DLtBase& view, int phase)
{
    region.UpdateEdges();
    const double sx = view.GetM11(), sy = view.GetM22();
    const LONG tx = std::lround(view.GetM13()), ty = std::lround(view.GetM23());
    const LONG w = std::max(std::lround(sx), 1L), h = std::max(std::lround(sy), 1L);
    const auto plot = [&](LONG x, LONG y) { context.SetPixel(x, y, ((phase + x + y) & 4) ? kBlack : kWhite); };
    bool start = true;
    for (const CPoint& p : region.GetRowEdges()) {
        const LONG x = std::lround(p.x * sx + tx) + (start ? 0 : w - 1), y = std::lround(p.y * sy + ty);
        for (LONG j = 0; j < h; ++j) plot(x, y + j);
        start = !start;
    }
    start = true;
    for (const CPoint& p : region.GetColumnEdges()) {
        const LONG x = std::lround(p.x * sx + tx), y = std::lround(p.y * sy + ty) + (start ? 0 : h - 1);
        for (LONG j = 0; j < w; ++j) plot(x + j, y);
        start = !start;
    }
}

// A blob with a hole, a notch and a lone pixel.
CRegion Blob()
{
    return RegionFrom({"...######.....",
                       "..########....",
                       ".####..####...",
                       ".###....###..#",
                       ".####..####...",
                       "..#########...",
                       "....###.###..."},
                      {3, 2});
}

Kernel::CPtr<LockedBitmap> Ground(int width, int height)
{
    Kernel::CPtr<LockedBitmap> bitmap = NewBitmap(width, height, 32, Kernel::ColourOrder::BGR);
    bitmap->Clear(kGround);
    return bitmap;
}

bool SamePixels(const LockedBitmap& a, CPoint at, const LockedBitmap& b)
{
    for (LONG y = 0; y < b.Height(); ++y)
        if (std::memcmp(a.GetBits(at + CPoint(0, y)), b.GetBits(CPoint(0, y)), size_t(b.Width()) * 4) != 0) return false;
    return true;
}

} // namespace

// Drawn whole or tile by tile, at any zoom, the ants are exactly the outline's pixels in
// their dash colours.
TEST(MarchingAnts, TilesDrawEveryOutlinePixelAtEveryZoom)
{
    constexpr int kSize = 80, kTile = 16;
    for (const double scale : {0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 4.0}) {
        SCOPED_TRACE(scale);
        const O2DLtGeneral view(scale, 0, 0, scale, 5, -1);
        CRegion region = Blob();
        Kernel::CPtr<LockedBitmap> expected = Ground(kSize, kSize);
        WinPaintContext whole;
        ASSERT_TRUE(whole.SetTarget(expected.get()));
        PlotEveryStroke(region, whole, view, 3);

        Kernel::CPtr<LockedBitmap> drawn = Ground(kSize, kSize);
        WinPaintContext direct;
        ASSERT_TRUE(direct.SetTarget(drawn.get()));
        region.DrawMarchingAnts(&direct, kBlack, kWhite, view, 3);
        EXPECT_TRUE(SamePixels(*expected, {0, 0}, *drawn));

        for (LONG top = 0; top < kSize; top += kTile)
            for (LONG left = 0; left < kSize; left += kTile) {
                Kernel::CPtr<LockedBitmap> tile = Ground(kTile, kTile);
                WinPaintContext context;
                ASSERT_TRUE(context.SetTarget(tile.get()));
                context.SetTransform(O2DLtTranslate(-left, -top));
                region.DrawMarchingAnts(&context, kBlack, kWhite, view, 3);
                EXPECT_TRUE(SamePixels(*expected, {left, top}, *tile)) << "tile at " << left << ", " << top;
            }
    }
}

TEST(MarchingAnts, StrokesThatContinueEachOtherAreOneRun)
{
    CRegion region;
    region.Create(CRect(0, 0, 40, 30), 255, 8);
    // At 50 % the 40 x 30 rectangle's outline is four lines of a 21 x 16 frame.
    const std::vector<CRect> runs = MarchingAntsRuns(region, O2DLtScale(0.5), CRect(0, 0, 100, 100));
    EXPECT_EQ(runs, (std::vector<CRect>{{0, 0, 21, 1}, {0, 15, 21, 16}, {0, 0, 1, 16}, {20, 0, 21, 16}}));
    // At 400 % with the clip cutting the frame: strokes of four pixels, joined, clipped.
    const std::vector<CRect> zoomed = MarchingAntsRuns(region, O2DLtScale(4), CRect(0, 0, 50, 200));
    EXPECT_EQ(zoomed, (std::vector<CRect>{{0, 0, 50, 1}, {0, 119, 50, 120}, {0, 0, 1, 120}}));
}

TEST(MarchingAnts, RunsAreCoveredCellByCell)
{
    struct Case {
        std::vector<CRect> runs;
        std::vector<CRect> cover;
    };
    const Case cases[] = {
        {{{2, 5, 60, 6}}, {{2, 5, 60, 6}}},                                  // across four cells: one rectangle
        {{{0, 0, 10, 1}, {0, 0, 1, 10}}, {{0, 0, 10, 10}}},                  // a corner: its cell's bounds
        {{{0, 0, 1, 40}}, {{0, 0, 1, 16}, {0, 16, 1, 32}, {0, 32, 1, 40}}}, // down: a piece per cell
        {{{0, 3, 1, 4}, {40, 9, 41, 10}}, {{0, 3, 1, 10}, {40, 3, 41, 10}}}, // a row's pieces as high as it
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CoverRuns(c.runs, 16), c.cover);

    // A circle's outline 400 pixels across: every pixel covered, a small part of its square.
    CRegion circle;
    circle.Create(CRect(0, 0, 400, 400), 0, 8);
    for (LONG y = 0; y < 400; ++y)
        for (LONG x = 0; x < 400; ++x)
            if (std::hypot(x - 199.5, y - 199.5) < 200) WriteMaskSample(*circle.GetBitmap(), x, y, 255);
    const std::vector<CRect> runs = MarchingAntsRuns(circle, O2DLtGeneral(), CRect(0, 0, 400, 400));
    const std::vector<CRect> cover = CoverRuns(runs, 32);
    long area = 0;
    for (const CRect& r : cover) area += r.Width() * r.Height();
    EXPECT_LT(area, 400 * 400 / 4);
    // Row by row, left to right, a row's as high as it, none touching the next in its row.
    for (size_t i = 1; i < cover.size(); ++i) {
        const CRect &before = cover[i - 1], &r = cover[i];
        if (r.top == before.top) {
            EXPECT_EQ(r.bottom, before.bottom);
            EXPECT_GT(r.left, before.right);
        } else {
            EXPECT_GE(r.top, before.bottom);
        }
    }
    for (const CRect& run : runs)
        for (LONG y = run.top; y < run.bottom; ++y)
            for (LONG x = run.left; x < run.right; ++x)
                ASSERT_TRUE(std::any_of(cover.begin(), cover.end(), [&](const CRect& r) { return r.PtInRect({x, y}); }))
                    << x << ", " << y;
}
