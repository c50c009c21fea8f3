/*
 * Checks that the zoom box fills itself on construction with nine entries and their item data, and
 * that a clone has the same type and entries.
 */
#include "src/corvane/workspace/ZoomCombo.h"

#include "platform/ui/tests/QtTestApp.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <memory>

using namespace OndixCorvane;

TEST(ZoomCombo, ListsTheZoomsAndFullImageFittedToItsText)
{
    ZoomCombo combo;
    ASSERT_EQ(combo.GetCount(), 9);
    EXPECT_EQ(combo.GetLBText(0), "500%");
    // The item data is 9.6 for each percent: 500% gives 4800, 100% gives 960 and 10% gives 96.
    EXPECT_EQ(combo.GetItemData(0), 4800u);
    EXPECT_EQ(combo.GetLBText(3), "100%");
    EXPECT_EQ(combo.GetItemData(3), 960u);
    EXPECT_EQ(combo.GetLBText(7), "10%");
    EXPECT_EQ(combo.GetItemData(7), 96u);
    EXPECT_EQ(combo.GetLBText(8), "Full Image");
    // Full Image carries the same 960 as the 100% entry, so only the position or text tells the
    // two apart.
    EXPECT_EQ(combo.GetItemData(8), 960u);
    EXPECT_GT(combo.GetWidth(), QFontMetrics(QApplication::font()).horizontalAdvance("Full Image"));

    // A copy made by the bar (customising, a second bar) is a zoom box with the same items.
    std::unique_ptr<CXTPControl> copy(combo.Clone());
    auto* zoom = dynamic_cast<ZoomCombo*>(copy.get());
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetCount(), 9);
    EXPECT_EQ(zoom->GetLBText(8), "Full Image");
}
