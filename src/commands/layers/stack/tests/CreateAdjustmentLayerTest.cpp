// A new adjustment layer is one undo step above the active layer, with its own copy of the
// parameters, masked by the selection it takes over or wholly revealed.
#include "src/commands/layers/stack/CreateAdjustmentLayerCmd.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/util/region/Region.h"

#include "platform/raster/filters/AdjustmentParams.h"

namespace {
struct CreateAdjustmentLayerTest : LayerDocTest {
    CLayer* raster = Add(MakeLayer("Raster", CRect(0, 0, 10, 10)));
    // The new layer is placed relative to the active one, so Raster is selected before any test
    // body runs.
    CreateAdjustmentLayerTest() { Select({raster}); }

    // Runs the command with threshold parameters of the given level and returns its result, so
    // that each test can check it before looking at the layer.
    int AddThreshold(int level)
    {
        auto params = std::make_unique<CThresholdParams>();
        params->m_level = level;
        return Run(new CCreateAdjustmentLayerCmd(std::move(params), false));
    }
    // Gives null when the active layer is no adjustment layer. A successful command leaves the new
    // layer active, which is how the tests find it.
    const CAdjustmentLayer* Added() const { return dynamic_cast<const CAdjustmentLayer*>(doc.GetActiveLayer()); }
};
} // namespace

TEST_F(CreateAdjustmentLayerTest, TheLayerComesAboveTheActiveOneAsOneStepWithTheParameters)
{
    ASSERT_EQ(AddThreshold(40), CmdResult::Done);
    const CAdjustmentLayer* layer = Added();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(static_cast<const CThresholdParams*>(layer->GetParams())->m_level, 40);
    EXPECT_EQ(doc.GetLayerBelow(layer), raster);
    ASSERT_NE(layer->GetMask(), nullptr);
    // With no selection the mask reveals everything; (9, 9) is the last pixel inside Raster, as
    // the right and bottom edges of a rectangle are exclusive.
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(9, 9)), 255);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(doc.GetActiveLayer(), raster);
    EXPECT_EQ(Names(doc), "Raster");
}

TEST_F(CreateAdjustmentLayerTest, TheSelectionBecomesTheMaskAndIsDeselected)
{
    auto selection = std::make_unique<CRegion>();
    // The selection covers pixels 2 to 4 both ways, so the mask must hold 255 at (3, 3) and 0 at
    // (8, 8).
    ASSERT_TRUE(selection->Create(CRect(2, 2, 5, 5), 255, 8));
    doc.SetSelectionRegion(std::move(selection));
    ASSERT_EQ(AddThreshold(40), CmdResult::Done);
    const CRegion* mask = Added()->GetMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetValueAt(CPoint(3, 3)), 255);
    EXPECT_EQ(mask->GetValueAt(CPoint(8, 8)), 0);
    // Either no region at all or an empty one counts as deselected.
    EXPECT_TRUE(!doc.GetSelectionRegion() || doc.GetSelectionRegion()->IsEmpty());
    // Adding the layer and dropping the selection share one step, so one undo covers both.
    EXPECT_EQ(Steps(), 1);
}

TEST_F(CreateAdjustmentLayerTest, WithoutParametersNothingIsDone)
{
    // A command built without parameters has nothing to give the layer and must refuse before it
    // records a step.
    EXPECT_EQ(Run(new CCreateAdjustmentLayerCmd), CmdResult::NothingDone);
    EXPECT_EQ(Steps(), 0);
}
