// The Levels dialog's rules: clamped edits and handles, pickers, the histogram it shows and
// the automatic adjustment.
#include "platform/raster/filters/LevelsParams.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/levels/LevelsDialogModel.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An RGB picture whose pixel i (row by row) has the grey level level(i) in every channel.
std::unique_ptr<CLayer> GreyPicture(int width, int height, const std::function<int(int)>& level)
{
    // A new bitmap of 8 bits per channel; the returned layer owns it, so a test must hold the
    // layer as long as it uses the bitmap.
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(width, height), ColourMode::RGB, 8, false);
    LockedBitmap* bitmap = layer->GetBitmap();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap->GetRow(y) + x * bitmap->GetBytesPerPixel();
            // The three colour bytes are equal, so the order of the channels within a pixel does
            // not matter. The cast keeps the low eight bits, so level has to answer 0 to 255.
            p[0] = p[1] = p[2] = BYTE(level(y * width + x));
        }
    return layer;
}

// params stands before model because members are built in that order: the model keeps a reference
// to params and already reads channel 0 from it in its constructor.
struct LevelsDialogModelTest : ::testing::Test {
    CLevelsParams params{FilterType::Levels};
    CLevelsDialogModel model{params};
};

} // namespace

TEST_F(LevelsDialogModelTest, TypedValuesAreClampedToKeepTheLevelsInOrder)
{
    struct Case {
        const char* name;
        std::function<void(CLevelsDialogModel&)> edit;
        std::function<double(const CLevelsDialogModel::Levels&)> read;
        double expected;
    };
    // Typed 250 under a white of 251 becomes 251 - 2 = 249, and typed 50 over a black of 100
    // becomes 100 + 2 = 102. The other cases end at the nearest limit of their range.
    const Case cases[] = {
        {"black below a white of 251", [](auto& m) { m.SetInputWhite(251); m.SetInputBlack(250); },
         [](const auto& l) { return l.inputBlack; }, 249},
        {"white above a black of 100", [](auto& m) { m.SetInputBlack(100); m.SetInputWhite(50); },
         [](const auto& l) { return l.inputWhite; }, 102},
        {"gamma 20", [](auto& m) { m.SetGamma(20); }, [](const auto& l) { return l.gamma; }, 8},
        {"gamma 0", [](auto& m) { m.SetGamma(0); }, [](const auto& l) { return l.gamma; }, 0.1},
        {"output black 300", [](auto& m) { m.SetOutputBlack(300); }, [](const auto& l) { return l.outputBlack; }, 255},
    };
    for (const Case& c : cases) {
        // Reset changes the parameters without the model knowing, so LoadChannel has to follow;
        // otherwise the model's own copy would carry the previous case's levels into the next.
        params.Reset();
        model.LoadChannel(2);
        c.edit(model);
        EXPECT_DOUBLE_EQ(c.read(model.GetLevels()), c.expected) << c.name;
    }
    model.SetInputBlack(30); // the selected channel's only
    EXPECT_EQ(params.m_inputBlack[2], 30);
    EXPECT_EQ(params.m_inputBlack[0], 0);
}

TEST_F(LevelsDialogModelTest, TheGreyHandleDroppedOnTheBlackStaysOneLevelRightAndSetsTheGamma)
{
    model.SetInputBlack(40);
    // Position 40 is the black handle's own, where no finite gamma would fit, so the answer is 41.
    EXPECT_EQ(model.MoveInputHandle(1, 40), 41);
    EXPECT_GT(model.GetLevels().gamma, 1.0); // a point near the black is lifted to mid grey
    EXPECT_EQ(model.GetGreyHandle(), 41);
    EXPECT_EQ(model.MoveInputHandle(1, 147), 147); // the middle of 40..255 is gamma 1
    // 147 lies 107 levels into a range of 215, just short of half, hence a tolerance and not an
    // exact 1.
    EXPECT_NEAR(model.GetLevels().gamma, 1.0, 0.01);
}

TEST_F(LevelsDialogModelTest, PickersSetTheChannelsTheEditTargetOwns)
{
    const DWORD colour = 0x1E140A; // red 10, green 20, blue 30
    model.PickBlackPoint(-2, colour); // a layer mask
    // The mask target takes the low byte, 0x0A, for the master; the red channel must stay at its
    // default.
    EXPECT_EQ(params.m_inputBlack[0], 10);
    EXPECT_EQ(params.m_inputBlack[1], 0);

    params.Reset();
    // The low byte 0xD0 is red, then come 0xE0 for green and 0xF0 for blue.
    model.PickWhitePoint(-1, 0xF0E0D0);
    EXPECT_EQ(params.m_inputWhite[0], 255);
    EXPECT_EQ(params.m_inputWhite[1], 0xD0);
    EXPECT_EQ(params.m_inputWhite[2], 0xE0);
    EXPECT_EQ(params.m_inputWhite[3], 0xF0);
}

TEST_F(LevelsDialogModelTest, AGreyPointWithAZeroByteKeepsThatGamma)
{
    model.PickGreyPoint(0x608000); // red 0, green 128, blue 96
    EXPECT_EQ(params.m_gamma[1], 1.0);
    EXPECT_GT(params.m_gamma[2], 0.1);
    EXPECT_NE(params.m_gamma[3], 1.0);
    model.PickGreyPoint(0); // luminance 0
    EXPECT_EQ(params.m_gamma[1], 1.0);
}

TEST_F(LevelsDialogModelTest, TheMasterHistogramShowsTheColourChannelsAsTheirLevelsMapThem)
{
    const auto picture = GreyPicture(4, 4, [](int) { return 100; });
    auto bins = model.ComputeHistogram(picture->GetBitmap(), -1, ColourMode::RGB);
    // 16 pixels times three colour channels make 48 entries, all in bin 100.
    EXPECT_EQ(bins[100], 48);
    model.LoadChannel(1); // red
    model.SetInputWhite(200);
    // A single channel is counted as the bitmap holds it, so red's new white of 200 does not move
    // its 16 pixels.
    EXPECT_EQ(model.ComputeHistogram(picture->GetBitmap(), -1, ColourMode::RGB)[100], 16);
    model.LoadChannel(0);
    bins = model.ComputeHistogram(picture->GetBitmap(), -1, ColourMode::RGB);
    // With white at 200, red 100 maps to 100 * 255 / 200 = 127.5, counted in bin 128; green and
    // blue leave 32 entries in bin 100.
    EXPECT_EQ(bins[128], 16);
    EXPECT_EQ(bins[100], 32);
}

TEST_F(LevelsDialogModelTest, AutoUsesTheStoredClipPercentagesAndLeavesTheFifthChannel)
{
    // One pixel for each level, so a clip percentage equals a number of pixels and of levels.
    const auto ramp = GreyPicture(10, 10, [](int i) { return 50 + i; }); // 50..149
    params.SetInput1(4, 30);
    AutoColourOptions options;
    options.method = 0;
    options.clipMin = options.clipMax = 0;
    model.AutoAdjust(*ramp->GetBitmap(), options);
    EXPECT_EQ(params.m_inputBlack[1], 50);
    EXPECT_EQ(params.m_inputWhite[3], 149);
    EXPECT_EQ(params.m_inputBlack[4], 30);

    options.clipMin = options.clipMax = 10;
    model.AutoAdjust(*ramp->GetBitmap(), options);
    // Ten percent of 100 pixels drops the ten levels 50 to 59 at the dark end and 140 to 149 at
    // the bright end.
    EXPECT_EQ(params.m_inputBlack[2], 60);
    EXPECT_EQ(params.m_inputWhite[2], 139);

    options.method = 1; // contrast: the master, the colour channels plain
    model.AutoAdjust(*ramp->GetBitmap(), options);
    EXPECT_EQ(params.m_inputBlack[0], 60);
    EXPECT_EQ(params.m_inputBlack[1], 0);
}
