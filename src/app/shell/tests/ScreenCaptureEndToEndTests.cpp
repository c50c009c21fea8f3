// File > Screen Capture in the running program, offscreen: the options dialog's rules, Capture
// Now keeping the choice and arming the capture, and the hot key that then opens the grabbed
// picture as a new document (the grab answered by a fixed picture).
#include "src/app/shell/ScreenCapture.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/MainFrame.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/screencapture/SnapgrabOptionsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"

#include <QKeyEvent>

namespace {

struct ScreenCaptureEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(6, 4), qRgb(0, 0, 255)); }
    void TearDown() override
    {
        CScreenCapture::GetGrabber() = saved;
        RunningProgram::TearDown();
    }
    CMainFrame& Frame() { return *static_cast<CMainFrame*>(app.m_pMainWnd); }
    // A click of a button, leaving a box or radio button checked or not.
    static void Click(CDialog& dialog, UINT id, bool checked = true)
    {
        if (auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id))) button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), LPARAM(dialog.GetDlgItem(id)));
    }
    static bool Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(id)->GetWidget()->isEnabled(); }
    void PressKey(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Frame().GetWidget(), &press);
    }
    CScreenCapture::Grabber saved = CScreenCapture::GetGrabber();
};

} // namespace

TEST_F(ScreenCaptureEndToEnd, TheOptionsKeepTheChoiceAndCaptureNowArmsTheHotKey)
{
    using D = CSnapgrabOptionsDlg;
    bool cursorAtFirst = false, cursorForArea = true, cursorForObject = false, delayEditAtFirst = true, delayEditOn = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        ASSERT_NE(dynamic_cast<D*>(&dialog), nullptr);
        cursorAtFirst = Enabled(dialog, D::IDC_CURSOR);
        delayEditAtFirst = Enabled(dialog, D::IDC_DELAY);
        Click(dialog, D::IDC_DELAY_ON);
        delayEditOn = Enabled(dialog, D::IDC_DELAY);
        Click(dialog, D::IDC_MODES[4]); // Selected Area
        cursorForArea = Enabled(dialog, D::IDC_CURSOR);
        Click(dialog, D::IDC_MODES[3]); // Selected Object
        cursorForObject = Enabled(dialog, D::IDC_CURSOR);
        Click(dialog, D::IDC_MODES[2]); // Full Screen
        auto& keys = dynamic_cast<CComboBox&>(*dialog.GetDlgItem(D::IDC_HOT_KEY));
        keys.SetCurSel(4); // F5
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(D::IDC_HOT_KEY), CBN_SELCHANGE), LPARAM(&keys));
        dialog.SetDlgItemText(D::IDC_DELAY, "3");
        Click(dialog, D::IDC_DELAY_ON, false); // off again: the capture follows the key at once
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(D::IDC_CAPTURE_NOW), BN_CLICKED), 0);
    });
    Command(ID_SNAPGRAB_OPTIONS);
    CDialog::SetRunHook({});
    EXPECT_TRUE(cursorAtFirst);
    EXPECT_FALSE(delayEditAtFirst);
    EXPECT_TRUE(delayEditOn);
    EXPECT_FALSE(cursorForArea) << "a selected area is captured without the cursor";
    EXPECT_TRUE(cursorForObject);
    const CPreferences& preferences = GetPreferences();
    EXPECT_EQ(preferences.GetCaptureMode(), 2);
    EXPECT_EQ(preferences.GetCaptureHotKey(), 116);
    EXPECT_EQ(preferences.GetCaptureDelay(), 3);
    EXPECT_FALSE(preferences.GetCaptureDelayOn());
    ASSERT_TRUE(Frame().IsCaptureArmed());

    std::vector<int> grabbedModes;
    CScreenCapture::GetGrabber() = [&](int mode, QWidget*) {
        grabbedModes.push_back(mode);
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        return picture;
    };
    CTavrinDoc* before = Active();
    PressKey(Qt::Key_F4); // not the hot key
    EXPECT_EQ(Active(), before);
    PressKey(Qt::Key_F5);
    EXPECT_EQ(grabbedModes, std::vector<int>{2});
    CTavrinDoc* captured = Active();
    ASSERT_NE(captured, before);
    EXPECT_EQ(captured->GetWidth(), 30);
    EXPECT_EQ(captured->GetHeight(), 20);
    EXPECT_EQ(captured->GetLayer(0)->GetPixelAt(CPoint(29, 19)), 0xFF0000FFu);
    EXPECT_FALSE(Frame().IsCaptureArmed()) << "one capture per arming";
    PressKey(Qt::Key_F5);
    EXPECT_EQ(grabbedModes.size(), 1u);
}

TEST_F(ScreenCaptureEndToEnd, CancelledOptionsChangeNothingAndArmNothing)
{
    const int modeBefore = GetPreferences().GetCaptureMode();
    CDialog::SetRunHook([](CDialog& dialog) {
        Click(dialog, CSnapgrabOptionsDlg::IDC_MODES[1]);
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_SNAPGRAB_OPTIONS);
    CDialog::SetRunHook({});
    EXPECT_EQ(GetPreferences().GetCaptureMode(), modeBefore);
    EXPECT_FALSE(Frame().IsCaptureArmed());
}
