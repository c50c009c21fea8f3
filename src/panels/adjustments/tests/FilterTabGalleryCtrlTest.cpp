// The adjustments gallery lists the fifteen kinds with their presets, follows the gallery as
// presets come and go, and offers "Delete Item" on preset rows only.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/panels/adjustments/FilterTabGalleryCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
// Used to aim mouse clicks at the middle of a row, so it has to match the height the control gives
// its rows.
constexpr int kRowHeight = 22;

// Gives each test a "Curves" group with one preset, "First", and a visible control over the
// gallery. The gallery is reached by reference and outlives the fixture, so the destructor has to
// take the group out again.
struct GalleryCtrlTest : ::testing::Test {
    GalleryFolders folders;
    CAdjustmentManager& gallery = GetAdjustmentManager();
    int curves = -1;
    std::unique_ptr<FilterTabGalleryCtrl> ctrl;

    GalleryCtrlTest()
    {
        auto group = gallery.CreateGroup();
        group->SetName("Curves");
        curves = gallery.AddGroup(std::move(group));
        // Added before the control exists, so the control has to pick up presets already in the
        // gallery as well as later changes.
        AddCurvesPreset("First");
        ctrl = std::make_unique<FilterTabGalleryCtrl>(gallery, nullptr);
        ctrl->resize(250, 600);
        ctrl->show();
    }
    ~GalleryCtrlTest() override
    {
        // The control goes first, so it is no longer following the gallery when the group is
        // deleted.
        ctrl.reset();
        gallery.DeleteGroup(gallery.FindGroupByName("Curves"), nullptr);
    }
    // A negative index appends; any other inserts at that position.
    void AddCurvesPreset(const std::string& name, int at = -1)
    {
        const Kernel::CPtr<CGalleryItem> item(new CAdjustmentItem(std::make_unique<CCurvesParams>()));
        item->SetName(name);
        if (at < 0) gallery.AddItem(curves, item.get());
        else gallery.InsertItem(curves, at, item.get());
    }
    // Reads the rows from the model, so the names are found even while the kind is collapsed.
    std::vector<std::string> PresetNames(int filterType) const
    {
        std::vector<std::string> names;
        for (const auto& row : ctrl->FindKindRow(filterType)->GetChildren())
            names.push_back(static_cast<const FilterTabGalleryCtrlItem&>(*row).GetText());
        return names;
    }
};
} // namespace

TEST_F(GalleryCtrlTest, FifteenKindsAllButNegativeImageExpand)
{
    const auto& rows = ctrl->Model().GetRoot().GetChildren();
    ASSERT_EQ(rows.size(), 15u);
    const auto& first = static_cast<const FilterTabGalleryCtrlItem&>(*rows.front());
    EXPECT_EQ(first.GetText(), "Levels...");
    for (const auto& row : rows) {
        const auto& kind = static_cast<const FilterTabGalleryCtrlItem&>(*row);
        const bool expands = kind.FindControl(FilterTabGalleryCtrlItem::kExpand) != nullptr;
        // Invert is the one kind expected to have no expand control; the row's text is printed
        // when a kind fails.
        EXPECT_EQ(expands, kind.GetParams().GetType() != FilterType::Invert) << kind.GetText();
    }
    EXPECT_EQ(PresetNames(FilterType::Curves), std::vector<std::string>{"First"});
}

TEST_F(GalleryCtrlTest, PresetsComeAndGoWithTheGalleryAtTheirIndex)
{
    AddCurvesPreset("Second");
    // Index 1 puts the preset between the two existing ones, which an append would not do.
    AddCurvesPreset("Between", 1);
    EXPECT_EQ(PresetNames(FilterType::Curves), (std::vector<std::string>{"First", "Between", "Second"}));
    gallery.DeleteItem(curves, 0, nullptr);
    EXPECT_EQ(PresetNames(FilterType::Curves), (std::vector<std::string>{"Between", "Second"}));
}

TEST_F(GalleryCtrlTest, DeleteItemIsOfferedOnPresetRowsOnlyAndDeletesThePreset)
{
    std::vector<bool> offered;
    // Stands in for the popup menu: it records whether the delete command was enabled and picks it
    // regardless.
    ctrl->SetMenuChooser([&](CPoint, bool enabled) {
        offered.push_back(enabled);
        return FilterTabGalleryCtrl::ID_DELETE_ITEM;
    });
    // Curves is the second row; expanding it shows its preset below it.
    FilterTabGalleryCtrlItem* kind = ctrl->FindKindRow(FilterType::Curves);
    kind->OnCommand(FilterTabGalleryCtrlItem::kExpand);
    ASSERT_TRUE(kind->IsExpanded());
    // The first click lands at y = 22 + 11 = 33, on the Curves row, the second at y = 44 + 11 =
    // 55, on its preset. The second can only be offered the deletion if the first left the preset
    // in place.
    QTest::mouseClick(ctrl.get(), Qt::RightButton, {}, QPoint(100, kRowHeight + kRowHeight / 2));
    QTest::mouseClick(ctrl.get(), Qt::RightButton, {}, QPoint(100, 2 * kRowHeight + kRowHeight / 2));
    EXPECT_EQ(offered, (std::vector<bool>{false, true}));
    // Checked in the control and in the gallery, since the deletion has to reach both.
    EXPECT_TRUE(PresetNames(FilterType::Curves).empty());
    EXPECT_EQ(gallery.GetGroup(curves)->GetItemCount(), 0);
}
