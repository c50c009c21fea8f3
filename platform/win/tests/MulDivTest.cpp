/*
 * Checks rounding for each sign combination and the inputs answered with -1.
 */
#include "platform/win/MulDiv.h"

#include <gtest/gtest.h>

TEST(MulDiv, RoundsHalvesAwayFromZeroAndReportsOverflow)
{
    struct Case {
        LONG number, numerator, denominator, expected;
    };
    // The last case has a product far beyond 32 bits but a quotient that fits, so it needs the
    // 64-bit intermediate.
    const Case cases[] = {
        {8192, 3000, 16384, 1500}, {3, 1, 2, 2},     {-3, 1, 2, -2},  {3, -1, 2, -2},
        {5, 1, -2, -3},            {1, 1, 3, 0},     {2, 1, 3, 1},    {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1},    {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " x " << c.numerator << " / " << c.denominator;
}
