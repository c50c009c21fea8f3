// The view tools in the running program, offscreen: the zoom tool chosen on the toolbar shows
// its options, zooms a document window about the clicked point, and Space-dragging scrolls
// the image.
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/ViewToolControls.h"
#include "src/tools/view/ZoomMt.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewZoom.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The scratch folders are a base class, so they are in place before the program object is
// constructed and remain until after it is destroyed.
struct ToolsEndToEnd : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    CTavrinApp app;

    // The main window is deleted while the program is still initialised; ExitInstance comes after
    // it.
    void TearDown() override
    {
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    // Follows Qt's convention: a move names no button of its own and reports the pressed ones in
    // held, while a release names the left button and no longer lists it as held.
    void Mouse(CTavrinView& view, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, view.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    // The key is sent straight to the view, so it does not matter which widget has the focus.
    void Space(CTavrinView& view, QEvent::Type type)
    {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(&view, &event);
    }
};

} // namespace

TEST_F(ToolsEndToEnd, TheZoomButtonZoomsAboutTheClickAndSpaceDragsTheImage)
{
    const std::string path = files.filePath("wide.png").toStdString();
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    // Set before InitInstance, which reads the arguments and opens the picture; the active view
    // below shows it.
    app.m_arguments = {"Lumvex", "-Regression", path};
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();

    CXTPControl* zoomButton = frame->GetCommandBars()->GetToolBar(kStandardBarId)->GetControls()->FindControl(ID_TOOL_ZOOM);
    ASSERT_NE(zoomButton, nullptr);
    // Goes through the button's own action instead of sending the command, so the link from the
    // toolbar to the tool is tested too.
    zoomButton->GetAction()->trigger();
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
    // Its options fill the context bar, and their boxes switch the tool's settings.
    CXTPToolBar* context = frame->GetContextToolbar();
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->GetControls()->FindControl(int(ID_ZOOM_RESIZE_WINDOWS_TO_FIT)), nullptr);
    ASSERT_NE(context->GetControls()->FindControl(int(ID_ZOOM_ALL_WINDOWS)), nullptr);
    auto* zoomTool = dynamic_cast<CZoomMt*>(CToolManager::Instance().GetTool(ID_TOOL_ZOOM));
    ASSERT_NE(zoomTool, nullptr);
    // The command is a toggle. Sending it twice shows both directions and leaves the setting off,
    // so the click below concerns one window.
    frame->SendMessage(WM_COMMAND, ID_ZOOM_ALL_WINDOWS);
    EXPECT_TRUE(zoomTool->GetZoomAllWindows());
    frame->SendMessage(WM_COMMAND, ID_ZOOM_ALL_WINDOWS);
    EXPECT_FALSE(zoomTool->GetZoomAllWindows());

    // One to two is half size, so ScaleByZoom(1000) gives 500. That is the level from which the
    // expected next step is computed below.
    view.SetZoom(1, 2);
    const CPoint middle = view.GetViewRect().CenterPoint();
    // At half size, 30 and 20 view pixels are 60 and 40 image pixels from the middle. That is far
    // beyond the tolerance of 2, so a zoom that did not centre on the click would be noticed.
    const QPoint click(middle.x + 30, middle.y + 20);
    // Noted before the click, because the zoom changes how view points map to the image.
    const CPoint clicked = view.ViewToDoc(CPoint(click.x(), click.y()));
    Mouse(view, QEvent::MouseButtonPress, click, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, click, Qt::NoButton);
    EXPECT_EQ(view.ScaleByZoom(1000), GetNextZoomLevel(500, true));
    const CPoint centre = view.ViewToDoc(view.GetViewRect().CenterPoint());
    EXPECT_LE(std::abs(centre.x - clicked.x) + std::abs(centre.y - clicked.y), 2) << "centred on the clicked point";

    const CPoint before = view.GetDocumentPlacement().TopLeft();
    // Space stays down for the whole drag and is released only after the mouse button.
    Space(view, QEvent::KeyPress);
    Mouse(view, QEvent::MouseButtonPress, {240, 230}, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, {200, 200}, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, {200, 200}, Qt::NoButton);
    Space(view, QEvent::KeyRelease);
    // The pointer goes from (240, 230) to (200, 200), so the image has to move by -40 and -30.
    EXPECT_EQ(view.GetDocumentPlacement().TopLeft(), CPoint(before.x - 40, before.y - 30)) << "the image followed";
    EXPECT_EQ(view.ScaleByZoom(1000), GetNextZoomLevel(500, true)) << "Space took the drag from the zoom tool";
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
}
