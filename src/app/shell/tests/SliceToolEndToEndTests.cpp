// The Slice Tool in the running program, offscreen: chosen on the standard toolbar, it places,
// drags and deletes slice lines with the mouse in the view, and a right click edits a cell's
// link through the Image Slice dialog; each change is one undo step.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/dialogs/weblinks/WebLinkDlg.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

namespace {

struct SliceToolEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;
    CTavrinDoc* doc = nullptr;

    void SetUp() override
    {
        Start({200, 100}, qRgb(40, 80, 120));
        // The view and document belong to the program and exist only after Start.
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        doc = view->GetDocument();
        // At 1:1 a document pixel is a view pixel, so the drags below can tell position 100 from
        // 101.
        view->SetZoom(1, 1);
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        CXTPControl* button = frame->GetCommandBars()->GetToolBar(kStandardBarId)->GetControls()->FindControl(int(ID_TOOL_SLICE));
        ASSERT_NE(button, nullptr);
        // Triggers the button's action, so the tool is chosen through the toolbar rather than set
        // directly.
        button->GetAction()->trigger();
        ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_SLICE));
    }
    // Takes document coordinates and converts them for the view. The event is delivered at once,
    // so whatever it sets off, a dialog included, has finished when this returns.
    void Mouse(QEvent::Type type, CPoint docPoint, Qt::MouseButton button, Qt::KeyboardModifiers keys)
    {
        const CPoint at = view->DocToView(docPoint);
        const QPointF p(at.x, at.y);
        QMouseEvent event(type, p, view->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button, keys);
        QCoreApplication::sendEvent(view, &event);
    }
    // Moves to the start before pressing, as a real pointer would. With both points equal it is a
    // plain click.
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(QEvent::MouseMove, from, Qt::NoButton, keys);
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, keys);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton, keys);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, keys);
    }
    // True gives the x positions of the vertical lines, false the y positions of the horizontal
    // ones.
    std::vector<std::int32_t> Lines(bool vertical) const { return GetSliceGrid(*doc).GetSlices(vertical).Positions(); }
};

} // namespace

TEST_F(SliceToolEndToEnd, ClicksPlaceLinesDragsMoveAndDeleteThemAndARightClickEditsTheCellsLink)
{
    // A plain click at (50, 40) places a horizontal line at y 40; with Shift, the click at (120,
    // 30) places a vertical one at x 120.
    Drag({50, 40}, {50, 40});
    Drag({120, 30}, {120, 30}, Qt::ShiftModifier);
    EXPECT_EQ(Lines(false), std::vector<std::int32_t>{40});
    EXPECT_EQ(Lines(true), std::vector<std::int32_t>{120});

    // Set before the press, because the press opens the dialog and doesn't return until it has
    // closed. The cast to a reference throws if another dialog appears.
    CDialog::SetRunHook([](CDialog& shown) {
        auto& dialog = dynamic_cast<CImageSliceDlg&>(shown);
        dialog.GetDlgItem(CWebLinkDlg::IDC_URL)->SetWindowText("https://example.org/");
        dialog.GetDlgItem(CWebLinkDlg::IDC_ALT_TEXT)->SetWindowText("Below right");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
    // The point lies right of x 120 and below y 40, so it falls in cell (1, 1), the second column
    // and second row.
    Mouse(QEvent::MouseButtonPress, {150, 70}, Qt::RightButton, Qt::NoModifier);
    CDialog::SetRunHook({});
    ASSERT_NE(GetSliceGrid(*doc).GetImageSlice(1, 1), nullptr);
    EXPECT_EQ(GetSliceGrid(*doc).GetImageSlice(1, 1)->url, "https://example.org/");
    EXPECT_EQ(GetSliceGrid(*doc).GetImageSlice(1, 1)->altText, "Below right");

    // The line is grabbed at y 40, where it was placed, and at x 60, well away from the vertical
    // line. The picture is 100 high, so 100 is the last position a line can take and 101 deletes
    // it.
    Drag({60, 40}, {60, 100}); // to the bottom edge: moved
    EXPECT_EQ(Lines(false), std::vector<std::int32_t>{100});
    EXPECT_EQ(GetSliceGrid(*doc).GetImageSlice(1, 1)->url, "https://example.org/") << "the cell moved with its line";
    Drag({60, 100}, {60, 101}); // past it: deleted
    EXPECT_TRUE(Lines(false).empty());

    // Five steps are on the stack: two lines placed, the link, the move and the deletion. The
    // first undo brings the line back at 100; the next two take back the move and the link,
    // leaving the line at 40 and an empty url.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Lines(false), std::vector<std::int32_t>{100});
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(GetSliceGrid(*doc).GetImageSlice(1, 1)->url, "");
    EXPECT_EQ(Lines(false), std::vector<std::int32_t>{40});
}
