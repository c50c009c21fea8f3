/*
 * Checks that a crop size finds its row in the size box only when width, height and unit all match
 * a preset. The third member of a size is 1 for inches and 0 for centimetres.
 */
#include "src/tools/transform/CropCt.h"
#include "src/tools/transform/CropSizes.h"

#include <gtest/gtest.h>

TEST(CropSizes, SizeBoxNamesPresetsAndCallsOtherSizesCustom)
{
    ASSERT_EQ(CropPresetSizes().size(), 18u);
    EXPECT_EQ(CropSizeText({4.5, 6, 1}), "4.5 x 6 in");
    EXPECT_EQ(CropSizeText({15, 10, 0}), "15 x 10 cm");
    const struct {
        CropSize size;
        int item;
    } cases[] = {
        {{0, 0, 1}, CCropCt::kUnconstrainedItem},
        {{4.5, 6, 1}, 2},
        {{15, 10, 0}, 10},
        {{15, 10, 1}, CCropCt::kCustomItem}, // the right numbers in the wrong unit
        {{4.5, 6.01, 1}, CCropCt::kCustomItem},
    };
    for (const auto& c : cases) EXPECT_EQ(CCropCt::SizeBoxItem(c.size), c.item) << CropSizeText(c.size);
}
