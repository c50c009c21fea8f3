// A filter layer's rows in the Layers tree without a window: a group's mask thumbnail, name
// and expander, the filters' eyes and double-clicks, the context menus and the drops among
// groups, each running its document command.
#include "src/panels/layers/tests/LayersTreeFixture.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/panels/layers/FilterLayerRows.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// The rect is read at the call, so a point taken before a layout change may miss the control
// afterwards.
CPoint CentreOf(const CLXTreeItemCtrl* control)
{
    const CRect& r = control->GetRect();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::unique_ptr<FilterItem> Filter(std::unique_ptr<CFilterParams> params)
{
    return std::make_unique<FilterParamsItem>(std::move(params), 100, 0, nullptr);
}

// A filter layer, active, over a plain layer: group "Masked" (a mask, an Invert) below group
// "Plain" (an Invert and a Texture), its row expanded.
struct FilterRowsTest : ::testing::Test {
    FilterRowsTest()
    {
        plain = f.Add(TreeTestLayer("Plain layer"));
        auto made = std::make_unique<CFilterLayer>();
        made->SetName("Filters");
        made->SetSourceBitmap(TreeTestLayer("source")->GetBitmap());
        made->SetExpanded(true);
        // Add takes the layer over, and the plain pointer kept for the tests owns nothing.
        layer = static_cast<CFilterLayer*>(f.Add(std::move(made)));
        auto mask = std::make_unique<CRegion>();
        mask->Create(CRect(0, 0, 8, 8), 255, 8);
        auto masked = std::make_unique<FilterGroup>("Masked", 100, 0, std::move(mask));
        masked->AddItem(Filter(std::make_unique<CInvertParams>()));
        layer->AddFilterGroup(std::move(masked));
        auto unmasked = std::make_unique<FilterGroup>("Plain", 100, 0, nullptr);
        unmasked->AddItem(Filter(std::make_unique<CInvertParams>()));
        unmasked->AddItem(Filter(std::make_unique<CTextureFilterParams>()));
        layer->AddFilterGroup(std::move(unmasked));
        f.Select(layer);
        // The groups were added after the layer, so the rows are built again here. Clearing the
        // modified flag afterwards lets a test put a set flag down to its own click.
        f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
        f.doc.SetModifiedFlag(false);
    }
    // The editor is static and outlives the fixture, while a test's editor captures locals by
    // reference; left set, a later call would reach variables that are gone.
    ~FilterRowsTest() override { CSetFilterLayerParamsCmd::SetEditor(nullptr); }

    // Searches anew on each call, because an update may replace the rows. A group without a row
    // gives null, which the deletion test relies on.
    CFilterGroupRow* GroupRow(int group) const
    {
        for (const auto& child : f.Row(layer)->GetChildren())
            if (auto* row = dynamic_cast<CFilterGroupRow*>(child.get()); row && row->GetTarget().group == group) return row;
        return nullptr;
    }
    CFilterItemRow* ItemRow(int group, int item) const
    {
        return dynamic_cast<CFilterItemRow*>(GroupRow(group)->GetChildren().at(size_t(item)).get());
    }
    // The point at the row's right end, where no button lies.
    static CPoint Bare(const CLXTreeCtrlItem* row, int dy) { return CPoint(row->GetRect().right - 5, row->GetRect().top + dy); }
    std::string GroupNames() const
    {
        std::string names;
        // Lists from index 0 upwards, so the first name is the lowest group: the fixture starts as
        // "Masked Plain".
        for (int i = 0; i < layer->GetFilterGroupCount(); ++i) names += (i ? " " : "") + layer->GetFilterGroup(i)->GetName();
        return names;
    }

    LayersTreeFixture f;
    CLayer* plain = nullptr;
    CFilterLayer* layer = nullptr;
};

TEST_F(FilterRowsTest, TheRowsShowTheGroupsAndTheirFiltersWithTheirState)
{
    ASSERT_NE(GroupRow(0), nullptr);
    ASSERT_NE(GroupRow(1), nullptr);
    EXPECT_EQ(GroupRow(0)->GetNameButton()->GetText(), "Masked");
    EXPECT_NE(GroupRow(0)->GetMaskThumbnail(), nullptr);
    EXPECT_EQ(GroupRow(1)->GetMaskThumbnail(), nullptr);
    EXPECT_EQ(GroupRow(1)->GetChildren().size(), 2u);
    // Like the layers, the later group is drawn above the earlier one.
    EXPECT_LT(GroupRow(1)->GetRect().top, GroupRow(0)->GetRect().top);
    EXPECT_TRUE(ItemRow(1, 0)->GetEnableButton()->IsChecked());
}

TEST_F(FilterRowsTest, ShiftOnTheMaskThumbnailSwitchesOnlyTheMaskAndAltSelectsTheMaskChannel)
{
    // With the plain layer active, the click has to activate the filter layer as well.
    f.Select(plain);
    f.Click(CentreOf(GroupRow(0)->GetMaskThumbnail()), MK_SHIFT);
    EXPECT_EQ(f.doc.GetActiveLayer(), layer);
    EXPECT_FALSE(layer->GetFilterGroup(0)->IsMaskEnabled());
    EXPECT_EQ(f.doc.GetEditTarget(), EditTarget::LayerPixels);
    EXPECT_FALSE(GroupRow(0)->GetMaskThumbnail()->GetEnabledLook());

    // Group 1 is selected first, so that the change to 0 can be put down to the Alt-click.
    f.doc.SetSelectedFilterGroup(1);
    f.Click(CentreOf(GroupRow(0)->GetMaskThumbnail()), kLXTreeAltKey);
    // Still off from the Shift-click: selecting the mask channel does not enable the mask.
    EXPECT_FALSE(layer->GetFilterGroup(0)->IsMaskEnabled());
    EXPECT_EQ(f.doc.GetSelectedFilterGroup(), 0);
    EXPECT_EQ(f.doc.GetEditTarget(), EditTarget::FilterMask);
    EXPECT_TRUE(GroupRow(0)->GetMaskThumbnail()->IsChecked());
}

TEST_F(FilterRowsTest, AGroupNameSelectsTheCompositeWithoutAMaskAndTheMaskChannelWithOne)
{
    // Group 0 comes again after group 1 to show that the pixel target does not stick once a masked
    // group is clicked.
    const struct {
        int group;
        int target;
    } cases[] = {{0, EditTarget::FilterMask}, {1, EditTarget::LayerPixels}, {0, EditTarget::FilterMask}};
    for (const auto& c : cases) {
        f.Select(plain);
        f.Click(CentreOf(GroupRow(c.group)->GetNameButton()));
        EXPECT_EQ(f.doc.GetActiveLayer(), layer) << c.group;
        EXPECT_EQ(f.doc.GetSelectedFilterGroup(), c.group);
        EXPECT_EQ(f.doc.GetEditTarget(), c.target) << c.group;
    }
}

TEST_F(FilterRowsTest, CollapsingAGroupMarksTheDocumentModifiedAndSurvivesARebuild)
{
    const int expandedHeight = f.Row(layer)->GetHeight();
    f.Click(CentreOf(GroupRow(1)->GetExpandButton()));
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_FALSE(layer->GetFilterGroup(1)->IsExpandedInTab());
    // The group's two filter rows, Invert and Texture, disappear, each of the default height.
    EXPECT_EQ(f.Row(layer)->GetHeight(), expandedHeight - 2 * f.tree.GetDefaultItemHeight());

    // This hint rebuilds the tree, so the collapsed state of the new row has to come from the
    // filter group and not from the old row.
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    EXPECT_FALSE(GroupRow(1)->IsExpanded());
    EXPECT_FALSE(GroupRow(1)->GetExpandButton()->IsChecked());
    EXPECT_TRUE(GroupRow(0)->IsExpanded());
}

TEST_F(FilterRowsTest, AGroupDropsBeforeOrAfterByHalfHeightAndOnlyAmongGroups)
{
    const CFilterGroupRow* top = GroupRow(1);
    // An offset of 5 lies in the upper half of the row and 30 in the lower, giving 0 and 1. The 3
    // expected for a filter or a layer row is the value NotifyDrop ignores.
    EXPECT_EQ(top->GetDropPosition(GroupRow(0), Bare(top, 5)), 0);
    EXPECT_EQ(top->GetDropPosition(GroupRow(0), Bare(top, 30)), 1);
    EXPECT_EQ(top->GetDropPosition(ItemRow(1, 0), Bare(top, 5)), 3);
    EXPECT_EQ(top->GetDropPosition(f.Row(plain), Bare(top, 5)), 3);
    EXPECT_EQ(ItemRow(1, 0)->GetDropPosition(ItemRow(1, 1), Bare(ItemRow(1, 0), 30)), 1);
    EXPECT_EQ(ItemRow(1, 0)->GetDropPosition(GroupRow(0), Bare(ItemRow(1, 0), 30)), 3);

    // Dropped on the upper half of the top group, the bottom group goes above it.
    f.Drag(Bare(GroupRow(0), 18), Bare(GroupRow(1), 5));
    // DropFilterRow counts 1 + 1 = 2 for the place, takes one off because group 0 lay before it,
    // and passes 1.
    EXPECT_EQ(GroupNames(), "Plain Masked");
    GetCommandStack(&f.doc)->Undo();
    EXPECT_EQ(GroupNames(), "Masked Plain");
    // On the lower half of the bottom group, the top one goes below it.
    f.Drag(Bare(GroupRow(1), 18), Bare(GroupRow(0), 30));
    // Here the place is 0 and the moved group 1 lies after it, so nothing is taken off. The undo
    // above makes both drags start from the same order.
    EXPECT_EQ(GroupNames(), "Plain Masked");
}

TEST_F(FilterRowsTest, AnImmediateFilterHasNoEditAndIgnoresDoubleClicksWhileAPanelFilterOpensItsEditor)
{
    std::vector<std::pair<int, int>> edited;
    // Records which filter was asked for and cancels, so that no new parameters are set in either
    // pass.
    CSetFilterLayerParamsCmd::SetEditor([&](CTavrinDoc&, CFilterLayer&, int group, int item, int, const CFilterParams*,
                                            std::unique_ptr<CFilterParams>&) {
        edited.emplace_back(group, item);
        return int(CmdResult::Cancelled);
    });
    std::vector<MenuItemDef> shown;
    // Keeps the menu and answers 0, no choice, so a right press shows the entries without running
    // one.
    f.tree.SetMenuChooser([&](const std::vector<MenuItemDef>& items, CPoint) {
        shown = items;
        return UINT(0);
    });
    for (const auto& [item, editable] : {std::pair{0, false}, std::pair{1, true}}) {
        f.Select(plain);
        // Taken after the selection, whose update may move or replace the rows.
        const CPoint name = CentreOf(ItemRow(1, item)->GetNameButton());
        f.tree.OnRButtonDown(0, name);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().text, "Edit Filter...");
        EXPECT_EQ(shown.front().enabled, editable) << item;
        f.tree.OnLButtonDblClk(0, name);
        EXPECT_EQ(f.doc.GetActiveLayer(), layer);
    }
    // One call in all, from the Texture; the double-click on the Invert activated the layer and
    // opened nothing.
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 1}}));

    // A double-click on the eye switches the filter once and opens nothing.
    const CPoint eye = CentreOf(ItemRow(1, 1)->GetEnableButton());
    // A real double-click arrives as a click followed by the double-click event. If both switched
    // the filter, it would end up enabled again and the check below would fail.
    f.Click(eye);
    f.tree.OnLButtonDblClk(0, eye);
    EXPECT_FALSE(layer->IsFilterEnabled(1, 1));
    EXPECT_EQ(edited.size(), 1u);
}

TEST_F(FilterRowsTest, EyesSwitchAGroupAndAFilterAndUndoSwitchesThemBack)
{
    f.Click(CentreOf(GroupRow(0)->GetEnableButton()));
    f.Click(CentreOf(ItemRow(1, 0)->GetEnableButton()));
    EXPECT_FALSE(layer->IsFilterEnabled(0, -1));
    EXPECT_FALSE(layer->IsFilterEnabled(1, 0));
    EXPECT_FALSE(GroupRow(0)->GetEnableButton()->IsChecked());
    // Undo runs newest first: the filter comes back, then the group, each click being a step of
    // its own.
    GetCommandStack(&f.doc)->Undo();
    EXPECT_TRUE(layer->IsFilterEnabled(1, 0));
    EXPECT_TRUE(ItemRow(1, 0)->GetEnableButton()->IsChecked());
    GetCommandStack(&f.doc)->Undo();
    EXPECT_TRUE(layer->IsFilterEnabled(0, -1));
}

TEST_F(FilterRowsTest, TheGroupMenuOffersMasksAsTheGroupAndSelectionAllowAndRunsTheChoice)
{
    std::vector<MenuItemDef> shown;
    UINT choose = 0;
    // Captures choose by reference, so the end of the test can set a real id while the loop runs
    // with 0.
    f.tree.SetMenuChooser([&](const std::vector<MenuItemDef>& items, CPoint) {
        shown = items;
        return choose;
    });
    // Returns a copy, because the next menu overwrites shown. A missing text records a failure and
    // yields a default item, so the test goes on.
    auto entry = [&](const std::vector<MenuItemDef>& items, const std::string& text) {
        for (const MenuItemDef& item : items)
            if (item.text == text) return item;
        ADD_FAILURE() << text;
        return MenuItemDef();
    };
    const struct {
        int group;
        bool addMask;
        bool deleteMask;
    } cases[] = {{0, false, true}, {1, true, false}};
    for (const auto& c : cases) {
        f.tree.OnRButtonDown(0, CentreOf(GroupRow(c.group)->GetNameButton()));
        const std::vector<MenuItemDef> addMask = entry(shown, "Add Mask").items;
        EXPECT_EQ(entry(addMask, "Reveal All").enabled, c.addMask) << c.group;
        EXPECT_EQ(entry(addMask, "Hide All").enabled, c.addMask) << c.group;
        // Off for both groups, since the test makes no selection.
        EXPECT_FALSE(entry(addMask, "Reveal Selection").enabled) << c.group;
        EXPECT_EQ(entry(shown, "Delete Mask").enabled, c.deleteMask) << c.group;
    }
    // At this point shown holds the menu of the loop's last pass, group 1, and the id taken from
    // it is returned for a press on that same group.
    choose = entry(shown, "Delete Filter Group").id;
    f.tree.OnRButtonDown(0, CentreOf(GroupRow(1)->GetNameButton()));
    EXPECT_EQ(GroupNames(), "Masked");
    // The group left over has index 0, so the lookup for 1 finds no row.
    EXPECT_EQ(GroupRow(1), nullptr);
}

} // namespace
