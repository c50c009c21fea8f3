// Define Brush in the running program, offscreen: a brush defined from a 200 x 100 selection
// whose left half is black becomes the paintbrush's tip, and one click of the paintbrush
// paints that shape (black on the left, nothing on the right) as one undo step.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushMt.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/CommandRegistry.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <cstring>

using DefineBrushEndToEnd = RunningProgram;

TEST_F(DefineBrushEndToEnd, ABrushDefinedFromASelectionPaintsItsShapeAsOneStep)
{
    Start(QSize(400, 300), qRgb(255, 255, 255));
    CTavrinDoc& doc = *Active();
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    CLayer& layer = *doc.GetActiveLayer();
    // Black in the left half of the area to be selected.
    for (int y = 20; y < 120; ++y)
        for (int x = 20; x < 120; ++x) std::memcpy(layer.GetBitmap()->GetRow(y) + x * 4, "\0\0\0\xFF", 4);
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(20, 20, 220, 120), 255, 8);
    doc.SetSelectionRegion(std::move(selection));

    Command(ID_TOOL_PAINTBRUSH);
    CToolManager::Instance().OnIdle();
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PAINTBRUSH));
    std::unique_ptr<CCmd> made = ProgramCommands().Create("CDefineBrushCmd");
    ASSERT_TRUE(made);
    Kernel::CPtr<CCmd> define(made.release());
    define->SetDocument(&doc);
    {
        CmdSession session(nullptr);
        EXPECT_EQ(session.Execute(define), CmdResult::Done);
    }
    auto* paintbrush = dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
    ASSERT_TRUE(paintbrush);
    ASSERT_TRUE(dynamic_cast<VirUVBitmapBrushTip*>(paintbrush->GetBrushTip()));
    EXPECT_EQ(paintbrush->GetBrushTip()->GetSize(), CSize(200, 100));

    doc.SetSelectionRegion(nullptr);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();
    SendViewMouse(view, QEvent::MouseButtonPress, {200, 220});
    SendViewMouse(view, QEvent::MouseButtonRelease, {200, 220});
    // The dab's left half is the black of the selection, its right half paints nothing.
    EXPECT_EQ(layer.GetPixelAt({150, 220}), 0xFF000000u);
    EXPECT_EQ(layer.GetPixelAt({250, 220}), 0xFFFFFFFFu);
    EXPECT_EQ(layer.GetPixelAt({150, 280}), 0xFFFFFFFFu);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Paint");
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({150, 220}), 0xFFFFFFFFu);
}
