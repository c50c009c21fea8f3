// Changes to an adjustment layer's parameters merge into one undo step per run on one layer.
#include "src/commands/layers/stack/AdjustmentLayerParamsCmd.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"
#include "src/document/layer/AdjustmentLayer.h"

#include "platform/raster/filters/AdjustmentParams.h"

namespace {
// Each call makes a new object, because every layer and command takes its parameters over through
// the unique_ptr.
std::unique_ptr<CThresholdParams> Threshold(int level)
{
    auto params = std::make_unique<CThresholdParams>();
    params->m_level = level;
    return params;
}

int LevelOf(const CLayer* layer)
{
    // Neither cast is checked, so this may be called only for an adjustment layer that holds
    // threshold parameters, never for raster.
    return static_cast<const CThresholdParams*>(static_cast<const CAdjustmentLayer*>(layer)->GetParams())->m_level;
}
} // namespace

struct AdjustmentLayerParamsTest : LayerDocTest {
    CLayer* raster = Add(MakeLayer("Raster"));
    CLayer* first = AddAdjustment();
    CLayer* second = AddAdjustment();

    CLayer* AddAdjustment()
    {
        auto layer = std::make_unique<CAdjustmentLayer>();
        // Both adjustment layers start at level 10, the value an undo has to bring back.
        layer->SetParams(Threshold(10));
        return Add(std::move(layer));
    }
};

TEST_F(AdjustmentLayerParamsTest, ThreeChangesOfOneLayerAreOneStepBackToTheFirstParameters)
{
    Select({first});
    // The levels go 10, 20, 30, 40 in one merged step, so a single undo passes over 30 and 20 and
    // lands on 10.
    for (const int level : {20, 30, 40}) ASSERT_EQ(Run(new CSetAdjustmentLayerParamsCmd(Threshold(level))), CmdResult::Done);
    EXPECT_EQ(LevelOf(first), 40);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(LevelOf(first), 10);
    Redo();
    EXPECT_EQ(LevelOf(first), 40);
}

TEST_F(AdjustmentLayerParamsTest, AnotherLayerStartsANewStepAndARasterLayerIsRefused)
{
    Select({first});
    Run(new CSetAdjustmentLayerParamsCmd(Threshold(20)));
    Select({second});
    Run(new CSetAdjustmentLayerParamsCmd(Threshold(50)));
    // The step for second now lies between, so this change cannot join the earlier one on first
    // and becomes the third step.
    Select({first});
    Run(new CSetAdjustmentLayerParamsCmd(Threshold(30)));
    EXPECT_EQ(Steps(), 3);

    Select({raster});
    EXPECT_EQ(Run(new CSetAdjustmentLayerParamsCmd(Threshold(5))), CmdResult::NothingDone);
}
