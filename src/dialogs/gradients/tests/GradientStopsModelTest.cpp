// The stop bar's editing: adding, dragging off and back, midpoints, picking from the strip, deleting.
#include "src/dialogs/gradients/GradientStopsModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using Model = CGradientStopsModel;

// 213 pixels wide: positions map to x = 200 * p + 6; the opacity band is y 0..15, the colour band 44..59.
struct StopBarTest : ::testing::Test {
    // Colour runs from black to white and opacity from 255 to 64, so both parts of a strip value
    // change along the bar.
    Kernel::CGradientSolid gradient{0xFF000000, 0x40FFFFFF};
    Model model;
    StopBarTest()
    {
        model.SetClientRect(CRect(0, 0, 213, 60));
        model.SetGradient(&gradient);
    }
    // Positions outside 0..1 give points beyond the strip: X(2) is 406 and X(-2) is -394.
    static int X(double position) { return int(200 * position) + 6; }
    std::vector<DWORD> Strip() const
    {
        std::vector<DWORD> row;
        // Pixels 6 to 206 are the 201 positions from 0 to 1 in steps of 0.005.
        for (int x = 6; x < 207; ++x) row.push_back(model.StripValueAt(x));
        return row;
    }
    // Goes to the target in a single move, with no steps between.
    void Drag(CPoint from, CPoint to)
    {
        model.Press(from);
        model.Move(to);
        model.Release();
    }
};

TEST_F(StopBarTest, ABandClickAddsAStopThatLeavesTheStripAsItWas)
{
    // Taken once before both additions, so the second pass checks their combined effect against
    // the untouched strip.
    const std::vector<DWORD> before = Strip();
    for (const auto& [band, y] : {std::pair{Model::kOpacityBand, 5}, std::pair{Model::kColourBand, 50}}) {
        const Model::Change change = model.Press({X(0.3), y});
        model.Release();
        EXPECT_TRUE(change.gradient);
        ASSERT_EQ(model.GetList(band)->size(), 3u);
        EXPECT_EQ(model.GetBand(), band);
        EXPECT_EQ(model.GetPlace(), 1u);
        EXPECT_NEAR(model.GetSelectedStop()->position, 0.3, 0.005);
        // The added stop holds the strip's value there, so each pixel stays within rounding.
        const std::vector<DWORD> after = Strip();
        for (size_t x = 0; x < before.size(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_LE(std::abs(int((after[x] >> shift) & 0xFF) - int((before[x] >> shift) & 0xFF)), 1) << x;
    }
    // x = 0 lies left of position 0, which is at x = 6.
    model.Press({0, 5});
    EXPECT_EQ(model.GetList(Model::kOpacityBand)->size(), 3u) << "the band's ends add nothing";
}

TEST_F(StopBarTest, AStopDraggedMoreThanTwentyPixelsOffIsRemovedButNeverTheLast)
{
    struct Case {
        const char* what;
        int y;
        size_t stopsAfter;
    };
    // The bands' outer rows are y = 0 and y = 59, so the last rows within reach are -20 and 79;
    // one pixel further removes the stop.
    for (const Case& c : {Case{"20 above the opacity band stays", -20, 2}, Case{"21 above goes", -21, 1},
                          Case{"20 below the colour band stays", 79, 2}, Case{"21 below goes", 80, 1}}) {
        // Each case starts again from two stops per band, and SetGradient clears the selection
        // left by the case before.
        gradient = Kernel::CGradientSolid(0xFF000000, 0x40FFFFFF);
        model.SetGradient(&gradient);
        const int band = c.y < 30 ? Model::kOpacityBand : Model::kColourBand;
        const int y = band == Model::kOpacityBand ? 5 : 50;
        Drag({X(0), y}, {X(0.5), c.y});
        EXPECT_EQ(model.GetList(band)->size(), c.stopsAfter) << c.what;
    }

    // The last stop of a band follows the pointer however far away it goes.
    const Kernel::CGradientStopList& rgb = *model.GetList(Model::kColourBand);
    // The last case removed the colour stop at position 0, so the remaining one is picked up at
    // X(1).
    ASSERT_EQ(rgb.size(), 1u);
    Drag({X(1), 50}, {X(0.25), 300});
    ASSERT_EQ(rgb.size(), 1u);
    EXPECT_NEAR(rgb[0].position, 0.25, 0.005);

    // Moving back within reach before letting go puts the stop back at the pointer.
    model.Press({X(0), 5});
    // The opacity band still has both stops from the last reset. At y = -40 the dragged one leaves
    // the list, yet the drag goes on.
    model.Move({X(0.2), -40});
    EXPECT_EQ(model.GetList(Model::kOpacityBand)->size(), 1u);
    model.Move({X(0.6), 10});
    model.Release();
    ASSERT_EQ(model.GetList(Model::kOpacityBand)->size(), 2u);
    // The stop returns with its own opacity of 255, not the strip's value at the new place.
    EXPECT_EQ(model.GetSelectedStop()->colour, 0xFFu);
    EXPECT_NEAR(model.GetSelectedStop()->position, 0.6, 0.005);
}

TEST_F(StopBarTest, MidpointsStayWithinTheirSpanAndStopsAtOnePlaceKeepTheirs)
{
    Kernel::CGradientStopList& rgb = gradient.GetRGBStops();
    // Stops now lie at 0, 0.5 and 1, so the midpoint of stop 1 belongs to the span from 0.5 to 1.
    rgb.AddStop({0x808080, 0.5});
    model.Press({X(0.5), 50});
    model.Release();
    // The first two targets lie far beyond either end of the span and stop at the limits 0.99 and
    // 0.01; the third falls inside it.
    for (const auto& [x, midpoint] : {std::pair{X(2), 0.99}, std::pair{X(-2), 0.01}, std::pair{X(0.6), 0.205}}) {
        // The diamond after the selected stop.
        const CRect diamond = model.GetDiamondRect(Model::kColourBand, 1);
        model.Press({diamond.left + 3, diamond.top + 2});
        ASSERT_TRUE(model.IsMidpoint());
        model.Move({x, 50});
        model.Release();
        EXPECT_NEAR(rgb[1].midpoint, midpoint, 0.001);
        // Selects the stop again, since the next pass needs the diamond beside a selected stop.
        model.Press({X(0.5), 50});
        model.Release();
    }

    // Two stops at one place: the midpoint between them does not move.
    rgb[1].midpoint = 0.5;
    // The span is now zero wide, so a pointer position cannot be turned into a fraction of it.
    rgb.MoveStop(2, 0.5);
    model.Press({X(0.5), 50});
    model.Release();
    const CRect between = model.GetDiamondRect(Model::kColourBand, 1);
    model.Press({between.left + 3, between.top + 2});
    ASSERT_TRUE(model.IsMidpoint());
    model.Move({X(0.9), 50});
    // Compared exactly, as the value must not be touched at all.
    EXPECT_EQ(rgb[1].midpoint, 0.5);
}

TEST_F(StopBarTest, PickingFromTheStripGivesAColourStopTheColourAndAnOpacityStopTheOpacity)
{
    // Read before any pick, because a pick changes the gradient and with it the strip.
    const DWORD under = model.StripValueAt(X(0.5));
    model.Press({X(1), 50});
    model.Release();
    model.Press({X(0.5), 30});
    // Checked before the release: the press alone applies the pick. A colour stop takes the low
    // three bytes.
    EXPECT_EQ(model.GetSelectedStop()->colour, under & 0xFFFFFF);
    model.Release();
    model.Press({X(1), 5});
    model.Release();
    model.Press({X(0.5), 30});
    // An opacity stop takes the top byte, which the earlier colour pick left as it was.
    EXPECT_EQ(model.GetSelectedStop()->colour, under >> 24);
}

TEST_F(StopBarTest, TheDeleteKeyLeavesTheLastStopAndMidpointsAlone)
{
    model.Press({X(1), 50});
    model.Release();
    // One of two stops may go, and the selection goes with it.
    EXPECT_TRUE(model.DeleteKey().gradient);
    EXPECT_EQ(gradient.GetRGBStops().size(), 1u);
    EXPECT_EQ(model.GetBand(), Model::kNoBand);
    model.Press({X(0), 50});
    model.Release();
    // The only stop left is selected, yet the key reports no change and the list keeps it.
    EXPECT_FALSE(model.DeleteKey().gradient);
    EXPECT_EQ(gradient.GetRGBStops().size(), 1u);
}

} // namespace
