// File > Screen Capture in the running program, offscreen: the options dialog's rules, Capture
// Now keeping the choice and arming the capture, the hot key that then opens the grabbed
// picture as a new document (the grab answered by a fixed picture), the pointer drawn in on
// request, and a selected area dragged over the frozen screen.
#include "src/app/shell/ScreenCapture.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/MainFrame.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/screencapture/CaptureWnd.h"
#include "src/dialogs/screencapture/SnapgrabOptionsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/Preferences.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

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
    // Arms the capture and presses the hot key the preferences hold.
    void CaptureWithHotKey()
    {
        Command(ID_SNAPGRAB_START);
        PressKey(Qt::Key(Qt::Key_F1 + GetPreferences().GetCaptureHotKey() - 112));
    }
    // The grab answers a picture whose every pixel tells its place, shown at origin on the
    // screen, and notes the modes it was asked for.
    void GrabPattern(QSize size, QPoint origin)
    {
        CScreenCapture::GetGrabber() = [this, size, origin](int mode, QWidget*) {
            grabbedModes.push_back(mode);
            QImage picture(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, PatternAt(x, y));
            return ScreenGrab{picture, origin};
        };
    }
    static QRgb PatternAt(int x, int y) { return qRgb(x * 5, y * 7, 99); }
    // The colour as a layer holds it (0xAABBGGRR, opaque).
    static unsigned LayerColour(QRgb colour)
    {
        return 0xFF000000u | unsigned(qBlue(colour)) << 16 | unsigned(qGreen(colour)) << 8 | unsigned(qRed(colour));
    }
    static CaptureWnd* ShownCaptureWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* capture = dynamic_cast<CaptureWnd*>(window); capture && capture->isVisible()) return capture;
        return nullptr;
    }
    static void Mouse(QWidget& window, QEvent::Type type, QPoint at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    int DocumentCount() const { return app.GetDocTemplate()->GetDocumentCount(); }
    CScreenCapture::Grabber saved = CScreenCapture::GetGrabber();
    std::vector<int> grabbedModes;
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

    CScreenCapture::GetGrabber() = [&](int mode, QWidget*) {
        grabbedModes.push_back(mode);
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        return ScreenGrab{picture, QPoint()};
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

TEST_F(ScreenCaptureEndToEnd, ASelectedAreaOpensThePartDraggedOverTheFrozenScreen)
{
    using D = CSnapgrabOptionsDlg;
    GetPreferences().SetCaptureIncludesCursor(true); // never for a selected area
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    QCursor::setPos(10, 8); // inside the area dragged below
    CDialog::SetRunHook([](CDialog& dialog) {
        Click(dialog, D::IDC_MODES[D::kSelectedArea]);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(D::IDC_CAPTURE_NOW), BN_CLICKED), 0);
    });
    Command(ID_SNAPGRAB_OPTIONS);
    CDialog::SetRunHook({});
    GrabPattern(QSize(40, 30), QPoint(0, 0));
    CTavrinDoc* before = Active();
    PressKey(Qt::Key(Qt::Key_F1 + GetPreferences().GetCaptureHotKey() - 112));
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(grabbedModes, std::vector<int>{2}) << "the whole screen is frozen";
    CaptureWnd* window = ShownCaptureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Active(), before) << "nothing opens before the drag";

    Mouse(*window, QEvent::MouseButtonPress, {15, 10});
    Mouse(*window, QEvent::MouseMove, {9, 6});
    Mouse(*window, QEvent::MouseButtonRelease, {5, 4});
    EXPECT_EQ(ShownCaptureWindow(), nullptr);
    CTavrinDoc* captured = Active();
    ASSERT_NE(captured, before);
    EXPECT_EQ(captured->GetWidth(), 10);
    EXPECT_EQ(captured->GetHeight(), 6);
    EXPECT_TRUE(captured->IsModified());
    for (const CPoint at : {CPoint(0, 0), CPoint(5, 4), CPoint(9, 5)})
        EXPECT_EQ(captured->GetLayer(0)->GetPixelAt(at), LayerColour(PatternAt(5 + at.x, 4 + at.y)))
            << at.x << "," << at.y << ": the screen's pixel, without the pointer";
}

TEST_F(ScreenCaptureEndToEnd, EscapeOverTheFrozenScreenOpensNothing)
{
    GetPreferences().SetCaptureMode(CSnapgrabOptionsDlg::kSelectedArea);
    GrabPattern(QSize(40, 30), QPoint(0, 0));
    const int documents = DocumentCount();
    CaptureWithHotKey();
    CaptureWnd* window = ShownCaptureWindow();
    ASSERT_NE(window, nullptr);
    Mouse(*window, QEvent::MouseButtonPress, {5, 4});
    Mouse(*window, QEvent::MouseMove, {20, 20});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    EXPECT_EQ(ShownCaptureWindow(), nullptr);
    EXPECT_EQ(DocumentCount(), documents);
    EXPECT_FALSE(Frame().IsCaptureArmed());
}

TEST_F(ScreenCaptureEndToEnd, IncludeCursorDrawsThePointerWhereItIs)
{
    QPixmap bitmapCursor(4, 4);
    bitmapCursor.fill(Qt::red);
    struct Case {
        const char* name;
        bool include;
        QCursor cursor;
        unsigned atPointer, inArrow; // the captured pixels at the hot spot and inside the arrow's body
    };
    const unsigned screen = LayerColour(PatternAt(0, 0));
    const Case cases[] = {
        {"left out", false, QCursor(Qt::ArrowCursor), screen, screen},
        {"the standard arrow", true, QCursor(Qt::ArrowCursor), 0xFF000000u, 0xFFFFFFFFu},
        {"a bitmap cursor at its hot spot", true, QCursor(bitmapCursor, 1, 1), 0xFF0000FFu, screen},
    };
    GetPreferences().SetCaptureMode(2);
    CScreenCapture::GetGrabber() = [](int, QWidget*) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(PatternAt(0, 0));
        return ScreenGrab{picture, QPoint(100, 50)};
    };
    QCursor::setPos(110, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetPreferences().SetCaptureIncludesCursor(c.include);
        QGuiApplication::setOverrideCursor(c.cursor);
        CaptureWithHotKey();
        QGuiApplication::restoreOverrideCursor();
        CTavrinDoc* captured = Active();
        ASSERT_EQ(captured->GetWidth(), 40);
        EXPECT_EQ(captured->GetLayer(0)->GetPixelAt(CPoint(10, 10)), c.atPointer);
        EXPECT_EQ(captured->GetLayer(0)->GetPixelAt(CPoint(11, 13)), c.inArrow);
        EXPECT_EQ(captured->GetLayer(0)->GetPixelAt(CPoint(30, 25)), screen) << "away from the pointer";
    }
}
