// File > Preferences and Help > About in the running program, through the main window's
// command routing: an undo count set on the Undo page reaches the preferences and is saved at
// exit; the About box shows and closes with a click.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/common/OCRegistry.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/ShortcutEditor.h"
#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/ShortcutsPreferencesPage.h"
#include "src/app/shell/TavrinApp.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/app/shell/tests/ScratchUserFolders.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/about/AboutDlg.h"
#include "src/dialogs/preferences/PreferencesDlg.h"
#include "src/dialogs/preferences/UndoPreferencesPage.h"
#include "src/settings/Preferences.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

struct PreferencesUi : ::testing::Test, ScratchUserFolders {
    CTavrinApp app;

    void TearDown() override { delete app.m_pMainWnd; }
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
        static_cast<QPushButton*>(dialog->GetDlgItem(IDOK)->GetWidget())->click();
    });
    MenuCommand(ID_FILE_PREFERENCES);
    CDialog::SetRunHook({});
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Undo", "Transparency", "Plugins", "Layout", "UI Settings", "Studio", "Shortcuts", "Toolbars"}));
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
        static_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetWidget())->click();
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
