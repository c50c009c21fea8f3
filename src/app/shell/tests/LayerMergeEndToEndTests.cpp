// The Layers menu's merge and align rows, and Stroke Path with the paintbrush, in the running
// program, offscreen.
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/paths/PathCmds.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/app/shell/tests/RunningProgram.h"

#include "platform/common/OCMessage.h"
#include "platform/geom2d/O2DCurve.h"
#include "platform/ui/core/CmdUI.h"

namespace {

// Starts from the same kind of 12 x 8 red picture, whose only layer is the background.
struct LayerMergeEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(12, 8), qRgb(255, 0, 0)); }
    // Sends the update through the main window, as a menu would; an id that nothing handles comes
    // back disabled.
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
    CommandAccepted(ID_LAYER_DUPLICATE);
    ASSERT_EQ(doc.GetLayerCount(), 2);
    CLayer* copy = doc.GetTopLayer();
    // The copy is turned blue (COLORREF 0xFF0000) directly, without an undo step, so the merged
    // pixel tells which layer it came from.
    copy->FillColour(0xFF0000, 100, nullptr, 7);
    EXPECT_FALSE(Enabled(ID_ALIGN_LEFT)) << "one layer selected";

    ASSERT_TRUE(Enabled(ID_LAYER_MERGE_VISIBLE));
    Command(ID_LAYER_MERGE_VISIBLE);
    ASSERT_EQ(doc.GetLayerCount(), 1);
    EXPECT_EQ(doc.GetBottomLayer()->GetName(), "Background");
    EXPECT_TRUE(doc.IsBackgroundLayer(doc.GetBottomLayer()));
    // Opaque blue: the copy's colour covered the red of the background it was merged into.
    EXPECT_EQ(doc.GetBottomLayer()->GetPixelAt(CPoint(5, 5)), 0xFFFF0000u);

    LumivexCmdStack* stack = GetCommandStack(&doc);
    // The two steps are the duplicate and the merge. One undo therefore brings back two layers,
    // with the bottom one red again.
    ASSERT_EQ(stack->UndoSize(), 2);
    stack->Undo();
    ASSERT_EQ(doc.GetLayerCount(), 2);
    EXPECT_EQ(doc.GetBottomLayer()->GetPixelAt(CPoint(5, 5)), 0xFF0000FFu);
}

TEST_F(LayerMergeEndToEnd, StrokePathWithThePaintbrushPaintsAlongThePathAsOneStep)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CToolManager::Instance().SelectTool(int(ID_TOOL_PAINTBRUSH));
    auto curve = std::make_unique<O2DCurve>();
    // Path coordinates count 32 units to a pixel: the line runs from (1, 4) to (10, 4) in pixels,
    // so the probed pixel (5, 4) lies on it.
    curve->StartCurve(CPoint(1 * 32, 4 * 32));
    curve->AddLine(CPoint(10 * 32, 4 * 32));
    auto path = std::make_unique<CPath>();
    path->AddItem(std::make_unique<CCurveItem>(std::move(curve)));
    doc.AddPath(std::make_unique<CPathObject>(std::move(path)));
    const DWORD before = doc.GetBottomLayer()->GetPixelAt(CPoint(5, 4));

    EXPECT_EQ(RunOnActiveDocument(new CStrokePathCmd), CmdResult::Done);
    // The test sets no brush colour, so it asks only that the pixel changed, not what it became.
    EXPECT_NE(doc.GetBottomLayer()->GetPixelAt(CPoint(5, 4)), before);
    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_GE(stack->UndoSize(), 1);
    stack->Undo();
    EXPECT_EQ(doc.GetBottomLayer()->GetPixelAt(CPoint(5, 4)), before);

    CToolManager::Instance().SelectTool(int(ID_TOOL_ZOOM));
    EXPECT_EQ(RunOnActiveDocument(new CStrokePathCmd), CmdResult::NothingDone) << "the zoom tool is no brush";

    std::string told;
    // The handler captures the local string, so it must be removed before the test ends; the text
    // is copied because a string_view does not own its characters.
    OCSetMessageHandler([&told](OCMessageKind, std::string_view text) { told = text; });
    CToolManager::Instance().SelectTool(int(ID_TOOL_CLONE));
    EXPECT_EQ(RunOnActiveDocument(new CStrokePathCmd), CmdResult::NothingDone);
    OCSetMessageHandler({});
    EXPECT_EQ(told, "Shift-Click to define clone source");
    // The stroke was the only step and has been undone; the two refused runs added none.
    EXPECT_EQ(stack->UndoSize(), 0);
}
