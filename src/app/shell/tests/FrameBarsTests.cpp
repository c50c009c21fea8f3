#include "FrameFixture.h"

#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/XTPContextBar.h"
#include "src/app/shell/XTPGap.h"

#include <QImage>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

std::unique_ptr<CXTPControl> CreateControl(CMainFrame* frame, int id, bool onToolBar, LRESULT* answer = nullptr)
{
    XTPCreateControlRequest request;
    request.nID = id;
    request.bToolBar = onToolBar;
    LRESULT result = frame->SendMessage(XTPM_CREATECONTROL, 0, LPARAM(&request));
    if (answer) *answer = result;
    return std::unique_ptr<CXTPControl>(request.pControl);
}

std::unique_ptr<CXTPCommandBar> CreateFlyout(CMainFrame* frame, int id)
{
    XTPCreateBarRequest request;
    request.nID = id;
    frame->SendMessage(XTPM_CREATECOMMANDBAR, 0, LPARAM(&request));
    return std::unique_ptr<CXTPCommandBar>(request.pCommandBar);
}

} // namespace

TEST_F(FrameTest, TheBarsAreBuiltFromTheirTables)
{
    Load();
    CXTPCommandBars* bars = frame->GetCommandBars();
    ASSERT_NE(bars->GetMenuBar(), nullptr);
    EXPECT_EQ(bars->GetMenuBar()->GetControls()->GetCount(), 9);
    for (const ToolBarDef& def : FrameToolBars()) {
        CXTPToolBar* bar = bars->GetToolBar(def.barId);
        ASSERT_NE(bar, nullptr) << def.barId;
        EXPECT_EQ(bar->GetIconSize(), CSize(18, 18));
        EXPECT_EQ(bar->GetSite(), frame.data());
    }
    EXPECT_NE(dynamic_cast<XTPContextBar*>(frame->GetContextToolbar()), nullptr);
    EXPECT_FALSE(frame->GetContextToolbar()->IsCustomizable());
    EXPECT_EQ(bars->GetToolBar(kToolsBarId)->GetPosition(), xtpBarLeft);
    EXPECT_EQ(bars->GetToolBar(kToolsBarId)->GetControls()->GetCount(), 20);
    // Every icon of the table exists.
    CXTPImageManager images;
    EXPECT_EQ(images.SetIcons(FrameIconTable()), int(FrameIconTable().size()));
    EXPECT_FALSE(bars->GetImageManager()->GetIcon(57600).isNull());

    // The fly-out buttons on the Tools bar show the member last chosen.
    CXTPControl* quickShapes = bars->GetToolBar(kToolsBarId)->GetControls()->FindControl(269);
    ASSERT_NE(dynamic_cast<CXTPControlPopup*>(quickShapes), nullptr);
    EXPECT_EQ(quickShapes->GetType(), xtpControlSplitButtonPopup);
    EXPECT_EQ(quickShapes->GetUserFlags(), 5u);
}

TEST_F(FrameTest, ControlsComeFromTheBarControlTable)
{
    Load();
    auto label = CreateControl(frame, 1450, true);
    EXPECT_NE(dynamic_cast<CXTPControlLabel*>(label.get()), nullptr);
    EXPECT_EQ(label->GetCaption(), "");

    auto workspace = CreateControl(frame, 12018, true);
    ASSERT_NE(dynamic_cast<CXTPControlComboBox*>(workspace.get()), nullptr);
    EXPECT_EQ(workspace->GetWidth(), 160);

    auto gap = CreateControl(frame, 4444, true);
    ASSERT_NE(dynamic_cast<CXTPGap*>(gap.get()), nullptr);
    EXPECT_EQ(gap->GetSize(), CSize(4, 0));
    EXPECT_EQ(gap->GetFlags(), DWORD(26));

    // A fly-out names its type and style; the kit makes it.
    LRESULT answer = 0;
    auto flyout = CreateControl(frame, 12613, true, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(flyout, nullptr);

    // An id the table lacks goes to the current tool, and without one is declined.
    auto none = CreateControl(frame, 9999, true, &answer);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(FrameTest, QuickShapeFlyoutsAreFiveColumnTearOffToolbars)
{
    Load();
    struct Case {
        int id;
        UINT tearOffId;
        const char* title;
    };
    for (const Case& c : {Case{269, 814, "QuickShapes"}, Case{11897, 812, "QuickSelections"}}) {
        auto bar = CreateFlyout(frame, c.id);
        auto* toolBar = dynamic_cast<CXTPPopupToolBar*>(bar.get());
        ASSERT_NE(toolBar, nullptr) << c.id;
        EXPECT_EQ(toolBar->GetColumns(), 5);
        EXPECT_EQ(toolBar->GetWidth(), 120);
        EXPECT_TRUE(toolBar->IsTearOffPopup());
        EXPECT_EQ(toolBar->GetTearOffId(), c.tearOffId);
        EXPECT_EQ(toolBar->GetTearOffWidth(), 120);
        EXPECT_EQ(toolBar->GetTitle(), c.title);
        EXPECT_EQ(toolBar->GetControls()->GetCount(), 25);
        EXPECT_TRUE(toolBar->GetMenu()->isTearOffEnabled());
    }

    auto crop = CreateFlyout(frame, 12613);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(dynamic_cast<CXTPPopupToolBar*>(crop.get()), nullptr); // one column
    auto* popup = static_cast<CXTPPopupBar*>(crop.get());
    EXPECT_EQ(popup->GetTearOffId(), 1129u);
    EXPECT_EQ(popup->GetTitle(), "Crop Tools");
    EXPECT_EQ(popup->GetControls()->GetAt(0)->GetID(), 11888);
    EXPECT_EQ(popup->GetControls()->GetAt(0)->GetStyle(), xtpButtonIconAndCaption);

    EXPECT_EQ(CreateFlyout(frame, 1450), nullptr); // a label has no fly-out
}

TEST_F(FrameTest, TheContextToolbarIsRebuiltOnlyForAnotherToolUnlessForced)
{
    Load();
    auto* paint = new TestTool(11824, {1450, 0, 4444});
    auto* other = new TestTool(11823);
    CToolManager::Instance().AddTool(paint);
    CToolManager::Instance().AddTool(other);

    CToolManager::Instance().SelectTool(11824);
    CToolManager::Instance().SelectTool(11824);
    EXPECT_EQ(paint->fills, 1);
    frame->UpdateContextToolbar(paint, true);
    EXPECT_EQ(paint->fills, 2);

    CXTPControls* controls = frame->GetContextToolbar()->GetControls();
    ASSERT_EQ(controls->GetCount(), 2);
    EXPECT_FALSE(controls->GetAt(0)->GetBeginGroup());
    EXPECT_TRUE(controls->GetAt(1)->GetBeginGroup()); // after the 0
    EXPECT_EQ(frame->FindContextToolbarControl(4444), controls->GetAt(1));
    EXPECT_EQ(paint->initialised, (std::vector<int>{1450, 4444, 1450, 4444}));
    EXPECT_EQ(controls->GetAt(0)->GetTooltip(), ""); // caption labels have no tooltip

    CToolManager::Instance().SelectTool(11823);
    EXPECT_EQ(other->fills, 1);
    EXPECT_EQ(controls->GetCount(), 0); // the paint tool's options are gone
}

TEST_F(FrameTest, TheHideAllToggleShowsAgainOnlyWhatItHid)
{
    Load();
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* photo = bars->GetToolBar(kPhotoStudioBarId);
    photo->SetVisible(false); // hidden by the user
    frame->GetStatusBar()->hide();

    frame->ToggleAllBars();
    for (UINT id : {kStandardBarId, kToolsBarId, kContextBarId, kWorkspaceBarId, kPhotoStudioBarId})
        EXPECT_FALSE(bars->GetToolBar(id)->IsVisible()) << id;
    EXPECT_TRUE(frame->GetStatusBar()->isHidden());

    frame->ToggleAllBars();
    for (UINT id : {kStandardBarId, kToolsBarId, kContextBarId, kWorkspaceBarId})
        EXPECT_TRUE(bars->GetToolBar(id)->IsVisible()) << id;
    EXPECT_FALSE(photo->IsVisible());
    EXPECT_TRUE(frame->GetStatusBar()->isHidden());

    Command(ID_TOGGLE_ALL_BARS); // the command does the same
    EXPECT_FALSE(bars->GetToolBar(kStandardBarId)->IsVisible());
}

TEST_F(FrameTest, BarsShowAfterARestartAsTheyShowedAtExit)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Load();
        frame->show();
        if (frame->GetStatusBar()->isHidden() == shown) Command(ID_VIEW_STATUS_BAR); // Window > Hintline
        frame->GetCommandBars()->GetToolBar(kPhotoStudioBarId)->SetVisible(shown);
        ASSERT_EQ(frame->GetStatusBar()->isHidden(), !shown);
        frame->SendMessage(WM_CLOSE); // Exit
        delete frame.data();

        Load();
        EXPECT_EQ(frame->GetStatusBar()->isHidden(), !shown);
        EXPECT_EQ(frame->GetCommandBars()->GetToolBar(kPhotoStudioBarId)->IsVisible(), shown);
        delete frame.data();
    }
}

TEST_F(FrameTest, Screenshot)
{
    Load();
    frame->resize(1280, 800);
    frame->show();
    QMdiSubWindow* document = frame->GetMDIClient()->addSubWindow(new QWidget);
    document->setWindowTitle("Untitled-1");
    document->resize(640, 480);
    document->show();
    frame->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QImage shot = frame->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1280, 800));
    shot.save("/tmp/lumvex-main-frame.png");

    auto* file = static_cast<CXTPControlPopup*>(frame->GetCommandBars()->GetMenuBar()->GetControls()->GetAt(0));
    QMenu* fileMenu = static_cast<CXTPPopupBar*>(file->GetCommandBar())->GetMenu();
    fileMenu->popup(QPoint(0, 0));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    fileMenu->grab().save("/tmp/lumvex-file-menu.png");
    fileMenu->hide();

    auto* shapes = static_cast<CXTPControlPopup*>(frame->GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(269));
    QMenu* flyout = static_cast<CXTPPopupBar*>(shapes->GetCommandBar())->GetMenu();
    flyout->popup(QPoint(0, 0));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    flyout->grab().save("/tmp/lumvex-flyout.png");
    flyout->hide();
}
