/*
 * Checks that a fraction keeps its terms as given, apart from the sign, yet orders by value.
 */
#include "platform/common/OCFraction.h"

#include "platform/afx/Exceptions.h"

#include <gtest/gtest.h>

TEST(OCFraction, KeepsThePairAndComparesByValue)
{
    const OCFraction half(1, 2), alsoHalf(2, 4), flipped(3, -4);
    EXPECT_FALSE(half.IsSamePair(alsoHalf));
    EXPECT_EQ(half.Compare(alsoHalf), 0);
    // The sign moves to the numerator, so 3/-4 is held as -3/4.
    EXPECT_EQ(flipped.GetNumerator(), -3);
    EXPECT_EQ(flipped.GetDenominator(), 4);
    EXPECT_TRUE(flipped < half);
    EXPECT_TRUE(OCFraction(32000, 1000) > OCFraction(1000, 100));
    // Cross products beyond 32 bits still compare right.
    EXPECT_TRUE(OCFraction(2147483647, 2147483646) < OCFraction(2147483646, 2147483645));
    // 5 * 3 / 2 is 7.5 and comes back as 8, not 7.
    EXPECT_EQ(OCFraction(3, 2).Scale(5), 8);
    EXPECT_THROW(OCFraction(1, 0), CInvalidArgException);
}
