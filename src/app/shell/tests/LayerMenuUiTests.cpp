// The Layers menu through the main frame's routing: its target runs the layer commands on the
// active document as undo steps and keeps the items' state.
#include "FrameFixture.h"

#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/target/LayerCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"

namespace {

struct LayerMenuTest : FrameTest {
    CTavrinDoc doc;

    void SetUp() override
    {
        FrameTest::SetUp();
        RegisterUndoRecords(ProgramUndoRecords());
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        CCmd::SetActiveDocumentSource([this] { return &doc; });
        Load();
        CommandTargetRegistry targets;
        RegisterLayerTargets(targets);
        frame->CreateCommandTargets(targets);
    }
    void TearDown() override
    {
        CCmd::SetActiveDocumentSource({});
        FrameTest::TearDown();
    }
    CLayer* AddLayer(const char* name, COLORREF colour)
    {
        auto layer = std::make_unique<CLayer>();
        layer->SetName(name);
        layer->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, true);
        layer->FillColour(colour, 100, nullptr, 7);
        CLayer* added = layer.get();
        doc.AddLayer(std::move(layer), true);
        return added;
    }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(frame, true);
        return state.IsEnabled();
    }
};

} // namespace

TEST_F(LayerMenuTest, MoveUpMovesTheLayerAsOneUndoStepAndIsDisabledOnceItIsTopmost)
{
    CLayer* lower = AddLayer("Lower", 0x0000FF);
    AddLayer("Upper", 0x00FF00);
    doc.SetCurrentLayer(lower);
    doc.GetSelectedLayers().Clear();
    doc.GetSelectedLayers().AddLayer(lower, true);
    ASSERT_TRUE(Enabled(ID_LAYERS_ARRANGE_MOVEUP));

    Command(ID_LAYERS_ARRANGE_MOVEUP);
    EXPECT_EQ(doc.GetTopLayer(), lower);
    EXPECT_EQ(doc.GetTopLayer()->GetPixelAt(CPoint(1, 1)), 0xFF0000FFu);
    EXPECT_FALSE(Enabled(ID_LAYERS_ARRANGE_MOVEUP));
    EXPECT_TRUE(Enabled(ID_LAYERS_ARRANGE_MOVEDOWN));

    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 1);
    stack->Undo();
    EXPECT_EQ(doc.GetBottomLayer(), lower);
    EXPECT_TRUE(Enabled(ID_LAYERS_ARRANGE_MOVEUP));
}

TEST_F(LayerMenuTest, WithoutAnActiveDocumentTheArrangeItemsAreDisabled)
{
    CCmd::SetActiveDocumentSource({});
    for (UINT id : {ID_LAYERS_ARRANGE_BRINGTOFRONT, ID_LAYERS_ARRANGE_MOVEUP, ID_LAYERS_ARRANGE_MOVEDOWN,
                    ID_LAYERS_ARRANGE_SENDTOBACK})
        EXPECT_FALSE(Enabled(id)) << id;
}
