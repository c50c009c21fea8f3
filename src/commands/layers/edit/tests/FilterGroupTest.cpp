// Filter groups and their masks on the active filter layer.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/edit/FilterGroupCmds.h"
#include "src/document/layer/FilterLayer.h"
#include "src/util/region/Region.h"

namespace {

// The canvas and the filter layer's source are both 8 by 6, so a mask that covers the canvas
// covers the layer too.
struct FilterGroupTest : LayerDocTest {
    CFilterLayer* layer = nullptr;
    FilterGroupTest()
    {
        doc.SetSize(CSize(8, 6));
        auto filter = std::make_unique<CFilterLayer>();
        const std::unique_ptr<CLayer> source = MakeLayer("source", CRect(0, 0, 8, 6));
        filter->SetSourceBitmap(source->GetBitmap());
        filter->SetName("Filters");
        // Add returns a CLayer pointer; the cast holds because a CFilterLayer was just passed in.
        layer = static_cast<CFilterLayer*>(Add(std::move(filter)));
        Select({layer});
    }
    void AddGroupNamed(const std::string& name)
    {
        layer->AddFilterGroup(std::make_unique<FilterGroup>(name, 100, 0, nullptr));
    }
    // A failed ASSERT returns from this helper only: the test itself goes on, without the
    // selection.
    void SelectRect(const CRect& rect)
    {
        auto selection = std::make_unique<CRegion>();
        ASSERT_TRUE(selection->Create(rect, 255, 8));
        doc.SetSelectionRegion(std::move(selection));
    }
};

} // namespace

// Numbers 1 and 3 are taken, so the new group is 4: counting the groups would give 3, a name
// already in use. It lands at index 2. The selection runs from 1 up to but not including 3, so (2,
// 2) is inside the mask and (5, 5) outside. The edit target starts on the filter mask to show that
// the command leaves it.
TEST_F(FilterGroupTest, TheNextGroupContinuesAfterTheHighestNumberIsMaskedByTheSelectionAndLeavesTheFilterMask)
{
    AddGroupNamed("Filter Group 1");
    AddGroupNamed("Filter Group 3");
    SelectRect(CRect(1, 1, 3, 3));
    doc.SetEditTarget(EditTarget::FilterMask);

    EXPECT_EQ(Run(new AddFilterGroup), CmdResult::Done);
    ASSERT_EQ(layer->GetFilterGroupCount(), 3);
    EXPECT_EQ(layer->GetFilterGroup(2)->GetName(), "Filter Group 4");
    const CRegion* mask = layer->GetItemMask(2);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetValueAt(CPoint(2, 2)), 255);
    EXPECT_EQ(mask->GetValueAt(CPoint(5, 5)), 0);
    EXPECT_EQ(doc.GetSelectedFilterGroup(), 2);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    Undo();
    EXPECT_EQ(layer->GetFilterGroupCount(), 2);
}

// No selection is set, so the mask takes the whole canvas; (7, 5) is its last pixel.
TEST_F(FilterGroupTest, AMaskFromSelectionWithoutOneCoversTheCanvasAndBecomesTheEditTarget)
{
    AddGroupNamed("Filter Group 1");
    EXPECT_EQ(Run(new CAddFilterMaskCmd(0, true, true)), CmdResult::Done);
    const CRegion* mask = layer->GetItemMask(0);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetBounds(), CRect(0, 0, 8, 6));
    EXPECT_EQ(mask->GetValueAt(CPoint(7, 5)), 255);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::FilterMask);
    EXPECT_EQ(Run(new CDeleteFilterMaskCmd(0)), CmdResult::Done);
    EXPECT_EQ(layer->GetItemMask(0), nullptr);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    // The first Undo takes back the deletion, the second the adding, which leaves the group
    // without a mask as at the start.
    Undo();
    Undo();
    EXPECT_EQ(layer->GetItemMask(0), nullptr);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
}

// Index 1 is one past the only group. In CDeleteFilterCmd the second argument picks an item: 0 is
// refused in a group without items, while -1 removes the group itself.
TEST_F(FilterGroupTest, AGroupIndexBeyondTheGroupsIsRefusedByEachCommand)
{
    AddGroupNamed("Filter Group 1");
    EXPECT_EQ(Run(new CAddFilterMaskCmd(1, true, false)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CDeleteFilterMaskCmd(1)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CDeleteFilterCmd(1, -1)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CDeleteFilterCmd(0, 0)), CmdResult::NothingDone) << "the group has no items";
    EXPECT_EQ(Run(new DeleteQuenvelFiltersCmd), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CDeleteFilterCmd(0, -1)), CmdResult::Done);
    EXPECT_EQ(layer->GetFilterGroupCount(), 0);
    Undo();
    EXPECT_EQ(layer->GetFilterGroupCount(), 1);
    // The refused commands added no step, and the one successful deletion has been undone.
    EXPECT_EQ(Steps(), 0);
}
