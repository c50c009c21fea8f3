/*
 * Checks the model alone, with no window: rows and added positions in percent, inches and pixels,
 * the fallback to pixels, and the row to select after a removal.
 */
#include "src/dialogs/guides/GuidesDialogModel.h"

#include "src/document/doc/TavrinDoc.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A canvas of 400 by 200 pixels at 100 pixels per inch, with two vertical guides and one
// horizontal.
struct GuidesDialogModelTest : ::testing::Test {
    CTavrinDoc document;
    GuidesDialogModelTest()
    {
        document.SetSize(CSize(400, 200));
        document.SetResolution(100);
        document.GetGuides(true).Positions() = {100, 50.5};
        document.GetGuides(false).Positions() = {150};
    }
    using Rows = std::vector<std::string>;
};

} // namespace

TEST_F(GuidesDialogModelTest, PercentOfTheCanvasShowsAndAddsAgainstTheOrientationsExtent)
{
    CGuidesDialogModel model(document, CGuidesDialogModel::kPercentOfCanvas);
    EXPECT_EQ(model.GetUnit(), CGuidesDialogModel::kPercent);
    // 100 of 400 is 25 percent. 50.5 gives 12.625, a tie that the formatting rounds to the even
    // digit, 12.62.
    EXPECT_EQ(model.GetRows(), (Rows{"25.00", "12.62"}));
    EXPECT_FALSE(model.Add(25)); // 25.00 is listed already
    EXPECT_TRUE(model.Add(75));
    EXPECT_EQ(model.GetPositions(true).back(), 300);
    model.SetOrientation(CGuidesDialogModel::kHorizontal);
    // Horizontal guides are measured against the height: 150 of 200.
    EXPECT_EQ(model.GetRows(), (Rows{"75.00"}));
    EXPECT_TRUE(model.Add(25));
    EXPECT_EQ(model.GetPositions(false), (std::vector<double>{150, 50}));
}

TEST_F(GuidesDialogModelTest, LengthUnitsGoThroughTheResolutionAndOtherUnitsShowPixels)
{
    CGuidesDialogModel model(document, CGuidesDialogModel::kInches);
    // 50.5 pixels at 100 per inch is 0.505, shown as 0.51.
    EXPECT_EQ(model.GetRows(), (Rows{"1.00", "0.51"}));
    EXPECT_TRUE(model.Add(2.5));
    EXPECT_EQ(model.GetPositions(true).back(), 250);
    model.SetUnit(CGuidesDialogModel::kPixels);
    EXPECT_EQ(model.GetRows(), (Rows{"100.00", "50.50", "250.00"}));
    EXPECT_FALSE(model.Add(50.5));
    // Refused by the finite check, before any conversion.
    EXPECT_FALSE(model.Add(std::numeric_limits<double>::quiet_NaN()));
    const int millimetres = 2;
    EXPECT_EQ(CGuidesDialogModel(document, millimetres).GetUnit(), CGuidesDialogModel::kPixels);
}

TEST_F(GuidesDialogModelTest, RemovingSelectsTheSameRowOrTheNewLast)
{
    CGuidesDialogModel model(document, CGuidesDialogModel::kPixels);
    ASSERT_TRUE(model.Add(300));
    EXPECT_EQ(model.Remove(2), 1); // the last of three: the new last
    EXPECT_EQ(model.GetRows(), (Rows{"100.00", "50.50"}));
    EXPECT_EQ(model.Remove(0), 0);
    // Row 5 does not exist, so nothing is removed and the one remaining guide is still there for
    // the next call.
    EXPECT_EQ(model.Remove(5), -1);
    EXPECT_EQ(model.Remove(0), -1);
    EXPECT_TRUE(model.GetPositions(true).empty());
    EXPECT_EQ(document.GetGuides(true).GetCount(), 2); // the document keeps its guides until OK
}
