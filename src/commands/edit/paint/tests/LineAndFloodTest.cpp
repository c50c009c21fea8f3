/*
 * Checks the line, flood fill, gradient and flood erase commands by running them on a 30 x 30
 * layer and reading pixels on both sides of an expected boundary. The line's polygon is also
 * tested alone, without a document. The flood tests first write a wall at column 15 straight into
 * the bitmap, so that a fill or erase seeded at (3, 3) shows whether it crossed over. Those direct
 * writes are not undo steps, so the step counts cover the commands alone.
 */
#include "src/commands/edit/paint/DrawLineCmd.h"
#include "src/commands/edit/paint/FloodEraseCmd.h"
#include "src/commands/edit/paint/FloodFillCmd.h"
#include "src/commands/edit/paint/GradientFillCmd.h"

#include "platform/kernel/Gradient.h"
#include "src/drawingengine/viruv/Fill.h"

#include "src/commands/edit/paint/tests/PaintTestDoc.h"
#include "src/settings/Preferences.h"

#include <cstring>

namespace {

// Returns the difference between the highest and lowest y, not a count of rows. The polygon must
// have at least one point, as the first one seeds both extremes.
int BandHeight(const O2DArrayPoint& polygon)
{
    int low = polygon[0].y, high = polygon[0].y;
    for (const CPoint& p : polygon) {
        low = std::min(low, int(p.y));
        high = std::max(high, int(p.y));
    }
    return high - low;
}

TEST(DrawLineCmdPolygon, ALineIsABandJustUnderItsWidthInPixelsAndAPointIsASquare)
{
    // The bands are in the polygon's finer units and come to width x 32 - 1: 1 gives 31 and 10
    // gives 319.
    struct Case {
        int width, band;
    } cases[] = {{1, 31}, {10, 319}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(BandHeight(CDrawLineCmd::BuildLinePolygon(CPoint(0, 320), CPoint(640, 320), c.width)), c.band);
    }
    // Equal end points give no direction to widen across, yet four corners must come back, 3 x 32
    // - 1 = 95 apart both ways.
    const O2DArrayPoint square = CDrawLineCmd::BuildLinePolygon(CPoint(320, 320), CPoint(320, 320), 3);
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(BandHeight(square), 95);
    EXPECT_EQ(square[1].x - square[0].x, 95);
}

struct LineAndFloodTest : PaintDocTest {
    // The pixel value 0xFF0000FF expected below is this colour under an alpha of 255.
    LineAndFloodTest() { GetPreferences().SetForeColour(0x0000FF, EditTarget::LayerPixels); }
};

TEST_F(LineAndFloodTest, ALineAndAZeroLengthLinePaintTheForegroundColour)
{
    const int unit = CDrawLineCmd::kUnitsPerPixel;
    // The added 16 moves the line off the boundary between rows 4 and 5 and into row 5, so row 6
    // stays clear.
    EXPECT_EQ(Run(new CDrawLineCmd(CPoint(2 * unit, 5 * unit + 16), CPoint(20 * unit, 5 * unit + 16), 1, false, 100, 0)),
              CmdResult::Done);
    EXPECT_EQ(layer->GetPixelAt(CPoint(10, 5)), 0xFF0000FFu);
    EXPECT_EQ(Alpha(10, 6), 0);
    EXPECT_EQ(Alpha(22, 5), 0);

    EXPECT_EQ(Run(new CDrawLineCmd(CPoint(10 * unit + 16, 20 * unit + 16), CPoint(10 * unit + 16, 20 * unit + 16), 3,
                                   false, 100, 0)),
              CmdResult::Done);
    EXPECT_EQ(Alpha(10, 20), 255);
    EXPECT_EQ(Alpha(13, 20), 0);
}

TEST_F(LineAndFloodTest, FloodFillFillsTheConnectedAreaAndASeedOffTheCanvasDoesNothing)
{
    // A wall of opaque pixels at column 15 splits the transparent layer in two.
    for (int y = 0; y < 30; ++y) layer->GetBitmap()->GetRow(y)[15 * 4 + 3] = 255;
    FloodFillSettings settings;
    // Keeps the fill on the seed's side of the wall, which is why column 20 stays transparent.
    settings.contiguous = true;
    EXPECT_EQ(Run(new CFloodFillCmd(&doc, CPoint(3, 3), settings)), CmdResult::Done);
    EXPECT_EQ(layer->GetPixelAt(CPoint(10, 20)), 0xFF0000FFu);
    EXPECT_EQ(Alpha(20, 20), 0);
    EXPECT_EQ(Steps(), 1);

    // Column 40 is beyond the 30-pixel canvas. As no step is added, the Undo below takes back the
    // first fill.
    EXPECT_EQ(Run(new CFloodFillCmd(&doc, CPoint(40, 3), settings)), CmdResult::NothingDone);
    EXPECT_EQ(Steps(), 1);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(Alpha(10, 20), 0);
}

} // namespace

namespace {

TEST_F(LineAndFloodTest, AGradientWithASelectionFillsOnlyThroughTheSelection)
{
    auto fill = std::make_unique<CLinearFill>();
    Kernel::CGradientSolid gradient(0xFF000000, 0xFFFFFFFF);
    fill->SetGradient(&gradient);
    fill->SetStart(CPoint(0, 0));
    fill->SetEnd(CPoint(30, 0));
    Select(CRect(5, 5, 25, 10));
    EXPECT_EQ(Run(new CGradientFillCmd(std::move(fill), 100, 0)), CmdResult::Done);
    EXPECT_EQ(Alpha(6, 6), 255);
    EXPECT_EQ(Alpha(6, 12), 0);
    // Both pixels lie inside the selection (columns 5 to 24), so the comparison is between
    // gradient colours and not with an unpainted pixel.
    EXPECT_LT(layer->GetBitmap()->GetRow(6)[6 * 4], layer->GetBitmap()->GetRow(6)[24 * 4]); // dark to light
}

} // namespace

namespace {

struct FloodEraseTest : PaintDocTest {
    FloodEraseTest()
    {
        // An opaque white layer with a red wall at column 15.
        layer->FillColour(0xFFFFFF, 100, nullptr, 7);
        // The wall is as opaque as the rest and differs in colour alone, so only the colour
        // tolerance can keep the eraser out of it.
        for (int y = 0; y < 30; ++y) std::memcpy(layer->GetBitmap()->GetRow(y) + 15 * 4, "\x00\x00\xFF\xFF", 4);
    }
};

TEST_F(FloodEraseTest, TheSimilarColoursAroundTheSeedLoseAlphaByTheOpacityAsOneStep)
{
    const struct {
        bool contiguous;
        int opacity;
        int near, far; // alpha left left and right of the wall
    } cases[] = {{true, 100, 0, 255}, {false, 100, 0, 0}, {true, 50, 128, 255}};
    // Without contiguous the erase also reaches matching pixels beyond the wall. At opacity 50
    // half of 255 is 127.5, hence 128 with a tolerance of 1.
    for (const auto& c : cases) {
        ASSERT_EQ(Run(new CFloodEraseCmd(CPoint(3, 3), 10, c.opacity, false, c.contiguous, false)), CmdResult::Done);
        EXPECT_NEAR(Alpha(10, 20), c.near, 1) << c.contiguous << " " << c.opacity;
        EXPECT_EQ(Alpha(20, 20), c.far) << c.contiguous << " " << c.opacity;
        EXPECT_EQ(Alpha(15, 20), 255) << "the wall's colour is out of tolerance";
        // Each case needs the fully opaque layer back, since a second erase would start from alpha
        // already lowered.
        GetCommandStack(&doc)->Undo();
        EXPECT_EQ(Alpha(10, 20), 255);
    }
    EXPECT_EQ(Run(new CFloodEraseCmd(CPoint(30, 3), 10, 100, false, true, false)), CmdResult::NothingDone) << "off the canvas";
}

} // namespace
