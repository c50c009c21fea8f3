// The Adjustments tab's table: fifteen entries in the tab's order, Posterize before Negative
// Image, which alone has no presets; Vibrance's icon 16 and Levels made for filter type 16.
#include "src/filters/DefaultAdjustments.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "src/filters/FilterStrings.h"

#include <gtest/gtest.h>

TEST(DefaultAdjustments, FifteenEntriesInTheTabsOrder)
{
    const auto& table = DefaultAdjustments();
    std::vector<std::string> names;
    for (const DefaultAdjustment& entry : table) names.push_back(OCResString(entry.nameId, FilterStrings::Module()).str());
    EXPECT_EQ(names, (std::vector<std::string>{"Levels", "Curves", "Colour Balance", "Brightness/Contrast",
                                               "Hue/Saturation/Lightness", "Colourize", "Vibrance", "Selective Colour",
                                               "Channel Mixer", "Gradient Map", "Lens Filter", "Black and White Film",
                                               "Threshold Filter", "Posterize", "Negative Image"}));
    for (size_t i = 0; i + 1 < table.size(); ++i) EXPECT_TRUE(table[i].hasPresets) << names[i];
    EXPECT_FALSE(table.back().hasPresets) << "no expand button for Negative Image";
    EXPECT_EQ(table[6].icon, 16);
    EXPECT_EQ(table[13].icon, 13);
    EXPECT_EQ(table[14].icon, 12);
    EXPECT_EQ(table[0].params->GetType(), FilterType::Levels);
    EXPECT_EQ(table[0].params->GetType(), 16);
}
