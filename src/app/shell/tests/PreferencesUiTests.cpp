// File > Preferences and Help > About in the running program, through the main window's
// command routing: an undo count set on the Undo page reaches the preferences and is saved at
// exit; the About box shows and closes with a click.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/common/OCRegistry.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ShortcutEditor.h"
#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/ShortcutsPreferencesPage.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPCustomizeCommands.h"
#include "platform/ui/bars/XTPCustomizeSession.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/dialogs/preferences/CommandsPreferencesPage.h"
#include "src/dialogs/preferences/GeneralPreferencesPage.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/TavrinApp.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/app/shell/tests/ScratchUserFolders.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/about/AboutDlg.h"
#include "src/dialogs/preferences/PreferencesDlg.h"
#include "src/dialogs/preferences/UndoPreferencesPage.h"
#include "src/settings/Preferences.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

namespace {

struct PreferencesUi : ::testing::Test, ScratchUserFolders {
    CTavrinApp app;

    void TearDown() override { delete app.m_pMainWnd; }
    // Ends the program as closing its window does.
    void Exit()
    {
        app.m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
        app.ExitInstance();
        delete app.m_pMainWnd;
        app.m_pMainWnd = nullptr;
    }
    // Starts the program again; the Standard bar's controls, null when it did not start.
    static CXTPControls* RestartedStandardBar(CTavrinApp& again)
    {
        again.m_arguments = {"Lumvex", "-ipc"};
        if (!again.InitInstance()) return nullptr;
        return dynamic_cast<CMainFrame*>(again.m_pMainWnd)->GetCommandBars()->GetToolBar(kStandardBarId)->GetControls();
    }
    void MenuCommand(UINT id) { app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }
};

} // namespace

TEST_F(PreferencesUi, UndoStepsSetInTheDialogAreUsedAndSavedAtExitAndAboutShowsTheAboutBox)
{
    app.m_arguments = {"Lumvex", "-ipc"};
    ASSERT_TRUE(app.InitInstance());

    std::vector<std::string> titles;
    CDialog::SetRunHook([&](CDialog& shown) {
        auto* dialog = dynamic_cast<CPreferencesDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        for (CPreferencesPage* page : dialog->GetPages()) titles.push_back(page->GetTitle());
        QTreeWidget* tree = dialog->GetTree();
        QTreeWidgetItem* undoItem = tree->findItems("Undo", Qt::MatchExactly)[0];
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(undoItem).center());
        auto* undo = dynamic_cast<CUndoPreferencesPage*>(dialog->GetActivePage());
        ASSERT_NE(undo, nullptr);
        undo->GetSteps()->setText("50");
        dynamic_cast<CButton&>(*dialog->GetDlgItem(IDOK)).click();
    });
    MenuCommand(ID_FILE_PREFERENCES);
    CDialog::SetRunHook({});
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Undo", "Transparency", "Plugins", "Layout", "UI Settings", "Studio", "Shortcuts", "Toolbars", "Customize"}));
    EXPECT_EQ(GetPreferences().GetUndoSteps(), 50);

    bool aboutShown = false;
    CDialog::SetRunHook([&](CDialog& shown) {
        aboutShown = dynamic_cast<CAboutDlg*>(&shown) != nullptr;
        QTest::mouseClick(&shown, Qt::LeftButton);
    });
    MenuCommand(ID_APP_ABOUT);
    CDialog::SetRunHook({});
    EXPECT_TRUE(aboutShown);

    app.ExitInstance();
    OCRegistry saved(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Lumivex\\16.0"), true);
    EXPECT_EQ(saved.GetInt("Preferences", "Undo steps", 0), 50);
}

namespace {

// Counts the presses that reach a widget.
struct PressCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        return false;
    }
};

// Drags a row of the Customize page's command list onto a widget at a point, as a drag and
// drop delivers it: it enters, then drops. Answers whether both were accepted.
bool DragRowOnto(QListWidget& commands, int row, QWidget& target, QPoint at)
{
    const std::unique_ptr<QMimeData> dragged(commands.model()->mimeData({commands.model()->index(row, 0)}));
    if (!dragged) return false;
    QDragEnterEvent enter(at, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// The row of the Customize page's command list whose drag carries the command; -1 for none.
int RowOfCommand(QListWidget& commands, UINT id)
{
    for (int row = 0; row < commands.count(); ++row) {
        const std::unique_ptr<QMimeData> dragged(commands.model()->mimeData({commands.model()->index(row, 0)}));
        if (dragged && dragged->data(CXTPCustomizeSession::kCommandMimeType) == QByteArray::number(id)) return row;
    }
    return -1;
}

// Selects the Customize page's category of that name; false when there is none.
bool SelectCategory(CCommandsPreferencesPage& page, const QString& name)
{
    const QList<QListWidgetItem*> found = page.GetCategoryList()->findItems(name, Qt::MatchExactly);
    if (found.size() != 1) return false;
    page.GetCategoryList()->setCurrentItem(found.first());
    return true;
}

// One start of the program with the main window active and keys going through the pump.
CMainFrame* StartActive(CTavrinApp& app)
{
    app.m_arguments = {"Lumvex", "-ipc"};
    if (!app.InitInstance()) return nullptr;
    AfxInstallMessagePump();
    QWidget* frame = app.m_pMainWnd->GetWidget();
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame)) return nullptr;
    return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
}

} // namespace

TEST_F(PreferencesUi, AKeyAssignedOnTheShortcutsPageRunsItsCommandAlsoAfterARestart)
{
    CMainFrame* frame = StartActive(app);
    ASSERT_NE(frame, nullptr);
    CDialog::SetRunHook([&](CDialog& shown) {
        auto& dialog = dynamic_cast<CPreferencesDlg&>(shown);
        ASSERT_TRUE(dialog.SelectPage(CShortcutsPreferencesPage::IDD));
        OUIShortcutEditor* editor = static_cast<CShortcutsPreferencesPage*>(dialog.GetActivePage())->GetEditor();
        ASSERT_TRUE(editor->SelectCommand(kMainContext, ID_FULL_SCREEN));
        QTest::keyClick(editor->GetKeyEdit(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
        editor->GetAssign()->click();
        dynamic_cast<CButton&>(*dialog.GetDlgItem(IDOK)).click();
    });
    MenuCommand(ID_FILE_PREFERENCES);
    CDialog::SetRunHook({});
    frame->GetWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetWidget()));
    QTest::keyClick(frame->GetWidget(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(frame->IsFullScreen());
    app.ExitInstance();
    delete app.m_pMainWnd;
    app.m_pMainWnd = nullptr;

    CTavrinApp again;
    CMainFrame* restarted = StartActive(again);
    ASSERT_NE(restarted, nullptr);
    QTest::keyClick(restarted->GetWidget(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(restarted->IsFullScreen()) << "the key was kept in the user registry";
    again.ExitInstance();
    delete again.m_pMainWnd;
}

TEST_F(PreferencesUi, WhileCustomisingACommandDropsOnAToolbarAndClicksSelectButtonsButReachNoView)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const std::string path = data.path().toStdString() + "/picture.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    app.m_arguments = {"Lumvex", "-ipc", path};
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    CXTPCommandBars* bars = frame->GetCommandBars();
    CXTPToolBar* standard = bars->GetToolBar(kStandardBarId);
    const int buttonsBefore = standard->GetControls()->GetCount();
    CTavrinView* view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
    PressCounter viewPresses;
    view->installEventFilter(&viewPresses);

    bool modalWhileCustomising = true, modalAfter = false;
    CDialog::SetRunHook([&](CDialog& shown) {
        auto& dialog = dynamic_cast<CPreferencesDlg&>(shown);
        ASSERT_TRUE(dialog.SelectPage(CCommandsPreferencesPage::IDD));
        modalWhileCustomising = QApplication::activeModalWidget() != nullptr;
        EXPECT_TRUE(bars->IsCustomizeMode());
        auto* page = static_cast<CCommandsPreferencesPage*>(dialog.GetActivePage());
        page->GetCategoryList()->setCurrentRow(0); // the File menu's commands
        QWidget* toolbar = standard->GetWidget();
        EXPECT_TRUE(DragRowOnto(*page->GetCommandList(), 0, *toolbar, QPoint(toolbar->width() - 2, toolbar->height() / 2)));

        const QPoint inView = view->rect().center();
        QMouseEvent viewPress(QEvent::MouseButtonPress, inView, view->mapToGlobal(inView), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &viewPress);

        CXTPControl* first = standard->GetControls()->GetAt(0);
        QWidget* button = static_cast<QToolBar*>(toolbar)->widgetForAction(first->GetAction());
        ASSERT_NE(button, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(button->rect().center()), button->mapToGlobal(button->rect().center()),
                          Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(button, &press);
        EXPECT_EQ(bars->GetDragControl(), first);

        // Clicking into the main window while customising leaves the keyboard with the sheet.
        app.m_pMainWnd->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &dialog);

        ASSERT_TRUE(dialog.SelectPage(CGeneralPreferencesPage::IDD));
        modalAfter = QApplication::activeModalWidget() == &dialog;
        EXPECT_FALSE(bars->IsCustomizeMode());
        dynamic_cast<CButton&>(*dialog.GetDlgItem(IDOK)).click();
    });
    MenuCommand(ID_FILE_PREFERENCES);
    CDialog::SetRunHook({});

    EXPECT_FALSE(modalWhileCustomising);
    EXPECT_TRUE(modalAfter);
    EXPECT_EQ(standard->GetControls()->GetCount(), buttonsBefore + 1);
    EXPECT_EQ(viewPresses.presses, 0) << "the view never saw the click";
    QMouseEvent later(QEvent::MouseButtonPress, QPointF(2, 2), view->mapToGlobal(QPoint(2, 2)), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &later);
    EXPECT_EQ(viewPresses.presses, 1) << "after customising, clicks reach the view again";
    // The click ends: a tool left tracking a press would take the next test's first drag.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), view->mapToGlobal(QPoint(2, 2)), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(view, &release);
    view->removeEventFilter(&viewPresses);
    app.ExitInstance();
}

TEST_F(PreferencesUi, ARenamedToolbarButtonKeepsItsCaptionAfterARestart)
{
    app.m_arguments = {"Lumvex", "-ipc"};
    ASSERT_TRUE(app.InitInstance());
    CXTPCommandBars* bars = dynamic_cast<CMainFrame*>(app.m_pMainWnd)->GetCommandBars();
    CXTPControl* button = bars->GetToolBar(kStandardBarId)->GetControls()->GetAt(1);
    const int id = button->GetID();
    bars->SetCustomizeMode(true);
    bars->SetDragControl(button);
    ASSERT_TRUE(RunCustomizeCommand(XTP_ID_CUSTOMIZE_NAME, *bars, "My Button"));
    bars->SetCustomizeMode(false);
    app.m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    app.ExitInstance();
    delete app.m_pMainWnd;
    app.m_pMainWnd = nullptr;

    CTavrinApp again;
    again.m_arguments = {"Lumvex", "-ipc"};
    ASSERT_TRUE(again.InitInstance());
    CXTPControl* restored = dynamic_cast<CMainFrame*>(again.m_pMainWnd)->GetCommandBars()->GetToolBar(kStandardBarId)->GetControls()->GetAt(1);
    EXPECT_EQ(restored->GetID(), id);
    EXPECT_EQ(restored->GetCaption(), "My Button");
    EXPECT_EQ(restored->GetCustomCaption(), "My Button");
    again.ExitInstance();
    delete again.m_pMainWnd;
}

TEST_F(PreferencesUi, TheNewMenuEntryDraggedOntoAToolbarAddsAnEmptyMenuThatIsKeptAfterARestart)
{
    app.m_arguments = {"Lumvex", "-ipc"};
    ASSERT_TRUE(app.InitInstance());
    CXTPToolBar* standard = dynamic_cast<CMainFrame*>(app.m_pMainWnd)->GetCommandBars()->GetToolBar(kStandardBarId);
    const int buttonsBefore = standard->GetControls()->GetCount();
    CDialog::SetRunHook([&](CDialog& shown) {
        auto& dialog = dynamic_cast<CPreferencesDlg&>(shown);
        ASSERT_TRUE(dialog.SelectPage(CCommandsPreferencesPage::IDD));
        auto* page = static_cast<CCommandsPreferencesPage*>(dialog.GetActivePage());
        ASSERT_TRUE(SelectCategory(*page, "New Menu"));
        ASSERT_EQ(page->GetCommandList()->count(), 1);
        QWidget* toolbar = standard->GetWidget();
        EXPECT_TRUE(DragRowOnto(*page->GetCommandList(), 0, *toolbar, QPoint(toolbar->width() - 2, toolbar->height() / 2)));
        dynamic_cast<CButton&>(*dialog.GetDlgItem(IDOK)).click();
    });
    MenuCommand(ID_FILE_PREFERENCES);
    CDialog::SetRunHook({});
    ASSERT_EQ(standard->GetControls()->GetCount(), buttonsBefore + 1);
    EXPECT_TRUE(IsNewMenuControl(*standard->GetControls()->GetAt(buttonsBefore)));
    Exit();

    CTavrinApp again;
    CXTPControls* restored = RestartedStandardBar(again);
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->GetCount(), buttonsBefore + 1);
    EXPECT_TRUE(IsNewMenuControl(*restored->GetAt(buttonsBefore)));
    EXPECT_EQ(restored->GetAt(buttonsBefore)->GetCaption(), "New Menu");
    again.ExitInstance();
    delete again.m_pMainWnd;
}

TEST_F(PreferencesUi, ACommandDroppedOnANewMenuGoesIntoItsPopupWhichRunsItAndIsKeptAfterARestart)
{
    app.m_arguments = {"Lumvex", "-ipc"};
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    CXTPToolBar* standard = frame->GetCommandBars()->GetToolBar(kStandardBarId);
    const int buttonsBefore = standard->GetControls()->GetCount();
    CDialog::SetRunHook([&](CDialog& shown) {
        auto& dialog = dynamic_cast<CPreferencesDlg&>(shown);
        ASSERT_TRUE(dialog.SelectPage(CCommandsPreferencesPage::IDD));
        auto* page = static_cast<CCommandsPreferencesPage*>(dialog.GetActivePage());
        auto* toolbar = static_cast<QToolBar*>(standard->GetWidget());
        ASSERT_TRUE(SelectCategory(*page, "New Menu"));
        // Before the first button, where the bar has room to show it.
        const QWidget* first = toolbar->widgetForAction(standard->GetControls()->GetAt(0)->GetAction());
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(DragRowOnto(*page->GetCommandList(), 0, *toolbar, first->geometry().center()));
        CXTPControl* menu = standard->GetControls()->GetAt(0);
        ASSERT_TRUE(IsNewMenuControl(*menu));

        ASSERT_TRUE(SelectCategory(*page, "View"));
        const int fullScreen = RowOfCommand(*page->GetCommandList(), ID_FULL_SCREEN);
        ASSERT_GE(fullScreen, 0);
        EXPECT_EQ(page->GetCommandList()->item(fullScreen)->text(), "Full Screen");
        QCoreApplication::processEvents(); // the bar lays the new menu's button out
        const QWidget* button = toolbar->widgetForAction(menu->GetAction());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        EXPECT_TRUE(DragRowOnto(*page->GetCommandList(), fullScreen, *toolbar, button->geometry().center()));
        dynamic_cast<CButton&>(*dialog.GetDlgItem(IDOK)).click();
    });
    MenuCommand(ID_FILE_PREFERENCES);
    CDialog::SetRunHook({});
    ASSERT_EQ(standard->GetControls()->GetCount(), buttonsBefore + 1) << "the command went into the menu, not beside it";
    auto* menu = static_cast<CXTPControlPopup*>(standard->GetControls()->GetAt(0));
    const CXTPControls* inMenu = menu->GetCommandBar()->GetControls();
    ASSERT_EQ(inMenu->GetCount(), 1);
    EXPECT_EQ(inMenu->GetAt(0)->GetID(), int(ID_FULL_SCREEN));

    // The menu opens on the command's button, which runs the command.
    QMenu* popup = static_cast<CXTPPopupBar*>(menu->GetCommandBar())->GetMenu();
    popup->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    const QList<QToolButton*> buttons = popup->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_FALSE(frame->IsFullScreen());
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    EXPECT_TRUE(frame->IsFullScreen());
    MenuCommand(ID_FULL_SCREEN);
    Exit();

    CTavrinApp again;
    CXTPControls* restored = RestartedStandardBar(again);
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->GetCount(), buttonsBefore + 1);
    auto* restoredMenu = static_cast<CXTPControlPopup*>(restored->GetAt(0));
    ASSERT_TRUE(IsNewMenuControl(*restoredMenu));
    ASSERT_EQ(restoredMenu->GetCommandBar()->GetControls()->GetCount(), 1);
    EXPECT_EQ(restoredMenu->GetCommandBar()->GetControls()->GetAt(0)->GetID(), int(ID_FULL_SCREEN));
    again.ExitInstance();
    delete again.m_pMainWnd;
}
