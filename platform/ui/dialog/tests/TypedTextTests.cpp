#include "platform/ui/dialog/TypedText.h"

#include <gtest/gtest.h>

TEST(TypedText, OnlyTheTypedValueFormattedAgainWaitsForTheUserToLeaveTheBox)
{
    const struct {
        const char* typed;
        const char* set;
        bool waits;
    } cases[] = {
        {"2", "2.0", true},       // the first digit of "20"
        {"20", "20.0", true},     //
        {"1.26", "1.3", true},    // shown with fewer decimals
        {"-", "0", true},         // a negative number begun
        {"", "0.0", true},        // the box emptied to type anew
        {"1,5", "1.5", true},     // either decimal point
        {"45 pix", "45", true},   // a unit word after the number
        {"300", "250.0", false},  // clamped to the range: shown at once
        {"20", "21", false},      // a step or a slider: another value
        {"1.26", "1.2", false},   // not the typed value rounded
        {"20", "Auto", false},    // not a number
        {"abc", "0", false},      // the typed text is no number begun
    };
    for (const auto& c : cases) EXPECT_EQ(WaitsForTypedText(c.typed, c.set), c.waits) << c.typed << " / " << c.set;
}
