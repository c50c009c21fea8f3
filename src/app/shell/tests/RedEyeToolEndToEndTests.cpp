// The red-eye tool in the running program, offscreen: a click on a red pupil takes the red out
// of it, and only of it, as one undo step that undo takes back.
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

using RedEyeToolEndToEnd = RunningProgram;

TEST_F(RedEyeToolEndToEnd, AClickOnAPupilCorrectsItAsOneStep)
{
    Start(QSize(200, 100), qRgb(128, 128, 128));
    CTavrinDoc& doc = *Active();
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    CLayer& layer = *doc.GetActiveLayer();
    // Two red pupils: at (50, 50) and at (150, 50).
    for (const int cx : {50, 150})
        for (int y = 46; y <= 54; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x) {
                BYTE* p = layer.GetBitmap()->GetRow(y) + 4 * x;
                p[0] = p[1] = 40;
                p[2] = 220;
            }
    // GetPixelAt answers a COLORREF: red in the low byte.
    const auto red = [&](CPoint at) { return layer.GetPixelAt(at) & 0xFF; };
    Command(ID_TOOL_REDEYE);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_REDEYE));
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();

    SendViewMouse(view, QEvent::MouseMove, {50, 50});
    SendViewMouse(view, QEvent::MouseButtonPress, {50, 50});
    SendViewMouse(view, QEvent::MouseButtonRelease, {50, 50});
    EXPECT_LT(red({50, 50}), 100u);
    EXPECT_LT(red({53, 53}), 100u) << "the whole pupil";
    EXPECT_EQ(red({150, 50}), 220u) << "the other eye is left alone";
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    stack.Undo();
    EXPECT_EQ(red({50, 50}), 220u);
}
