// Switching a filter layer's groups, filters, group masks and Quenvel set: guards, the state
// that already holds, and undo on the layer by id.
#include "src/commands/layers/stack/FilterToggleCmds.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/util/region/Region.h"

#include "platform/raster/filters/AdjustmentParams.h"

namespace {

// Every test starts with a plain layer below a selected filter layer. The filter layer's one group
// has both a mask and an invert filter, so groups, filters and masks can each be switched at index
// 0.
struct FilterToggleTest : LayerDocTest {
    CFilterLayer* layer = nullptr;
    CLayer* plain = nullptr;
    FilterToggleTest()
    {
        plain = Add(MakeLayer("plain"));
        auto made = std::make_unique<CFilterLayer>();
        made->SetSourceBitmap(MakeLayer("source")->GetBitmap());
        layer = static_cast<CFilterLayer*>(Add(std::move(made)));
        auto mask = std::make_unique<CRegion>();
        mask->Create(CRect(0, 0, 4, 4), 255, 8);
        auto group = std::make_unique<FilterGroup>("G", 100, 0, std::move(mask));
        group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
        layer->AddFilterGroup(std::move(group));
        Select({layer});
    }
};

} // namespace

TEST_F(FilterToggleTest, AGroupOrAFilterSwitchesOnTheNamedOrActiveLayerAndUndoes)
{
    // Item -1 switches the whole group and item 0 its first filter.
    for (const int item : {-1, 0}) {
        // An empty id means the active layer and the other names it outright; here both lead to
        // the same layer and must act alike.
        for (const GUID& id : {GUID(), layer->GetId()}) {
            ASSERT_EQ(Run(new CEnableEffectCmd(id, 0, item, false)), CmdResult::Done) << item;
            EXPECT_FALSE(layer->IsFilterEnabled(0, item));
            // The state already holds, so no step is added, and the undo that follows takes back
            // the first switch.
            EXPECT_EQ(Run(new CEnableEffectCmd(id, 0, item, false)), CmdResult::NothingNeeded);
            Undo();
            EXPECT_TRUE(layer->IsFilterEnabled(0, item)) << item;
        }
    }
    // The group has no filter 3.
    EXPECT_EQ(Run(new CEnableEffectCmd(GUID(), 0, 3, false)), CmdResult::NothingDone);
    // With a plain layer active the empty id no longer leads to a filter layer, so the command
    // refuses.
    Select({plain});
    EXPECT_EQ(Run(new CEnableEffectCmd(GUID(), 0, 0, false)), CmdResult::NothingDone);
    // Named by id, the layer need not be active.
    ASSERT_EQ(Run(new CEnableEffectCmd(layer->GetId(), 0, 0, false)), CmdResult::Done);
    EXPECT_FALSE(layer->IsFilterEnabled(0, 0));
}

TEST_F(FilterToggleTest, AGroupMaskSwitchesOnTheActiveLayerOnlyAndUndoes)
{
    // This command takes a group index but no id, so it can reach only the active layer.
    ASSERT_EQ(Run(new CEnableFilterMaskCmd(0, false)), CmdResult::Done);
    EXPECT_FALSE(layer->GetFilterGroup(0)->IsMaskEnabled());
    Undo();
    EXPECT_TRUE(layer->GetFilterGroup(0)->IsMaskEnabled());
    // There is just group 0, so index 1 is refused.
    EXPECT_EQ(Run(new CEnableFilterMaskCmd(1, false)), CmdResult::NothingDone);
    Select({plain});
    EXPECT_EQ(Run(new CEnableFilterMaskCmd(0, false)), CmdResult::NothingDone);
}

TEST_F(FilterToggleTest, QuenvelSwitchesAnExistingSetAndUndoes)
{
    // Without a set there is nothing to switch, which is a refusal and not a state that already
    // holds.
    EXPECT_EQ(Run(new EnableQuenvelFiltersCmd(GUID(), false)), CmdResult::NothingDone);
    // Any parameters will do, as the test looks only at whether the set is enabled. The pointer
    // has the base type because it is passed by reference.
    std::unique_ptr<CFilterParams> quenvel = std::make_unique<CInvertParams>();
    ASSERT_TRUE(layer->SetQuenvelParams(quenvel));
    // Setting the parameters also enables them, so the command below has something to switch off.
    ASSERT_TRUE(layer->IsQuenvelEnabled());
    ASSERT_EQ(Run(new EnableQuenvelFiltersCmd(GUID(), false)), CmdResult::Done);
    EXPECT_FALSE(layer->IsQuenvelEnabled());
    // Switching off again adds no step, so the undo restores the enabled state from before the
    // first run.
    EXPECT_EQ(Run(new EnableQuenvelFiltersCmd(GUID(), false)), CmdResult::NothingNeeded);
    Undo();
    EXPECT_TRUE(layer->IsQuenvelEnabled());
}
