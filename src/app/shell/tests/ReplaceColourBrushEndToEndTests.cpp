// The replace colour brush in the running program, offscreen: a stroke paints the foreground
// colour over the pixels near the background colour only, as one undo step, and the layer's
// transparency lock is as before after the stroke and after a stroke cancelled with Esc.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/tools/ToolCommandIds.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QKeyEvent>

using ReplaceColourBrushEndToEnd = RunningProgram;

TEST_F(ReplaceColourBrushEndToEnd, AStrokeReplacesTheBackgroundColourAndKeepsTheLockAsItWas)
{
    // White (the background colour) on the left, grey on the right; the foreground is black.
    Start(QSize(200, 100), qRgb(255, 255, 255));
    CTavrinDoc& doc = *Active();
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    CLayer& layer = *doc.GetActiveLayer();
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) std::memset(layer.GetBitmap()->GetRow(y) + 4 * x, 128, 3);
    Command(ID_TOOL_REPLACE_COLOUR_BRUSH);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_REPLACE_COLOUR_BRUSH));
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();
    const DWORD lockBefore = layer.GetState() & LayerState::LockTransparency;

    SendViewMouse(view, QEvent::MouseMove, {60, 50});
    SendViewMouse(view, QEvent::MouseButtonPress, {60, 50});
    SendViewMouse(view, QEvent::MouseMove, {140, 50});
    SendViewMouse(view, QEvent::MouseButtonRelease, {140, 50});
    EXPECT_EQ(layer.GetPixelAt({80, 50}), 0xFF000000u) << "white became the foreground black";
    EXPECT_EQ(layer.GetPixelAt({120, 50}), 0xFF808080u) << "grey is beyond the tolerance";
    EXPECT_EQ(layer.GetPixelAt({80, 90}), 0xFFFFFFFFu) << "outside the stroke";
    EXPECT_EQ(layer.GetState() & LayerState::LockTransparency, lockBefore);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    stack.Undo();
    EXPECT_EQ(layer.GetPixelAt({80, 50}), 0xFFFFFFFFu);

    // Esc in the middle of a stroke takes it back and leaves the lock as it was.
    SendViewMouse(view, QEvent::MouseButtonPress, {60, 20});
    SendViewMouse(view, QEvent::MouseMove, {90, 20});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &escape);
    SendViewMouse(view, QEvent::MouseButtonRelease, {90, 20});
    EXPECT_EQ(layer.GetPixelAt({75, 20}), 0xFFFFFFFFu);
    EXPECT_EQ(layer.GetState() & LayerState::LockTransparency, lockBefore);
    EXPECT_EQ(stack.UndoSize(), steps);
}
