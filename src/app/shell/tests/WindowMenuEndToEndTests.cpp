// The Window menu in the running program, offscreen: New Window opens another window on the
// active picture, and the Navigator entry binds the navigator to the active view.
#include "src/app/shell/tests/RunningProgram.h"

#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/app/shell/WindowCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/panels/navigator/NavigatorPropertiesDlg.h"
#include "src/view/navigator/Navigator.h"

#include <QMdiArea>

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
