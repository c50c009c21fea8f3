// The checkerboard and the crop shade on bitmaps of the view's layout, and the crop frame's
// geometry.
#include "src/corvane/workspace/CropFrameGeometry.h"
#include "src/corvane/workspace/GridDraw.h"
#include "src/corvane/workspace/tests/FakeViewSession.h"

#include <gtest/gtest.h>

namespace OndixCorvane {
namespace {

// The checkerboard's colour at (x, y) of the pattern, as 0xAABBGGRR.
DWORD Expected(int x, int y) { return ((x / 8) % 2 != 0) != ((y / 8) % 2 != 0) ? 0xFFC8C8C8 : 0xFFFFFFFF; }

// Pixels of the painted area that differ from the pattern started phase pixels earlier.
int Wrong(const LockedBitmap& bitmap, int phaseX, int phaseY)
{
    int wrong = 0;
    // Each mismatch adds 1, so a result of 0 means that every pixel of the bitmap follows the
    // pattern.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) wrong += bitmap.GetPixelColour(CPoint(x, y)) != Expected(x + phaseX, y + phaseY);
    return wrong;
}

TEST(GridDraw, RowCopiesAndPixelsAgreeAtEveryWidthAndPhase)
{
    // 5000 columns reach past the row a default-sized pattern would hold.
    for (const auto& [width, phaseX, phaseY] : {std::tuple{15, 5, 3}, {16, 0, 0}, {300, 5, 9}, {5000, 15, 8}, {4100, 5, 0}}) {
        // The fill is opaque black, which the pattern never uses, so a pixel that Paint leaves
        // alone counts as wrong.
        const auto bitmap = Picture(width, 20, 0xFF000000);
        OndixGDI::GridDraw grid;
        // A phase shifts the pattern to the left or up: with phaseX 5 the second square starts at
        // x = 3, since (3 + 5) / 8 = 1.
        grid.phaseX = phaseX;
        grid.phaseY = phaseY;
        ASSERT_TRUE(grid.Paint(*bitmap));
        EXPECT_EQ(Wrong(*bitmap, phaseX, phaseY), 0) << width << " " << phaseX;
    }
}

TEST(GridDraw, OneColourAndClipAndUnknownLayouts)
{
    const auto bitmap = Picture(40, 20, 0xFF123456);
    OndixGDI::GridDraw grid;
    grid.colour = 0x000000;
    // The clip excludes its right and bottom edges, so x 10 to 29 and y 5 to 14 are painted, and x
    // = 9 and x = 30 keep the fill.
    grid.clip = CRect(10, 5, 30, 15);
    ASSERT_TRUE(grid.Paint(*bitmap));
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(10, 5)), 0xFF000000u);
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(29, 14)), 0xFF000000u);
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(30, 14)), 0xFF123456u);
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(9, 5)), 0xFF123456u);

    // Paint must return false for a CMYK bitmap, although it also has 32 bits per pixel.
    Kernel::CPtr<LockedBitmap> cmyk(new LockedLTB);
    cmyk->CreateBitmap(20, 2, 32, Kernel::ColourOrder::CMYK, 0, true, 0);
    EXPECT_FALSE(OndixGDI::GridDraw().Paint(*cmyk));
}

TEST(CropShade, LightensOutsideTheKeptRectangleOnly)
{
    const auto bitmap = Picture(10, 4, 0x806464C8); // alpha 0x80, blue 100, green 100, red 200
    const CRect keep(2, 1, 5, 3);
    // Outside the kept rectangle 64 is added to each colour: 100 becomes 164 (0xA4), and 200 would
    // become 264 and stops at 0xFF. Alpha stays 0x80.
    OndixGDI::CropShade shade{{64, 64, 64}, &keep, false};
    ASSERT_TRUE(shade.Apply(*bitmap));
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(0, 0)), 0x80A4A4FFu);
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(5, 1)), 0x80A4A4FFu); // the right edge is outside
    EXPECT_EQ(bitmap->GetPixelColour(CPoint(4, 2)), 0x806464C8u);
}

TEST(CropFrame, HandlesAndGuides)
{
    const CRect k(100, 100, 400, 300);
    CRect inner = k;
    // The corner moves to (103, 103). The size given reaches to both sides of it, so 6 makes a
    // square from 97 to 109.
    inner.DeflateRect(3, 3);
    const HandleRects hits = MakeHandleRects(inner, CSize(6, 6), true);
    EXPECT_EQ(CRect(hits[0]), CRect(97, 97, 109, 109));
    // A handle that is not offered keeps its place in the array as an empty rectangle far outside
    // the view, so the indexes of the others don't shift.
    EXPECT_EQ(CRect(hits[4]), CRect(-1000, -1000, -1000, -1000));
    EXPECT_EQ(CRect(MakeHandleRects(k, CSize(10, 10), true)[0]), CRect(90, 90, 110, 110));
    EXPECT_EQ(CRect(MakeHandleRects(k, CSize(4, 4), false)[1]), CRect(-1000, -1000, -1000, -1000));

    // The height of 200 puts the lines at 100 + 66 and 100 + 133; doubling a truncated 66 would
    // give 232 for the second. Each line ends one pixel inside the frame.
    const std::vector<Segment> thirds = GuideLines(k, false);
    ASSERT_EQ(thirds.size(), 4u);
    EXPECT_EQ(thirds[0], Segment(CPoint(101, 166), CPoint(399, 166)));
    EXPECT_EQ(thirds[1].first.y, 233);
    EXPECT_EQ(thirds[2], Segment(CPoint(200, 101), CPoint(200, 299)));
    EXPECT_EQ(thirds[3].first.x, 300);

    const std::vector<Segment> grid = GuideLines(k, true);
    EXPECT_EQ(grid.size(), 5u + 7u); // y 120 … 280, x 120 … 360
    EXPECT_EQ(grid.front(), Segment(CPoint(101, 120), CPoint(399, 120)));
    EXPECT_EQ(grid.back(), Segment(CPoint(360, 101), CPoint(360, 299)));
}

TEST(CropFrame, AspectEdgesStopAtTheSquares)
{
    // The squares sit on the two corners passed in. Edges stop 4 pixels short there, at 296 and
    // 196 or at 104, but run right up to the other two corners.
    const auto edges = AspectEdges(CPoint(300, 200), CPoint(100, 100));
    EXPECT_EQ(edges[0], Segment(CPoint(100, 200), CPoint(296, 200)));
    EXPECT_EQ(edges[1], Segment(CPoint(100, 104), CPoint(100, 200)));
    EXPECT_EQ(edges[2], Segment(CPoint(104, 100), CPoint(300, 100)));
    EXPECT_EQ(edges[3], Segment(CPoint(300, 100), CPoint(300, 196)));
}

} // namespace
} // namespace OndixCorvane
