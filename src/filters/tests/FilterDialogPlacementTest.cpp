#include "src/filters/FilterDialogPlacement.h"

#include <gtest/gtest.h>

TEST(FilterDialogPlacement, TheFirstOpeningIsCentredOverTheMainWindow)
{
    EXPECT_EQ(FilterDialogPlacement::Centred(CRect(100, 50, 1700, 1050), CSize(400, 300)), CPoint(700, 400));
}

TEST(FilterDialogPlacement, ARememberedCornerIsKeptOnTheWorkArea)
{
    const CRect work(0, 30, 1600, 1000);
    const CSize dialog(400, 300);
    struct Case {
        CPoint remembered, kept;
    } cases[] = {
        {{300, 200}, {300, 200}},    // inside: unchanged
        {{1500, 900}, {1200, 700}},  // past the bottom-right: pulled back whole
        {{-500, -40}, {0, 30}},      // above and left of the area
        {{5000, 200}, {1200, 200}},  // a screen that is gone
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterDialogPlacement::KeptInside(c.remembered, dialog, work), c.kept) << c.remembered.x << "," << c.remembered.y;
    EXPECT_EQ(FilterDialogPlacement::KeptInside({900, 500}, CSize(2000, 1200), work), CPoint(0, 30)) << "larger than the area";
}
