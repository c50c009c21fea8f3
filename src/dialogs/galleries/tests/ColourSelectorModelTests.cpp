// The Colour Selector's rules without a window: typed texts are clamped and rewritten, the
// hexadecimal box takes six digits, and every new colour is reported.
#include "src/dialogs/galleries/ColourSelectorModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Model = CColourSelectorModel;

// The model starts with the colour that Restore returns to. The callback is set only after the
// model is built, so pushed holds just the colours reported from then on.
struct ColourSelectorModelTest : ::testing::Test {
    Model model{RGB(10, 20, 30)};
    std::vector<COLORREF> pushed;
    ColourSelectorModelTest() { model.onNewColour = [this](COLORREF c) { pushed.push_back(c); }; }
};

TEST_F(ColourSelectorModelTest, SixHexadecimalDigitsSetTheColourAndFiveDoNothing)
{
    for (const char* typed : {"ff8000", "#ff8000", "f-f 80 00"}) {
        // Black between rounds, so a text that is not read cannot pass on the colour of the round
        // before.
        model.SetRGB(0);
        model.texts[Model::kHex] = typed;
        EXPECT_TRUE(model.HexStep()) << typed;
        EXPECT_EQ(model.GetNew(), RGB(255, 128, 0)) << typed;
        EXPECT_EQ(model.texts[Model::kHex], "#FF8000");
        EXPECT_EQ(model.texts[Model::kRed] + "," + model.texts[Model::kGreen] + "," + model.texts[Model::kBlue], "255,128,0");
    }
    // Drops the loop's reports, so that any entry found below comes from the five-digit text.
    pushed.clear();
    model.texts[Model::kHex] = "#12345";
    EXPECT_FALSE(model.HexStep());
    EXPECT_EQ(model.texts[Model::kHex], "#12345") << "an incomplete text stays as typed";
    EXPECT_EQ(model.GetNew(), RGB(255, 128, 0));
    EXPECT_TRUE(pushed.empty());
}

TEST_F(ColourSelectorModelTest, TypedNumbersAreClampedAndWrittenBack)
{
    // Hue stops at 359 and does not wrap round to 0.
    model.texts[Model::kHue] = "360";
    model.texts[Model::kSaturation] = "120";
    model.texts[Model::kLightness] = "50";
    model.HSLStep();
    EXPECT_EQ(model.texts[Model::kHue], "359");
    EXPECT_EQ(model.texts[Model::kSaturation], "100");
    // Hue 359 lies one degree short of red, and one sixtieth of 255 is about 4, hence the 04 in
    // blue.
    EXPECT_EQ(model.texts[Model::kHex], "#FF0004") << "hue 359 at full saturation is all but pure red";

    model.SetRGB(RGB(1, 2, 3));
    model.texts[Model::kGreen] = "300";
    model.texts[Model::kRed] = "x";
    model.RGBStep();
    EXPECT_EQ(model.texts[Model::kGreen], "255");
    EXPECT_EQ(model.texts[Model::kRed], "0") << "text that is no number reads 0";
    EXPECT_EQ(model.GetNew(), RGB(0, 255, 3));
    // The hue is 120 + 60 * 3 / 255, about 120.7, and the box shows the whole number 120.
    EXPECT_EQ(model.texts[Model::kHue] + "," + model.texts[Model::kSaturation] + "," + model.texts[Model::kLightness], "120,100,50");
}

TEST_F(ColourSelectorModelTest, RestoreGivesTheOldColourAndReportsIt)
{
    model.SetRGB(RGB(200, 0, 0));
    // Saturation and lightness are passed as fractions, so 0.39 appears as 39 in its box.
    model.BoxPick(RGB(0, 0, 200), 240, 1, 0.39);
    EXPECT_EQ(model.texts[Model::kLightness], "39");
    pushed.clear();
    model.Restore();
    EXPECT_EQ(model.GetNew(), RGB(10, 20, 30));
    ASSERT_FALSE(pushed.empty());
    EXPECT_EQ(pushed.back(), RGB(10, 20, 30));
}

} // namespace
