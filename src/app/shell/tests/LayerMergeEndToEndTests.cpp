// The Layers menu's merge, align and new-layer rows in the running program, offscreen.
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/app/shell/tests/RunningProgram.h"

#include "platform/ui/core/CmdUI.h"

namespace {

struct LayerMergeEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(12, 8), qRgb(255, 0, 0)); }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.IsEnabled();
    }
};

} // namespace

TEST_F(LayerMergeEndToEnd, MergeVisibleThroughTheMenuMergesIntoTheBackgroundAndUndoes)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    Command(ID_LAYER_DUPLICATE);
    ASSERT_EQ(doc.GetLayerCount(), 2);
    CLayer* copy = doc.GetTopLayer();
    copy->FillColour(0xFF0000, 100, nullptr, 7);
    EXPECT_FALSE(Enabled(ID_ALIGN_LEFT)) << "one layer selected";

    ASSERT_TRUE(Enabled(ID_LAYER_MERGE_VISIBLE));
    Command(ID_LAYER_MERGE_VISIBLE);
    ASSERT_EQ(doc.GetLayerCount(), 1);
    EXPECT_EQ(doc.GetBottomLayer()->GetName(), "Background");
    EXPECT_TRUE(doc.IsBackgroundLayer(doc.GetBottomLayer()));
    EXPECT_EQ(doc.GetBottomLayer()->GetPixelAt(CPoint(5, 5)), 0xFFFF0000u);

    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 2);
    stack->Undo();
    ASSERT_EQ(doc.GetLayerCount(), 2);
    EXPECT_EQ(doc.GetBottomLayer()->GetPixelAt(CPoint(5, 5)), 0xFF0000FFu);
}
