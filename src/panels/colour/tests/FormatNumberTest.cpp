/*
 * Checks how FormatNumber turns doubles into text, including a negative whole value and rounding,
 * as 1.26 gives 1.3.
 */
#include "src/panels/colour/ColourCt.h"

#include <gtest/gtest.h>

TEST(FormatNumber, WholeValuesHaveNoFractionAndOthersOneDigit)
{
    const std::pair<double, const char*> cases[] = {{2.0, "2"}, {2.5, "2.5"}, {-3.0, "-3"}, {1.26, "1.3"}, {100.0, "100"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << value;
}
