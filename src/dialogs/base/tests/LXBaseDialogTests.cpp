// The dialog bases: remembered positions, themed control colours and the view keys that a
// dialog passes to the main window.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/ResString.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/base/LXDockDialogBase.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 9101;
constexpr UINT kSectionText = 9102;
constexpr UINT kLabel = 100, kEdit = 101;
const char* const kSection = "Preferences\\TestDialog";

// Lets each test choose whether the position is remembered. The section id is valid either way, so
// a dialog that does not remember is held back by its flag alone.
class PositionDialog : public CLXBaseDialog {
public:
    explicit PositionDialog(bool remembers) : CLXBaseDialog(kTemplate), m_remembers(remembers) {}
    bool RemembersPosition() const override { return m_remembers; }
    UINT GetPositionSectionId() const override { return kSectionText; }

private:
    bool m_remembers;
};

struct LXBaseDialogTest : ::testing::Test {
    ScratchFolder config;
    void SetUp() override
    {
        // Set before the registry is initialised, so that the tests' settings can go to the
        // scratch folder instead of the user's own.
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        // The base dialog looks its section up by id, so the id must have this text for the dialog
        // and Stored to use the same section.
        OCStringTable::Instance().Install({{kSectionText, kSection}});
        // The label is disabled on purpose: the colour test needs a static that takes the disabled
        // colour. The two buttons let Return and Escape end the dialog.
        InstallDialogTemplate(kTemplate, {"Test", {160, 80},
                                          {{kLabel, DlgItemKind::Static, {5, 5, 80, 15}, "Label", WS_VISIBLE | WS_DISABLED},
                                           {kEdit, DlgItemKind::Edit, {5, 20, 80, 32}, ""},
                                           {IDOK, DlgItemKind::DefPushButton, {50, 60, 100, 74}, "OK"},
                                           {IDCANCEL, DlgItemKind::PushButton, {105, 60, 155, 74}, "Cancel"}}});
    }
    void TearDown() override { OCAppRegistry::ExitInstance(); }
    OCRegistry& Registry() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser); }
    // Reads the registry directly, without the dialog's own loading code; an empty result means no
    // position is stored.
    std::optional<CPoint> Stored()
    {
        CPoint point;
        if (!Registry().Get(kSection, "WindowPosition", point)) return std::nullopt;
        return point;
    }
    // Runs a dialog modally; the step acts inside its loop and ends it.
    static int Run(CDialog& dialog, std::function<void(CDialog&)> step)
    {
        // The hook is set before DoModal and cleared after it, so it cannot act on a later dialog.
        // A step that leaves the dialog open would keep DoModal from returning.
        CDialog::SetRunHook(std::move(step));
        const int result = dialog.DoModal();
        CDialog::SetRunHook({});
        return result;
    }
};

} // namespace

TEST_F(LXBaseDialogTest, ADialogThatDoesNotRememberNeverTouchesItsSection)
{
    // A value stored beforehand shows both halves: the dialog must not move to it on opening, nor
    // overwrite it with 40, 30 on OK.
    ASSERT_TRUE(Registry().Set(kSection, "WindowPosition", CPoint(300, 200)));
    PositionDialog dialog(false);
    Run(dialog, [](CDialog& d) {
        EXPECT_NE(d.pos(), QPoint(300, 200));
        d.move(40, 30);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_EQ(Stored(), CPoint(300, 200));
}

TEST_F(LXBaseDialogTest, ARememberingDialogReopensWhereItWasClosedByOkOrCancelOnly)
{
    QSize templateSize;
    {
        PositionDialog first(true);
        EXPECT_EQ(Run(first, [&](CDialog& d) {
            templateSize = d.size();
            d.move(123, 77);
            QTest::keyClick(&d, Qt::Key_Escape);
        }), IDCANCEL);
    }
    EXPECT_EQ(Stored(), CPoint(123, 77)) << "saved on Cancel";
    {
        PositionDialog second(true);
        Run(second, [&](CDialog& d) {
            EXPECT_EQ(d.pos(), QPoint(123, 77));
            // Only the corner is remembered, so the second dialog must have the size that the
            // template gave the first.
            EXPECT_EQ(d.size(), templateSize);
            d.move(50, 60);
            QTest::keyClick(&d, Qt::Key_Return);
        });
    }
    EXPECT_EQ(Stored(), CPoint(50, 60)) << "saved on OK";
    {
        // Deleted without OK or Cancel, so neither handler that saves runs and 50, 60 must survive
        // the move to 10, 10.
        auto* third = new PositionDialog(true);
        ASSERT_TRUE(third->Create(kTemplate, nullptr));
        third->move(10, 10);
        delete third; // its owner destroys it
    }
    EXPECT_EQ(Stored(), CPoint(50, 60));
}

TEST_F(LXBaseDialogTest, DisabledStaticTextTakesTheDisabledColourAndEditsKeepTheSystems)
{
    PositionDialog dialog(false);
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    const ThemeColours& colours = dialog.GetColours();
    const QPalette label = dialog.GetDlgItem(kLabel)->GetWidget()->palette();
    // The template disables this label, so CtlColor picks disabledText for it. The background is
    // not set for statics; it comes from the dialog's palette.
    EXPECT_EQ(RefFromQColor(label.color(QPalette::WindowText)), colours.disabledText);
    EXPECT_EQ(RefFromQColor(label.color(QPalette::Window)), colours.background);
    EXPECT_EQ(RefFromQColor(dialog.palette().color(QPalette::Window)), colours.background);
    const QPalette edit = dialog.GetDlgItem(kEdit)->GetWidget()->palette();
    // CtlColor answers 0 for an edit field, which leaves the application's text colour in place.
    EXPECT_EQ(edit.color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

namespace {

// A main window that records the commands it gets.
class RecordingMainWindow : public QWidget, public CWnd {
public:
    // QWidget is the first base and so is already constructed when CWnd receives the pointer.
    RecordingMainWindow() : CWnd(this) {}
    std::vector<UINT> commands;

protected:
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        // The command id is in the low word of wParam.
        commands.push_back(LOWORD(DWORD(wParam)));
        return true;
    }
};

class ViewKeysDialog : public CLXBaseDialog {
public:
    ViewKeysDialog() : CLXBaseDialog(kTemplate) {}

protected:
    BOOL OnInitDialog() override
    {
        CLXBaseDialog::OnInitDialog();
        LoadViewAccelerators();
        return 1;
    }
};

} // namespace

TEST_F(LXBaseDialogTest, ViewKeysGoToTheMainWindowAndOtherKeysStayInTheDialog)
{
    constexpr BYTE C = FVIRTKEY | FCONTROL;
    // Installed under 128, the table that LoadViewAccelerators reads. Ctrl+S is the one entry
    // whose command, 100, is not in the list of view commands.
    InstallAcceleratorResource(128, {{C, 'S', 100},
                                     {C, '0', 12126},
                                     {FVIRTKEY, VK_NEXT, 12924},
                                     {C, 'M', 11818},
                                     {FVIRTKEY | FCONTROL | FALT, '0', 11816}});
    CWinApp app("BaseDialogTest");
    RecordingMainWindow main;
    // PreTranslateMessage finds its target through AfxGetMainWnd, so the recorder has to be the
    // application's main window before the dialog runs.
    app.m_pMainWnd = &main;
    AfxInstallMessagePump();
    ViewKeysDialog dialog;
    const int result = Run(dialog, [](CDialog& d) {
        QWidget* edit = d.GetDlgItem(kEdit)->GetWidget();
        d.activateWindow();
        // The keys go to the edit field on purpose: the view keys must reach the main window
        // although a text control has the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_0, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_PageDown);
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        // With Alt held this can arrive as a system key-down, which the dialog accepts as a key
        // only because Ctrl is down too.
        QTest::keyClick(edit, Qt::Key_0, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(edit, Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK) << "Enter still presses OK";
    // The commands come in the order of the key presses: Ctrl+0, Page Down, Ctrl+Alt+0, Ctrl+M.
    // Command 100 must be absent.
    EXPECT_EQ(main.commands, (std::vector<UINT>{12126, 12924, 11816, 11818})) << "Ctrl+S is no view key";
    // The window is declared after the application and so destroyed first; clearing the pointer
    // keeps the application from holding a dead window.
    app.m_pMainWnd = nullptr;
}

TEST_F(LXBaseDialogTest, WithoutViewKeysTheDialogKeepsNoTable)
{
    // The single entry belongs to no view command, so filtering leaves an empty table.
    InstallAcceleratorResource(128, {{FVIRTKEY | FCONTROL, 'S', 100}});
    ViewKeysDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    EXPECT_FALSE(dialog.HasViewAccelerators());
}

TEST_F(LXBaseDialogTest, ADockedPaneTakesThePaneBackgroundAndRecoloursItsControlsOnAThemeChange)
{
    QWidget host; // outlives the pane it holds
    LXDockDialogBase pane(kTemplate);
    ASSERT_TRUE(pane.Create(kTemplate, &host));
    QWidget* label = pane.GetDlgItem(kLabel)->GetWidget();
    EXPECT_EQ(RefFromQColor(label->palette().color(QPalette::Window)), pane.GetColours().background);
    EXPECT_EQ(pane.GetColours().background, ThemeColours::Read(kXtpPaneBackground).background);

    // Labels lay no background of their own: after a theme change they show the pane's again.
    QPalette stale = pane.palette();
    // A colour that no theme read would be expected to give makes the check meaningful: the label
    // passes only if the refresh really replaced the pane's background.
    stale.setColor(QPalette::Window, Qt::magenta);
    pane.setPalette(stale);
    pane.UpdateThemeColours();
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(RefFromQColor(label->palette().color(QPalette::Window)), pane.GetColours().background);
}
