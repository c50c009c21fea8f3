/*
 * Builds a real main frame and checks its menu bar, toolbars, fly-outs and status bar. Load() puts
 * the frame up, and the tests then reach the bars through GetCommandBars(), through commands and
 * window messages, or through pictures grabbed from the widgets. The two Create helpers send the
 * frame a request for a single control or fly-out and hand the result to the caller. Grabbed
 * pictures are judged by how many colours an area holds, so no reference pictures are needed. A
 * test that needs a second frame deletes the first before it calls Load() again.
 */
#include "FrameFixture.h"

#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/XTPContextBar.h"
#include "src/app/shell/XTPGap.h"

#include "platform/testing/ScratchFolder.h"

#include <QImage>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include <set>

namespace {

// SendMessage returns only after the frame has handled the request, so the request can live on the
// stack. The caller owns the control; it is null when the frame sets none, and the answer then
// tells a handled request from a declined one.
std::unique_ptr<CXTPControl> CreateControl(CMainFrame* frame, int id, bool onToolBar, LRESULT* answer = nullptr)
{
    XTPCreateControlRequest request;
    request.nID = id;
    request.bToolBar = onToolBar;
    LRESULT result = frame->SendMessage(XTPM_CREATECONTROL, 0, LPARAM(&request));
    if (answer) *answer = result;
    return std::unique_ptr<CXTPControl>(request.pControl);
}

// The same exchange for a whole fly-out bar, without the answer: a caller sees a refusal only as
// null.
std::unique_ptr<CXTPCommandBar> CreateFlyout(CMainFrame* frame, int id)
{
    XTPCreateBarRequest request;
    request.nID = id;
    frame->SendMessage(XTPM_CREATECOMMANDBAR, 0, LPARAM(&request));
    return std::unique_ptr<CXTPCommandBar>(request.pCommandBar);
}

// The number of different colours in a rectangle of a picture.
int ColourCount(const QImage& picture, const QRect& rect)
{
    std::set<QRgb> colours;
    // Clipping keeps pixel() within the picture. A rectangle wholly outside becomes empty, the
    // loops do not run and the count is 0, which fails the greater-than checks.
    const QRect inside = rect & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) colours.insert(picture.pixel(x, y));
    return int(colours.size());
}

// A picture as the file it is saved to shows it.
QImage SavedPicture(const QImage& picture, const std::filesystem::path& path)
{
    // The save check does not stop the test, so after a failure the picture read back can be null.
    // RGB32 makes alpha opaque, so its pixels compare directly with the rgb() of an opaque brush
    // colour.
    const QString file = QString::fromStdString(path.string());
    EXPECT_TRUE(picture.save(file));
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Where a widget lies in a window that holds it.
QRect RectIn(const QWidget* widget, const QWidget* window) { return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()); }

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
    // Answer 1 without a control means the request was filled in but creation is left to the
    // sender. Id 9999 below also yields no control but answers 0, so the null pointer alone does
    // not tell the two apart.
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
        // 120 over five columns leaves 24 for each, and the 25 controls checked below fill five
        // rows.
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
    // Ids that no tool of the program holds: once the program's parts are registered in this
    // process, the frame makes all of its tools.
    constexpr int kPaint = 9511, kOther = 9512;
    auto* paint = new TestTool(kPaint, {1450, 0, 4444});
    auto* other = new TestTool(kOther);
    ASSERT_TRUE(CToolManager::Instance().AddTool(paint));
    ASSERT_TRUE(CToolManager::Instance().AddTool(other));

    CToolManager::Instance().SelectTool(kPaint);
    // Selecting the current tool again must leave the bar alone, so the count stays 1; the forced
    // update below fills it a second time.
    CToolManager::Instance().SelectTool(kPaint);
    EXPECT_EQ(paint->fills, 1);
    frame->UpdateContextToolbar(paint, true);
    EXPECT_EQ(paint->fills, 2);

    CXTPControls* controls = frame->GetContextToolbar()->GetControls();
    // Three options were given, but the 0 makes no control: it only marks the next one as the
    // start of a group. Hence two controls, with 4444 at index 1.
    ASSERT_EQ(controls->GetCount(), 2);
    EXPECT_FALSE(controls->GetAt(0)->GetBeginGroup());
    EXPECT_TRUE(controls->GetAt(1)->GetBeginGroup()); // after the 0
    EXPECT_EQ(frame->FindContextToolbarControl(4444), controls->GetAt(1));
    // Two fills with two real ids each; the 0 never reaches InitContextControl.
    EXPECT_EQ(paint->initialised, (std::vector<int>{1450, 4444, 1450, 4444}));
    EXPECT_EQ(controls->GetAt(0)->GetTooltip(), ""); // caption labels have no tooltip

    CToolManager::Instance().SelectTool(kOther);
    EXPECT_EQ(other->fills, 1);
    // The pointer fetched before the switch is still in use here: the bar has to empty the same
    // control collection, not replace it.
    EXPECT_EQ(controls->GetCount(), 0); // the paint tool's options are gone
}

TEST_F(FrameTest, TheHideAllToggleShowsAgainOnlyWhatItHid)
{
    Load();
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* photo = bars->GetToolBar(kPhotoStudioBarId);
    photo->SetVisible(false); // hidden by the user
    // Like the photo bar, the status bar is hidden before the first toggle, so the second toggle
    // must not bring it back.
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
    // Both rounds share one settings folder. The second starts from the hidden state the first one
    // stored, so it passes only if showing is stored too and not just hiding.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Load();
        frame->show();
        // The command toggles, so it is sent only when the present state is the wrong one: hidden
        // while shown is wanted, or visible while hidden is wanted.
        if (frame->GetStatusBar()->isHidden() == shown) Command(ID_VIEW_STATUS_BAR); // Window > Hintline
        frame->GetCommandBars()->GetToolBar(kPhotoStudioBarId)->SetVisible(shown);
        ASSERT_EQ(frame->GetStatusBar()->isHidden(), !shown);
        frame->SendMessage(WM_CLOSE); // Exit
        // frame is a QPointer: if the close has already destroyed the window it reads null and the
        // delete does nothing. The old frame must be gone before Load() overwrites the pointer, or
        // TearDown could no longer reach it.
        delete frame.data();

        Load();
        EXPECT_EQ(frame->GetStatusBar()->isHidden(), !shown);
        EXPECT_EQ(frame->GetCommandBars()->GetToolBar(kPhotoStudioBarId)->IsVisible(), shown);
        delete frame.data();
    }
}

TEST_F(FrameTest, TheFramePicturesShowMenusBarsAndDocumentAreaInTheirPlaces)
{
    ScratchFolder pictures("lumvex-frame-pictures");
    Load();
    // Tall enough for the document window above the studio's bottom field, whose height
    // the frame keeps.
    frame->resize(1280, 960);
    frame->show();
    QMdiSubWindow* document = frame->GetMDIClient()->addSubWindow(new QWidget);
    document->setWindowTitle("Untitled-1");
    document->setGeometry(40, 30, 640, 480);
    document->show();
    // The test runs no event loop of its own, so the idle update is sent by hand and pending
    // events are worked off a few times to let layout and painting settle before the grab.
    frame->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const QImage shot = SavedPicture(frame->grab().toImage(), pictures / "main-frame.png");
    // Also guards the checks below, which use widget rectangles as pixel coordinates; that holds
    // only when the grab has one pixel for each logical unit.
    ASSERT_EQ(shot.size(), QSize(1280, 960));

    // The menu bar along the top shows its captions, the toolbars their icons.
    const QRect menuBar = RectIn(frame->menuWidget(), frame);
    EXPECT_EQ(menuBar.top(), 0);
    EXPECT_GT(ColourCount(shot, menuBar), 8);
    for (UINT id : {kStandardBarId, kToolsBarId, kPhotoStudioBarId}) {
        const QRect bar = RectIn(frame->GetCommandBars()->GetToolBar(id)->GetWidget(), frame);
        EXPECT_GT(bar.top(), menuBar.top()) << id;
        EXPECT_GT(ColourCount(shot, bar), 30) << id;
    }
    // The document area is plain around the document window, whose caption is written; the
    // status bar runs along the bottom.
    const QRect area = RectIn(frame->GetMDIClient()->viewport(), frame);
    const QRgb background = frame->GetMDIClient()->background().color().rgb();
    const QRect window = RectIn(document, frame);
    ASSERT_TRUE(area.contains(window));
    // The strip right of the document window. QRect's right() is the last column inside, so with
    // window.right() at 700 and area.right() at 1000 it starts at 701 and is 300 wide, ending
    // exactly at 1000.
    EXPECT_EQ(ColourCount(shot, QRect(window.right() + 1, area.top(), area.right() - window.right(), area.height())), 1);
    EXPECT_EQ(shot.pixel(area.bottomRight()), background);
    EXPECT_GT(ColourCount(shot, QRect(window.left(), window.top(), window.width(), 20)), 4) << "the caption";
    const QRect statusBar = RectIn(frame->GetStatusBar(), frame);
    EXPECT_EQ(statusBar.bottom(), shot.height() - 1);
    EXPECT_GT(statusBar.top(), area.bottom());

    // The File menu lists its commands, one caption in each row.
    auto* file = static_cast<CXTPControlPopup*>(frame->GetCommandBars()->GetMenuBar()->GetControls()->GetAt(0));
    QMenu* fileMenu = static_cast<CXTPPopupBar*>(file->GetCommandBar())->GetMenu();
    fileMenu->popup(QPoint(0, 0));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const QImage menu = SavedPicture(fileMenu->grab().toImage(), pictures / "file-menu.png");
    int captions = 0;
    for (QAction* action : fileMenu->actions())
        if (!action->isSeparator()) {
            ++captions;
            EXPECT_GT(ColourCount(menu, fileMenu->actionGeometry(action)), 4) << action->text().toStdString();
        }
    EXPECT_GT(captions, 10);
    fileMenu->hide();

    // The quick-shapes fly-out shows 25 icons in five columns.
    auto* shapes = static_cast<CXTPControlPopup*>(frame->GetCommandBars()->GetToolBar(kToolsBarId)->GetControls()->FindControl(269));
    QMenu* flyout = static_cast<CXTPPopupBar*>(shapes->GetCommandBar())->GetMenu();
    flyout->popup(QPoint(0, 0));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const QImage icons = SavedPicture(flyout->grab().toImage(), pictures / "flyout.png");
    std::set<int> columns;
    int shown = 0;
    for (const QToolButton* button : flyout->findChildren<QToolButton*>()) {
        // findChildren returns hidden buttons as well, and those do not show in the grabbed
        // picture.
        if (!button->isVisible()) continue;
        ++shown;
        const QRect cell = RectIn(button, flyout);
        // Buttons in one column share a left edge, so the set holds one entry for each column: 25
        // buttons in five rows leave 5.
        columns.insert(cell.left());
        EXPECT_GT(ColourCount(icons, cell), 4) << button->toolTip().toStdString();
    }
    EXPECT_EQ(shown, 25);
    EXPECT_EQ(columns.size(), 5u);
    flyout->hide();
}

TEST_F(FrameTest, TheDebugMenuWithTheStylesExportStaysOnlyWhenTheDebugSettingIsOn)
{
    // Looks the frame up anew on each call, so it serves the first frame and the one that replaces
    // it. Null means no menu with that caption, or one that is no popup.
    const auto debugMenu = [this]() -> const CXTPControlPopup* {
        CXTPControls* menus = frame->GetCommandBars()->GetMenuBar()->GetControls();
        for (int i = 0; i < menus->GetCount(); ++i)
            if (menus->GetAt(i)->GetCaption() == "DEBUG") return dynamic_cast<const CXTPControlPopup*>(menus->GetAt(i));
        return nullptr;
    };
    Load();
    EXPECT_EQ(debugMenu(), nullptr);
    delete frame.data();

    // Written between the two frames, so that the second finds the setting while it loads.
    User()->Set("Settings", "Debug", DWORD(1));
    Load();
    const CXTPControlPopup* debug = debugMenu();
    ASSERT_NE(debug, nullptr);
    ASSERT_NE(debug->GetCommandBar(), nullptr);
    EXPECT_NE(debug->GetCommandBar()->GetControls()->FindControl(12641), nullptr) << "Export current style category";
}

TEST_F(FrameTest, TheStandardBarsPressureButtonPromptsForThePressureSettings)
{
    Load();
    const CXTPControl* pressure = frame->GetCommandBars()->GetToolBar(kStandardBarId)->GetControls()->FindControl(12693);
    ASSERT_NE(pressure, nullptr);
    EXPECT_EQ(pressure->GetDescription(), "Configure pressure input properties");
}
