// The Window menu in the running program, offscreen: New Window opens another window on the
// active picture, Arrange Icons lines the minimized windows up along the bottom, and the
// Navigator entry binds the navigator to the active view.
#include "src/app/shell/tests/RunningProgram.h"

#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/app/shell/WindowCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/panels/navigator/NavigatorPropertiesDlg.h"
#include "src/view/navigator/Navigator.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

struct WindowMenu : RunningProgram {
    void SetUp() override { Start(QSize(30, 20), qRgb(0, 0, 255)); }
    CMainFrame& Frame() const { return dynamic_cast<CMainFrame&>(*app.m_pMainWnd); }
    qsizetype Windows() const { return Frame().GetMDIClient()->subWindowList().size(); }
};

} // namespace

TEST_F(WindowMenu, NewWindowShowsTheActivePictureInASecondWindow)
{
    CTavrinDoc* document = Active();
    ASSERT_TRUE(Enabled(ID_WINDOW_NEW));
    Command(ID_WINDOW_NEW);
    ASSERT_EQ(Windows(), 2);
    EXPECT_EQ(Active(), document) << "the new window shows the same picture";
    EXPECT_EQ(document->GetViews().size(), 2u);
}

TEST_F(WindowMenu, ArrangeIconsLinesTheMinimizedWindowsUpAlongTheBottom)
{
    ASSERT_NE(OpenWhitePicture(QSize(10, 10), "white.png"), nullptr);
    QMdiArea* area = Frame().GetMDIClient();
    Frame().resize(1200, 800);
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_FALSE(Enabled(ID_WINDOW_ARRANGE)) << "no window is minimized";

    // Restored first: minimizing the maximized active window would maximize the next one.
    for (QMdiSubWindow* window : windows) window->showNormal();
    for (QMdiSubWindow* window : windows) window->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(windows[0]->isMinimized() && windows[1]->isMinimized());
    windows[0]->move(200, 30);
    windows[1]->move(40, 120);
    ASSERT_TRUE(Enabled(ID_WINDOW_ARRANGE));
    Command(ID_WINDOW_ARRANGE);

    const int bottom = area->viewport()->rect().bottom();
    EXPECT_EQ(windows[0]->geometry().bottomLeft(), QPoint(0, bottom));
    EXPECT_EQ(windows[1]->geometry().bottomLeft(), QPoint(windows[0]->geometry().right() + 1, bottom))
        << "side by side";
}

TEST_F(WindowMenu, TheNavigatorEntryBindsTheNavigatorToTheActiveView)
{
    DockTabManager& dock = Frame().GetStudioTabs()->GetDockTabManager();
    auto* tab = dynamic_cast<CNavigatorPropertiesDlg*>(dock.GetDialog(kPaneNavigator));
    ASSERT_NE(tab, nullptr);
    CNavigator& navigator = tab->GetNavigator();
    navigator.resize(120, 90);
    // Bound to the picture without a view: no view frame.
    navigator.Update(Active(), nullptr, 0);
    ASSERT_TRUE(navigator.GetViewFrame().IsRectEmpty());
    Command(ID_WINDOW_TOOLPALETTES_NAVIGATOR);
    EXPECT_FALSE(navigator.GetViewFrame().IsRectEmpty()) << "the active view's frame shows";
}
