// The Colour tab's rules without widgets: showing a mode leaves the colour alone, composing
// quantises it, typed values are clamped.
#include "src/panels/colour/ColourTabModel.h"

#include <gtest/gtest.h>

namespace {

// Separates the two directions: Refresh must leave the colour alone, while Compose may move it,
// because whole percentages cannot hold every colour.
TEST(ColourTabModel, ShowingCmykKeepsTheColourUntilAChannelIsEdited)
{
    CColourTabModel model;
    model.foreground = RGB(200, 100, 50);
    model.SetMode(CColourTabModel::kCMYK);
    model.Refresh();
    // Black is what the strongest channel lacks, (255 - 200) / 255 = 22%. Magenta is (200 - 100) /
    // 255 = 39% and yellow (200 - 50) / 255 = 59%.
    EXPECT_EQ(model.values, (std::array<int, 4>{0, 39, 59, 22}));
    EXPECT_EQ(model.foreground, RGB(200, 100, 50));
    model.Compose();
    // Going back, green is 255 * (1 - 0.22 - 0.39) = 99.45, so 99 instead of 100.
    EXPECT_EQ(model.foreground, RGB(199, 99, 48));
}

TEST(ColourTabModel, EachModeDecomposesAndComposesItsChannels)
{
    struct Case {
        int mode;
        COLORREF colour;
        std::array<int, 4> values;
        COLORREF composed;
    };
    // Pure green becomes grey 150, not the plain average 85, so the channels are weighted. The
    // fourth value stays at its initial 0 in each of these modes.
    const Case cases[] = {
        {CColourTabModel::kRGB, RGB(1, 2, 3), {1, 2, 3, 0}, RGB(1, 2, 3)},
        {CColourTabModel::kHSB, RGB(255, 0, 0), {0, 100, 100, 0}, RGB(255, 0, 0)},
        {CColourTabModel::kHSL, RGB(0, 0, 255), {240, 100, 50, 0}, RGB(0, 0, 255)},
        {CColourTabModel::kGreyscale, RGB(0, 255, 0), {150, 0, 0, 0}, RGB(150, 150, 150)},
    };
    for (const Case& c : cases) {
        CColourTabModel model;
        // Editing the background leaves the foreground at its default 0, which the last check uses
        // to show that Compose writes only the edited colour.
        model.editingForeground = false;
        model.background = c.colour;
        model.SetMode(c.mode);
        model.Refresh();
        EXPECT_EQ(model.values, c.values) << c.mode;
        model.Compose();
        EXPECT_EQ(model.background, c.composed) << c.mode;
        EXPECT_EQ(model.foreground, 0u) << "the other colour stays";
    }
}

TEST(ColourTabModel, TypedValuesAreClampedToTheRowAndEmptyTextsLeaveThem)
{
    CColourTabModel model;
    // Distinct starting values make an unwanted change visible: the empty text must leave the 8 in
    // row 1.
    model.values = {7, 8, 9, 0};
    std::string text = "300";
    EXPECT_TRUE(model.TypeValue(0, text));
    EXPECT_EQ(text, "255");
    EXPECT_EQ(model.values[0], 255);
    text.clear();
    EXPECT_FALSE(model.TypeValue(1, text));
    EXPECT_EQ(model.values[1], 8);
    // The CMYK rows end at 100, so 101 is cut here although an RGB row would accept it.
    model.SetMode(CColourTabModel::kCMYK);
    text = "abc";
    model.TypeValue(3, text);
    EXPECT_EQ(text, "0");
    text = "101";
    model.TypeValue(2, text);
    EXPECT_EQ(text, "100");
}

} // namespace
