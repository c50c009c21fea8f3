// Renaming a filter group and setting blend options of a group or one filter, with undo.
#include "src/commands/layers/stack/FilterLayerOptionsCmds.h"
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"

#include "platform/raster/filters/AdjustmentParams.h"

// Every test starts with a selected filter layer whose group 0 holds one invert filter at opacity
// 100 and blend mode 0. The commands reach it by group and item index.
struct FilterLayerOptionsTest : LayerDocTest {
    CFilterLayer* layer = nullptr;
    FilterLayerOptionsTest()
    {
        auto made = std::make_unique<CFilterLayer>();
        auto source = MakeLayer("source");
        made->SetSourceBitmap(source->GetBitmap());
        layer = static_cast<CFilterLayer*>(Add(std::move(made)));
        auto group = std::make_unique<FilterGroup>();
        group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
        layer->AddFilterGroup(std::move(group));
        Select({layer});
    }
    ~FilterLayerOptionsTest() override
    {
        // The dialogs are set on the command classes and not on one command, so they would carry
        // over into later tests if they were not cleared.
        SetFilterGroupNameCmd::SetNameDialog(nullptr);
        CSetFilterLayerBlendOptionsCmd::SetOptionsDialog(nullptr);
    }
};

TEST_F(FilterLayerOptionsTest, BlendOptionsOfAGroupOrAFilterUndoAndAMissingFilterIsRefused)
{
    // Item -1 stands for the group itself and item 0 for its first filter. Both go through the
    // same command and the same checks.
    for (const int item : {-1, 0}) {
        ASSERT_EQ(Run(new CSetFilterLayerBlendOptionsCmd(0, item, 3, 40)), CmdResult::Done) << item;
        EXPECT_EQ(layer->GetFilterItem(0, item)->GetOpacity(), 40);
        EXPECT_EQ(layer->GetFilterItem(0, item)->GetBlendMode(), 3);
        // Undo must give back opacity 100 and mode 0.
        Undo();
        EXPECT_EQ(layer->GetFilterItem(0, item)->GetOpacity(), 100) << item;
        EXPECT_EQ(layer->GetFilterItem(0, item)->GetBlendMode(), 0) << item;
    }
    // The group has just one filter, so item 5 does not exist and no options can be set.
    EXPECT_EQ(Run(new CSetFilterLayerBlendOptionsCmd(0, 5, 3, 40)), CmdResult::NothingDone);
}

TEST_F(FilterLayerOptionsTest, TheOptionsDialogChoosesTheValuesOrCancelsWithoutAStep)
{
    // Cancel comes first, while the history is still empty, so the count must stay 0 and then
    // become 1 once the dialog is accepted.
    for (const bool ok : {false, true}) {
        // The dialog gets the command's own values, mode 3 and opacity 40, to start from and
        // overwrites them by reference. It does so even when it returns false, which shows that a
        // cancelled dialog's values are dropped.
        CSetFilterLayerBlendOptionsCmd::SetOptionsDialog([ok](CTavrinDoc&, CFilterLayer&, int, int item, int& mode, int& opacity) {
            EXPECT_EQ(item, -1);
            EXPECT_EQ(opacity, 40);
            mode = 5;
            opacity = 70;
            return ok;
        });
        EXPECT_EQ(Run(new CSetFilterLayerBlendOptionsCmd(0, -1, 3, 40)), ok ? CmdResult::Done : CmdResult::Cancelled);
        // Accepting gives the dialog's 70, not the 40 the command was built with; cancelling
        // leaves the layer's 100.
        EXPECT_EQ(layer->GetFilterItem(0, -1)->GetOpacity(), ok ? 70 : 100);
        EXPECT_EQ(Steps(), ok ? 1 : 0);
    }
}

TEST_F(FilterLayerOptionsTest, RenamingAsksEveryTimeCancellingLeavesNoStepAndUndoGivesTheNameBack)
{
    const std::string before = layer->GetFilterGroup(0)->GetName();
    SetFilterGroupNameCmd::SetNameDialog([](std::string&) { return false; });
    // An empty id stands for the active layer.
    EXPECT_EQ(Run(new SetFilterGroupNameCmd(GUID(), 0)), CmdResult::Cancelled);
    EXPECT_EQ(Steps(), 0);

    SetFilterGroupNameCmd::SetNameDialog([](std::string& name) {
        name = "Sharpen";
        return true;
    });
    auto* rename = new SetFilterGroupNameCmd(layer->GetId(), 0);
    // Even a command that is not interactive asks: the new name can come only from the dialog, so
    // reading Sharpen below proves that it ran. The setting has to be made before Run, hence the
    // named pointer.
    rename->SetInteractive(false);
    ASSERT_EQ(Run(rename), CmdResult::Done);
    EXPECT_EQ(layer->GetFilterGroup(0)->GetName(), "Sharpen");
    Undo();
    EXPECT_EQ(layer->GetFilterGroup(0)->GetName(), before);
    // There is no group 4, so the command refuses although the dialog would accept.
    EXPECT_EQ(Run(new SetFilterGroupNameCmd(GUID(), 4)), CmdResult::NothingDone);
}

TEST_F(FilterLayerOptionsTest, AFilterWithoutEditorNeedsParametersAndSettingThemUndoes)
{
    // No editor is set in this test, so null parameters leave the command with nothing to apply.
    EXPECT_EQ(Run(new CSetFilterLayerParamsCmd(0, 0, nullptr)), CmdResult::NothingDone);
    const CFilterParams* before = layer->GetFilterParams(0, 0);
    ASSERT_EQ(Run(new CSetFilterLayerParamsCmd(0, 0, std::make_unique<CInvertParams>())), CmdResult::Done);
    // Old and new parameters are both of the invert kind, so the object's address is compared to
    // show that it was replaced.
    EXPECT_NE(layer->GetFilterParams(0, 0), before);
    EXPECT_EQ(Steps(), 1);
    // Group 3 does not exist, so valid parameters are refused as well.
    EXPECT_EQ(Run(new CSetFilterLayerParamsCmd(3, 0, std::make_unique<CInvertParams>())), CmdResult::NothingDone);
}

TEST_F(FilterLayerOptionsTest, TheEditorOfTheFiltersKindSuppliesTheParametersOrCancels)
{
    // The fixture's invert group has index 0, so this one, with a threshold at level 10, becomes
    // group 1.
    auto group = std::make_unique<FilterGroup>();
    auto threshold = std::make_unique<CThresholdParams>();
    threshold->m_level = 10;
    group->AddItem(std::make_unique<FilterParamsItem>(std::move(threshold), 100, 0, nullptr));
    layer->AddFilterGroup(std::move(group));
    int askedKind = -1;
    // This editor cancels when it is given parameters to start from and otherwise supplies level
    // 77, so one editor covers both outcomes. It also notes the kind of filter it was asked for.
    CSetFilterLayerParamsCmd::SetEditor([&](CTavrinDoc&, CFilterLayer&, int, int, int kind, const CFilterParams* start,
                                            std::unique_ptr<CFilterParams>& edited) {
        askedKind = kind;
        if (start) return int(CmdResult::Cancelled);
        auto accepted = std::make_unique<CThresholdParams>();
        accepted->m_level = 77;
        edited = std::move(accepted);
        return int(CmdResult::Done);
    });
    // Null parameters reach the editor as a null start, so it fills in level 77 and the command
    // applies it.
    ASSERT_EQ(Run(new CSetFilterLayerParamsCmd(1, 0, nullptr)), CmdResult::Done);
    EXPECT_EQ(askedKind, 1) << "an adjustment dialog";
    EXPECT_EQ(static_cast<const CThresholdParams*>(layer->GetFilterParams(1, 0))->m_level, 77);
    // Parameters given to the command are passed on as the start, so the editor cancels. No step
    // is added, and the undo below takes back the change to 77 and returns to 10.
    EXPECT_EQ(Run(new CSetFilterLayerParamsCmd(1, 0, std::make_unique<CThresholdParams>())), CmdResult::Cancelled);
    Undo();
    EXPECT_EQ(static_cast<const CThresholdParams*>(layer->GetFilterParams(1, 0))->m_level, 10);
    // The editor refers to a local variable of this test, so it has to be removed before the test
    // ends.
    CSetFilterLayerParamsCmd::SetEditor(nullptr);
}
