// File > Screen Capture in the running program, offscreen, over a scripted desktop of two
// screens with another program's windows: the options dialog's rules, the hot key armed once
// per capture, each mode's rectangle (the foreground window, its client area, the whole
// desktop, the window picked with the mouse, the area dragged over the frozen desktop), the
// cursor drawn in on request, the delay, the captured document's form, the hooks released
// when the window closes, and a brush stroke on the capture that Edit > Undo takes back.
// Then over the desktop portal of a Wayland session, served by a fake portal on a private
// bus: the desktop's global shortcut fires the capture, the portal's picture opens as the new
// document, and a reply naming another kind of address opens nothing; with "Include Cursor"
// checked the picture is a frame of the portal's screen cast, streamed from a PipeWire daemon
// of the test's own, with the desktop's cursor in it. And over an X server of the test's own:
// Capture Now in the options and the hot key pressed in another program open every screen or
// the active window, and a hot key another program holds is reported.
#include "platform/snapgrab/FakeSnapgrabSource.h"
#include "platform/snapgrab/PortalSnapgrabSource.h"
#include "platform/snapgrab/VirtualKeys.h"
#include "platform/snapgrab/XcbSnapgrabSource.h"
#include "platform/snapgrab/testing/FakeGlobalShortcutsPortal.h"
#include "platform/snapgrab/testing/FakeScreenCastPortal.h"
#include "platform/snapgrab/testing/FakeScreenCastStream.h"
#include "platform/snapgrab/testing/FakeScreenshotPortal.h"
#include "platform/snapgrab/testing/PrivatePipeWire.h"
#include "platform/snapgrab/testing/PrivateXServer.h"
#include "platform/testing/PrivateSessionBus.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/MainFrame.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/screencapture/CaptureWnd.h"
#include "src/dialogs/screencapture/SnapgrabOptionsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Two screens side by side: the left one from x -80 to -1, the right one from 0 to 119.
const QRect kDesktop(-80, 0, 200, 120);
// The handles only have to differ and be non-zero, because 0 stands for no window: a test sets the
// foreground to 0 and expects Outlined() to be 0 over empty desktop.
constexpr SnapWindow kEditor = 7;   // another program's window, in front, on the right screen
constexpr SnapWindow kTerminal = 9; // a window on the left screen
// Screen coordinates: x 20 to 79 and y 10 to 49. The client area below lies inside it, so a
// capture of the wrong one of the two shows in the document's size.
const QRect kEditorFrame(20, 10, 60, 40);
const QRect kEditorClient(24, 26, 52, 20);
// Columns -70 to -21 are left of the origin, so picking this window also checks that negative
// screen coordinates are handled.
const QRect kTerminalFrame(-70, 30, 50, 50);

// The messages the program shows.
struct ShownMessages : IDocumentPrompts {
    // Kept in the order of arrival, so a test can check the count and the wording.
    std::vector<std::string> texts;
    bool AskYesNo(const std::string&) override { return false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams&) override { return true; }
    void ShowMessage(OCMessageKind, const std::string& text) override { texts.push_back(text); }
};

// Runs the program over the fake desktop. Tests script the desktop through the fake, send menu
// commands to the program, and compare the opened document with the colours PatternAt gives for
// the grabbed rectangle.
struct ScreenCaptureEndToEnd : RunningProgram {
    // Shared with the snapgrab module. The fixture's own reference lets tests script and query the
    // fake for as long as the fixture lives.
    std::shared_ptr<FakeSnapgrabSource> desktop = std::make_shared<FakeSnapgrabSource>();

    // The fake is filled and installed before Start, so the program already has it as its source
    // when InitInstance runs.
    void SetUp() override
    {
        desktop->desktop = QImage(kDesktop.size(), QImage::Format_RGB32);
        // Image coordinates start at 0 while the screen starts at x -80, hence the shift: image
        // pixel (0,0) gets the colour of screen point (-80,0), which is red 20, green 0, blue 99.
        // Over this desktop red runs from 20 to 219 and green from 0 to 238, so no value wraps and
        // no two pixels are alike.
        for (int y = 0; y < kDesktop.height(); ++y)
            for (int x = 0; x < kDesktop.width(); ++x)
                desktop->desktop.setPixel(x, y, PatternAt(QPoint(x, y) + kDesktop.topLeft()));
        desktop->desktopOrigin = kDesktop.topLeft();
        // The terminal has the same rectangle as frame and client area. The editor's two differ,
        // which is what tells modes 0 and 1 apart.
        desktop->windows = {{kEditor, kEditorFrame, kEditorClient}, {kTerminal, kTerminalFrame, kTerminalFrame}};
        desktop->foreground = kEditor;
        // Without a cursor the captures equal the pattern at every point. Tests that need one set
        // hasCursor and the cursor themselves.
        desktop->hasCursor = false;
        SnapgrabSetSource(desktop);
        Start(QSize(6, 4), qRgb(0, 0, 255));
    }
    // The program goes first, while the fake is still installed, so whatever it releases on
    // closing reaches the source it was using. Only then is the source taken out.
    void TearDown() override
    {
        RunningProgram::TearDown();
        SnapgrabSetSource(nullptr);
    }
    // The cast is unchecked and holds only once Start has created the main window.
    CMainFrame& Frame() { return *static_cast<CMainFrame*>(app.m_pMainWnd); }
    // Every screen pixel tells its place.
    static QRgb PatternAt(QPoint screen) { return qRgb(screen.x() + 100, screen.y() * 2, 99); }
    // The colour as a layer holds it (0xAABBGGRR, opaque).
    static unsigned LayerColour(QRgb colour)
    {
        // Swaps red and blue against QRgb. Screen point (40,30) has red 140, green 60, blue 99 and
        // becomes 0xFF633C8C.
        return 0xFF000000u | unsigned(qBlue(colour)) << 16 | unsigned(qGreen(colour)) << 8 | unsigned(qRed(colour));
    }
    // The messages the desktop posted reach the main window.
    static void Deliver() { QCoreApplication::sendPostedEvents(); }
    // Returns whether the desktop took the key as the hot key. Posted messages are delivered
    // before returning, so without a delay the capture has already run when the caller checks its
    // result.
    bool PressKey(int virtualKey)
    {
        const bool fired = desktop->PressKey(virtualKey);
        Deliver();
        return fired;
    }
    // The key comes from the preferences, so this works with whichever hot key a test has set. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void CaptureWithHotKey(int mode)
    {
        GetPreferences().SetCaptureMode(mode);
        Command(ID_SNAPGRAB_START);
        ASSERT_TRUE(PressKey(GetPreferences().GetCaptureHotKey()));
    }
    int DocumentCount() const { return app.GetDocTemplate()->GetDocumentCount(); }
    // The document is the desktop's rectangle: its size, pixels at the corners and the middle,
    // 96 dpi, one opaque layer "Layer 1", modified.
    static void ExpectCaptureOf(const CTavrinDoc& document, QRect screen)
    {
        // The sizes are asserted first because the pixel reads below rely on them.
        ASSERT_EQ(document.GetWidth(), screen.width());
        ASSERT_EQ(document.GetHeight(), screen.height());
        EXPECT_EQ(document.GetResolution(), 96.0);
        EXPECT_TRUE(document.IsModified());
        ASSERT_EQ(document.GetLayerCount(), 1);
        const CLayer& layer = *document.GetLayer(0);
        EXPECT_EQ(layer.GetName(), "Layer 1");
        // For the editor's frame these are (0,0), (59,39) and (30,20), which are screen points
        // (20,10), (79,49) and (50,30). As neighbouring pixels differ, a grab shifted by even one
        // pixel fails.
        for (const QPoint at : {QPoint(0, 0), QPoint(screen.width() - 1, screen.height() - 1), QPoint(screen.width() / 2, screen.height() / 2)})
            EXPECT_EQ(layer.GetPixelAt(CPoint(at.x(), at.y())), LayerColour(PatternAt(screen.topLeft() + at)))
                << at.x() << "," << at.y();
        // Alpha is the top byte of a layer pixel. FAIL returns at the first miss, so a fully
        // transparent capture gives one message instead of one for each pixel.
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (layer.GetPixelAt(CPoint(x, y)) >> 24 != 0xFF) FAIL() << "not opaque at " << x << "," << y;
    }
    // Finds the frozen desktop's window among the application's top-level widgets. A hidden one
    // does not count, so null means that no selection is showing, even if the object still exists.
    static CaptureWnd* ShownCaptureWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* capture = dynamic_cast<CaptureWnd*>(window); capture && capture->isVisible()) return capture;
        return nullptr;
    }
    // Points are relative to the window; the screen position is derived from them for the event.
    static void Mouse(QWidget& window, QEvent::Type type, QPoint at)
    {
        // Qt reports the button that changed apart from the buttons still held: a move has no
        // changed button but the left one held, and a release names the left button with none held
        // any more.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    // Hides RunningProgram::Enabled, which asks about a menu item. Inside this fixture and its
    // tests the name means a dialog control.
    static bool Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(id)->GetWidget()->isEnabled(); }
    // Does what a user's click does in two steps: the check state is set first, then BN_CLICKED is
    // sent, so the dialog's handler reads the new state. A control that is not a CButton gets the
    // notification alone.
    static void Click(CDialog& dialog, UINT id, bool checked = true)
    {
        if (auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id))) button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), LPARAM(dialog.GetDlgItem(id)));
    }
};

} // namespace

TEST_F(ScreenCaptureEndToEnd, TheOptionsKeepTheChoiceAndCaptureNowArmsTheHotKeyForOneCapture)
{
    using D = CSnapgrabOptionsDlg;
    // Each flag starts as the opposite of what is expected below, so the test fails if the hook
    // never runs or stops early.
    bool cursorAtFirst = false, cursorForArea = true, cursorForObject = false, delayEditAtFirst = true, delayEditOn = false;
    // Plays the user while the dialog is open. The dialog is gone once the command returns, so the
    // states are copied into the locals and checked afterwards.
    CDialog::SetRunHook([&](CDialog& dialog) {
        ASSERT_NE(dynamic_cast<D*>(&dialog), nullptr);
        cursorAtFirst = Enabled(dialog, D::IDC_CURSOR);
        delayEditAtFirst = Enabled(dialog, D::IDC_DELAY);
        Click(dialog, D::IDC_DELAY_ON);
        delayEditOn = Enabled(dialog, D::IDC_DELAY);
        // The index into IDC_MODES is also the mode number stored in the preferences: entry 2,
        // clicked last, is expected back as mode 2.
        Click(dialog, D::IDC_MODES[4]); // Selected Area
        cursorForArea = Enabled(dialog, D::IDC_CURSOR);
        Click(dialog, D::IDC_MODES[3]); // Selected Object
        cursorForObject = Enabled(dialog, D::IDC_CURSOR);
        Click(dialog, D::IDC_MODES[2]); // Full Screen
        auto& keys = dynamic_cast<CComboBox&>(*dialog.GetDlgItem(D::IDC_HOT_KEY));
        keys.SetCurSel(4); // F5
        // Selecting an entry from code does not itself tell the dialog, so the notification that a
        // user's choice would cause is sent by hand.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(D::IDC_HOT_KEY), CBN_SELCHANGE), LPARAM(&keys));
        // Typed while the delay is on. The 3 is expected in the preferences even though the delay
        // is switched off right after, so value and switch are stored separately.
        dialog.SetDlgItemText(D::IDC_DELAY, "3");
        Click(dialog, D::IDC_DELAY_ON, false); // off again: the capture follows the key at once
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(D::IDC_CAPTURE_NOW), BN_CLICKED), 0);
    });
    Command(ID_SNAPGRAB_OPTIONS);
    // The hook holds references to this test's locals and would otherwise drive any later dialog
    // too.
    CDialog::SetRunHook({});
    EXPECT_TRUE(cursorAtFirst);
    EXPECT_FALSE(delayEditAtFirst);
    EXPECT_TRUE(delayEditOn);
    EXPECT_FALSE(cursorForArea) << "a selected area is captured without the cursor";
    EXPECT_TRUE(cursorForObject);
    const CPreferences& preferences = GetPreferences();
    // Everything read from here on was stored by Capture Now alone; the dialog was not closed with
    // OK.
    EXPECT_EQ(preferences.GetCaptureMode(), 2);
    EXPECT_EQ(preferences.GetCaptureHotKey(), 116);
    EXPECT_EQ(preferences.GetCaptureDelay(), 3);
    EXPECT_FALSE(preferences.GetCaptureDelayOn());
    ASSERT_TRUE(Frame().IsCaptureArmed());
    EXPECT_TRUE(desktop->KeyboardHooked());
    EXPECT_EQ(desktop->HotKey(), 116);

    // Active() serves as the mark of a new capture: an opened document becomes the active one, so
    // a changed pointer means one was opened.
    CTavrinDoc* before = Active();
    EXPECT_FALSE(PressKey(115)) << "F4 is not the hot key";
    EXPECT_EQ(Active(), before);
    EXPECT_TRUE(PressKey(116));
    ASSERT_NE(Active(), before);
    ExpectCaptureOf(*Active(), kDesktop);
    EXPECT_FALSE(Frame().IsCaptureArmed()) << "one capture per arming";
    EXPECT_FALSE(desktop->KeyboardHooked());
    const int documents = DocumentCount();
    // The same key again, now that the hook is gone: it must neither be taken nor open a second
    // document.
    EXPECT_FALSE(PressKey(116));
    EXPECT_EQ(DocumentCount(), documents);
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
    EXPECT_FALSE(desktop->KeyboardHooked());
}

TEST_F(ScreenCaptureEndToEnd, TheModesGrabAnotherProgramsWindowItsClientAreaOrEveryScreen)
{
    struct Case {
        int mode;
        QRect grabbed;
    };
    // The editor is the foreground window throughout, because the documents the program opens do
    // not change the fake's foreground. Each round arms anew, as every capture uses up its arming.
    for (const Case& c : {Case{0, kEditorFrame}, Case{1, kEditorClient}, Case{2, kDesktop}}) {
        SCOPED_TRACE(c.mode);
        CTavrinDoc* before = Active();
        CaptureWithHotKey(c.mode);
        ASSERT_NE(Active(), before);
        ExpectCaptureOf(*Active(), c.grabbed);
    }
    // Without a foreground window the active-window modes open nothing.
    desktop->foreground = 0;
    const int documents = DocumentCount();
    // The helper still asserts that the hot key fired, so what is checked here is a capture that
    // ran and found no window.
    CaptureWithHotKey(0);
    EXPECT_EQ(DocumentCount(), documents);
}

TEST_F(ScreenCaptureEndToEnd, APickOutlinesTheWindowUnderThePointerOnEachMoveAndGrabsItOnTheClick)
{
    const int documents = DocumentCount();
    // In mode 3 the hot key grabs nothing yet. It hooks the mouse, and the capture waits for a
    // click.
    CaptureWithHotKey(3);
    ASSERT_TRUE(desktop->MouseHooked());
    ASSERT_TRUE(Frame().IsPickingCaptureWindow());
    desktop->MoveMouse({30, 20});
    desktop->MoveMouse({31, 21});
    Deliver();
    EXPECT_EQ(desktop->Outlined(), kEditor);
    // Both moves were posted before a single Deliver, yet each one draws: moves are not merged,
    // and staying on the same window does not suppress the second drawing.
    EXPECT_EQ(desktop->outlinesDrawn, (std::vector<SnapWindow>{kEditor, kEditor})) << "drawn again on every move";
    // The point (-50,50) lies in the terminal's frame, which covers x -70 to -21 and y 30 to 79.
    desktop->MoveMouse({-50, 50});
    Deliver();
    EXPECT_EQ(desktop->Outlined(), kTerminal) << "the editor's outline went, the terminal has one";
    // Still on the right screen, but beyond the editor, which ends at x 79 and y 49.
    desktop->MoveMouse({110, 100}); // over no window
    Deliver();
    EXPECT_EQ(desktop->Outlined(), 0u);
    EXPECT_EQ(DocumentCount(), documents) << "nothing opens before the click";

    // The move puts an outline on the terminal, so the check after the click proves that the click
    // removed it.
    desktop->MoveMouse({-40, 60});
    desktop->ClickMouse({-40, 60});
    Deliver();
    EXPECT_EQ(desktop->Outlined(), 0u) << "the outline is gone before the grab";
    EXPECT_FALSE(desktop->MouseHooked());
    EXPECT_FALSE(Frame().IsPickingCaptureWindow());
    ASSERT_EQ(DocumentCount(), documents + 1);
    ExpectCaptureOf(*Active(), kTerminalFrame);
    // This click is over the editor and would open a document if the pick were still running.
    desktop->ClickMouse({30, 20});
    Deliver();
    EXPECT_EQ(DocumentCount(), documents + 1) << "one click, one capture";
}

TEST_F(ScreenCaptureEndToEnd, IncludeCursorDrawsTheDesktopsCursorAtItsPositionMinusTheOrigin)
{
    // A cursor of two opaque pixels on a clear ground, so both its placement and its transparency
    // can be checked.
    QImage arrow(4, 4, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(Qt::transparent);
    arrow.setPixel(1, 1, qRgb(255, 0, 0)); // the hot spot
    arrow.setPixel(3, 3, qRgb(0, 255, 0));
    desktop->hasCursor = true;
    // The image, the hot spot inside it, and the hot spot's place on the screen. The image's top
    // left corner thus falls on (39,29) and its pixel (3,3) on (42,32).
    desktop->cursor = {arrow, QPoint(1, 1), QPoint(40, 30)};
    struct Case {
        int mode;
        bool include;
        QPoint origin;
    };
    // The two modes have different origins, so a cursor placed by raw screen position would miss.
    // The last case leaves the desktop's cursor in place and clears only the preference, showing
    // that the preference decides.
    for (const Case& c : {Case{2, true, kDesktop.topLeft()}, Case{0, true, kEditorFrame.topLeft()},
                          Case{2, false, kDesktop.topLeft()}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.include ? " with" : " without") << " the cursor");
        GetPreferences().SetCaptureIncludesCursor(c.include);
        CaptureWithHotKey(c.mode);
        const CLayer& layer = *Active()->GetLayer(0);
        // In the whole desktop this is (120,30), as the origin is (-80,0); in the editor's frame,
        // which starts at (20,10), it is (20,20).
        const QPoint hotSpot = QPoint(40, 30) - c.origin;
        const auto at = [&](QPoint p) { return layer.GetPixelAt(CPoint(p.x(), p.y())); };
        // 0xFF0000FF is red here, because a layer keeps red in the lowest byte.
        EXPECT_EQ(at(hotSpot), c.include ? 0xFF0000FFu : LayerColour(PatternAt({40, 30})));
        EXPECT_EQ(at(hotSpot + QPoint(2, 2)), c.include ? 0xFF00FF00u : LayerColour(PatternAt({42, 32})));
        // One to the right of the hot spot is image pixel (2,1), which is transparent.
        EXPECT_EQ(at(hotSpot + QPoint(1, 0)), LayerColour(PatternAt({41, 30}))) << "the cursor's clear pixels show the screen";
    }
}

TEST_F(ScreenCaptureEndToEnd, WithADelayTheCaptureFollowsLaterInTheModeCurrentThen)
{
    GetPreferences().SetCaptureDelayOn(true);
    GetPreferences().SetCaptureDelay(1);
    const int documents = DocumentCount();
    // The key is pressed in mode 0, but the mode is changed to 1 before the delay ends. The client
    // area expected below shows that the mode is read when the grab happens, not when the key is
    // pressed.
    CaptureWithHotKey(0);
    EXPECT_EQ(DocumentCount(), documents) << "nothing before the delay";
    GetPreferences().SetCaptureMode(1);
    // Waiting keeps the event loop running, which the delay needs to end. Five seconds is only the
    // limit; the wait stops at the first new document.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DocumentCount() == documents + 1; }, 5000));
    ExpectCaptureOf(*Active(), kEditorClient);
}

TEST_F(ScreenCaptureEndToEnd, ASelectedAreaOpensThePartDraggedOverTheFrozenDesktop)
{
    GetPreferences().SetCaptureIncludesCursor(true); // never for a selected area
    desktop->hasCursor = true;
    desktop->cursor = {QImage(4, 4, QImage::Format_RGB32), QPoint(), QPoint(-70, 8)};
    desktop->cursor.image.fill(Qt::red);
    CTavrinDoc* before = Active();
    CaptureWithHotKey(CSnapgrabOptionsDlg::kSelectedArea);
    // The window is already up here because the hot key helper delivers the posted message before
    // it returns.
    CaptureWnd* window = ShownCaptureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), kDesktop) << "the frozen desktop covers every screen";
    EXPECT_EQ(Active(), before) << "nothing opens before the drag";

    // Dragged up and to the left, from (15,10) to (5,4), so the rectangle has to be put in order:
    // it starts at (5,4) and measures 15 - 5 = 10 by 10 - 4 = 6. The move in between must not
    // affect the result. On the screen it starts at (-75,4).
    Mouse(*window, QEvent::MouseButtonPress, {15, 10});
    Mouse(*window, QEvent::MouseMove, {9, 6});
    Mouse(*window, QEvent::MouseButtonRelease, {5, 4});
    EXPECT_EQ(ShownCaptureWindow(), nullptr);
    ASSERT_NE(Active(), before);
    ExpectCaptureOf(*Active(), QRect(kDesktop.topLeft() + QPoint(5, 4), QSize(10, 6)));
}

TEST_F(ScreenCaptureEndToEnd, EscapeOrAClickWithoutDragOverTheFrozenDesktopOpensNothing)
{
    const int documents = DocumentCount();
    CaptureWithHotKey(CSnapgrabOptionsDlg::kSelectedArea);
    CaptureWnd* window = ShownCaptureWindow();
    ASSERT_NE(window, nullptr);
    Mouse(*window, QEvent::MouseButtonPress, {5, 4});
    Mouse(*window, QEvent::MouseMove, {20, 20});
    // Escape arrives in the middle of a drag, with the button still down and no release to follow.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    EXPECT_EQ(ShownCaptureWindow(), nullptr);

    // Starting again also shows that the abandoned drag left nothing behind that blocks the next
    // selection.
    CaptureWithHotKey(CSnapgrabOptionsDlg::kSelectedArea);
    window = ShownCaptureWindow();
    ASSERT_NE(window, nullptr);
    // Press and release at the same point give an empty rectangle: the window closes as after a
    // drag, but no document opens.
    Mouse(*window, QEvent::MouseButtonPress, {5, 4});
    Mouse(*window, QEvent::MouseButtonRelease, {5, 4});
    EXPECT_EQ(ShownCaptureWindow(), nullptr);
    EXPECT_EQ(DocumentCount(), documents);
    EXPECT_FALSE(Frame().IsCaptureArmed());
}

TEST_F(ScreenCaptureEndToEnd, ClosingTheMainWindowReleasesTheHooksButACancelledCloseKeepsThem)
{
    CaptureWithHotKey(3); // a pick in progress
    // The hot key was used up by starting the pick. Arming it again puts both hooks in place at
    // once, the mouse for the pick and the keyboard for the key.
    Command(ID_SNAPGRAB_START); // and the hot key armed again
    desktop->MoveMouse({30, 20});
    Deliver();
    ASSERT_TRUE(desktop->MouseHooked());
    ASSERT_TRUE(desktop->KeyboardHooked());
    // A modified document makes the close ask whether to save, which is the question cancelled
    // below.
    Active()->SetModifiedFlag(true);

    // The user cancels the question whether to save.
    QTimer answer;
    // The question runs its own event loop inside the WM_CLOSE call, so the test cannot answer it
    // after sending the message. The timer fires within that loop and does nothing until a message
    // box is the active modal window.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(QMessageBox::Cancel)->click();
    });
    answer.start(5);
    Frame().SendMessage(WM_CLOSE);
    answer.stop();
    EXPECT_TRUE(Frame().GetWidget()->isVisible());
    // A cancelled close must leave the pick as it was, so the hooks stay and the editor keeps its
    // outline. Releasing them before the question is answered would fail here.
    EXPECT_TRUE(desktop->MouseHooked());
    EXPECT_TRUE(desktop->KeyboardHooked());
    EXPECT_EQ(desktop->Outlined(), kEditor);

    // The pending question would block the test now that the timer has stopped, so no document may
    // be left modified when the window is closed again.
    for (int i = 0; i < app.GetDocTemplate()->GetDocumentCount(); ++i) app.GetDocTemplate()->GetDocument(i)->SetModifiedFlag(false);
    Frame().SendMessage(WM_CLOSE);
    EXPECT_FALSE(desktop->MouseHooked());
    EXPECT_FALSE(desktop->KeyboardHooked());
    EXPECT_EQ(desktop->Outlined(), 0u);
}

TEST_F(ScreenCaptureEndToEnd, AStrokeOnTheCaptureIsTakenBackByEditUndo)
{
    CaptureWithHotKey(0);
    CTavrinDoc& captured = *Active();
    ExpectCaptureOf(captured, kEditorFrame);
    CTavrinView& view = *CTavrinView::GetMDIActiveView();
    ASSERT_EQ(view.GetDocument(), &captured);
    view.SetZoom(1, 1);
    Command(ID_TOOL_PAINTBRUSH);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PAINTBRUSH));
    // The stroke runs along y 20 from x 10 to x 50, so it crosses (30,20), the pixel compared
    // before and after the undo.
    SendViewMouse(view, QEvent::MouseButtonPress, {10, 20});
    SendViewMouse(view, QEvent::MouseMove, {30, 20});
    SendViewMouse(view, QEvent::MouseButtonRelease, {50, 20});
    const CLayer& layer = *captured.GetLayer(0);
    // Layer pixel (30,20) is screen point (50,30), with red 150, green 60 and blue 99.
    const unsigned screen = LayerColour(PatternAt(kEditorFrame.topLeft() + QPoint(30, 20)));
    EXPECT_NE(layer.GetPixelAt({30, 20}), screen) << "the brush painted";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer.GetPixelAt({30, 20}), screen);
    // This also requires the document to be still modified: undoing the stroke leads back to an
    // unsaved capture, not to a saved file.
    ExpectCaptureOf(captured, kEditorFrame);
}

namespace {

// The program captures through the portal source, which the fake portal answers with a picture
// of the whole desktop; the hot key is the portal's global shortcut.
struct PortalCaptureEndToEnd : ScreenCaptureEndToEnd {
    // Declared before the portal and the connections that use it, so it is destroyed after them.
    PrivateSessionBus bus;
    std::unique_ptr<FakeScreenshotPortal> portal;
    std::unique_ptr<QDBusConnection> programBus;
    std::shared_ptr<PortalSnapgrabSource> source;
    QTemporaryDir pictures;
    // Asked from the source instead of being fixed, as here the real Qt screens of the test run
    // set the size.
    QRect screens;
    // TearDown also runs when SetUp skipped the test. This tells it whether there is a program to
    // shut down.
    bool started = false;

    // Whether the portal casts screens too.
    virtual bool ScreenCasts() const { return false; }
    // Takes the place of the base SetUp and does not call it: the fake desktop is neither filled
    // nor installed, and the portal source is set before Start instead.
    void SetUp() override
    {
        if (bus.Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        portal = std::make_unique<FakeScreenshotPortal>(bus.Address(), true, ScreenCasts());
        ASSERT_TRUE(portal->IsServing());
        // The program gets a connection of its own, apart from the portal's, under the name that
        // TearDown uses to disconnect it.
        programBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.Address(), QStringLiteral("program")));
        source = std::make_shared<PortalSnapgrabSource>(*programBus);
        SnapgrabSetSource(source);
        screens = source->GetDesktopRect();
        ASSERT_FALSE(screens.isEmpty());
        QImage shot(screens.size(), QImage::Format_RGB32);
        // On large screens the pattern repeats, as qRgb keeps the low 8 bits: red starts again
        // from 0 at x 156 and green at y 128. The checks stay valid because they compute the
        // expected colour with the same function.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) shot.setPixel(x, y, PatternAt(QPoint(x, y) + screens.topLeft()));
        const QString path = pictures.filePath(QStringLiteral("desktop.png"));
        ASSERT_TRUE(shot.save(path));
        portal->uri = QUrl::fromLocalFile(path).toString();
        Start(QSize(6, 4), qRgb(0, 0, 255));
        started = true;
    }
    // The order matters: the program stops first, then the source and the connection object let go
    // of the bus connection, then it is closed by name, and the portal serving it goes last. The
    // source is taken out here again for the case where the program never started.
    void TearDown() override
    {
        if (started) ScreenCaptureEndToEnd::TearDown();
        SnapgrabSetSource(nullptr);
        source.reset();
        programBus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        portal.reset();
    }
    // The desktop reports the bound shortcut, whichever program has the keyboard, and the
    // capture runs once its message arrived; armed by File > Screen Capture > Start unless
    // already armed.
    void CaptureDesktopWithHotKey()
    {
        // When Capture Now has already armed the key, the mode chosen in the dialog is left alone.
        if (!Frame().IsCaptureArmed()) {
            GetPreferences().SetCaptureMode(2);
            Command(ID_SNAPGRAB_START);
        }
        ASSERT_TRUE(Frame().IsCaptureArmed());
        FakeGlobalShortcutsPortal& shortcuts = *portal->GlobalShortcuts();
        // Checked at every capture, so a second arming must not leave the first one's shortcut
        // bound beside its own.
        ASSERT_EQ(shortcuts.bound.size(), 1u);
        const PortalShortcut& bound = shortcuts.bound.begin()->second.at(0);
        EXPECT_EQ(bound.properties.value(QStringLiteral("preferred_trigger")).toString(),
                  QString::fromStdString(VirtualKeyToTrigger(GetPreferences().GetCaptureHotKey())));
        ASSERT_TRUE(shortcuts.Press(bound.id));
        // The shortcut comes over the bus at some later time, so each round of the wait also
        // delivers posted messages. The end is the disarming, which happens whether or not a
        // document opens, so the callers check the result themselves.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            Deliver();
            return !Frame().IsCaptureArmed();
        }));
    }
};

} // namespace

TEST_F(PortalCaptureEndToEnd, ThePortalsPictureOpensAsTheNewDocumentAndAnotherSchemeIsReported)
{
    CTavrinDoc* before = Active();
    CaptureDesktopWithHotKey();
    ASSERT_NE(Active(), before);
    ExpectCaptureOf(*Active(), screens);
    EXPECT_EQ(portal->interactiveCalls, std::vector<bool>{false}) << "the whole desktop needs no choice";

    const int documents = DocumentCount();
    ShownMessages messages;
    // The recorder is local to this test, so the program's own prompts are kept and put back
    // before it goes out of scope.
    IDocumentPrompts* programPrompts = app.GetDocTemplate()->GetPrompts();
    app.GetDocTemplate()->SetPrompts(&messages);
    // Only the address changes; the portal still answers with success, so the refusal has to come
    // from the program's side.
    portal->uri = QStringLiteral("https://example.org/desktop.png");
    CaptureDesktopWithHotKey();
    // The first capture's call is counted too, so 2 means that this one reached the portal.
    EXPECT_EQ(portal->interactiveCalls.size(), 2u) << "the portal was asked";
    EXPECT_EQ(DocumentCount(), documents);
    ASSERT_EQ(messages.texts.size(), 1u) << "the user is told";
    EXPECT_NE(messages.texts[0].find("could not read the screen"), std::string::npos);
    app.GetDocTemplate()->SetPrompts(programPrompts);
}

namespace {

// The portal casts the desktop, the cursor drawn in, from a stream of a PipeWire daemon of the
// test's own.
struct PortalCastCaptureEndToEnd : PortalCaptureEndToEnd {
    // Relative to the frame's top left corner, not to the screen origin.
    static constexpr QPoint kCursorTip{12, 8};
    PrivatePipeWire pipewire;
    std::unique_ptr<FakeScreenCastStream> stream;

    // The base SetUp calls this while creating the portal, so the screen cast is on offer before
    // the program connects.
    bool ScreenCasts() const override { return true; }
    void SetUp() override
    {
        if (pipewire.SocketPath().isEmpty()) GTEST_SKIP() << "no pipewire";
        PortalCaptureEndToEnd::SetUp();
        // A skip or failure in the base SetUp returns only from that function, so it has to be
        // noticed here before the portal is used.
        if (!started) return;
        QImage frame(screens.size(), QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, PatternAt(QPoint(x, y) + screens.topLeft()));
        // An arrow of white pixels, its tip at the cursor's place.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x <= y / 2; ++x) frame.setPixel(kCursorTip + QPoint(x, y), qRgb(255, 255, 255));
        // The frame is complete before the stream is made from it: the pattern first, then the
        // arrow painted over it.
        stream = std::make_unique<FakeScreenCastStream>(pipewire.SocketPath(), frame, FakeScreenCastStream::PixelOrder::BGRx, 8);
        FakeScreenCastPortal& cast = *portal->ScreenCast();
        cast.streams = {{stream->NodeId(), QPoint(0, 0)}};
        // Called when the portal is asked for the cast's PipeWire connection. It reaches the
        // stream through the fixture, so the stream must outlive the portal.
        cast.openRemote = [this] { return stream->OpenRemote(); };
    }
    // The base goes first because it ends the program and the portal, both of which may still use
    // the stream.
    void TearDown() override
    {
        PortalCaptureEndToEnd::TearDown();
        stream.reset();
    }
};

} // namespace

TEST_F(PortalCastCaptureEndToEnd, WithIncludeCursorTheScreenCastsFrameOpensWithTheCursorInIt)
{
    using D = CSnapgrabOptionsDlg;
    // Capture Now arms the hot key with the mode and cursor chosen here, and
    // CaptureDesktopWithHotKey then finds it armed and sets neither.
    CDialog::SetRunHook([](CDialog& dialog) {
        Click(dialog, D::IDC_MODES[2]); // Full Screen
        Click(dialog, D::IDC_CURSOR);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(D::IDC_CAPTURE_NOW), BN_CLICKED), 0);
    });
    Command(ID_SNAPGRAB_OPTIONS);
    CDialog::SetRunHook({});
    ASSERT_TRUE(GetPreferences().GetCaptureIncludesCursor());
    CTavrinDoc* before = Active();
    CaptureDesktopWithHotKey();
    ASSERT_NE(Active(), before);
    // The arrow covers only x 12 to 15 and y 8 to 15, away from the corners and the middle that
    // this compares.
    ExpectCaptureOf(*Active(), screens);
    const CLayer& layer = *Active()->GetLayer(0);
    EXPECT_EQ(layer.GetPixelAt(CPoint(kCursorTip.x(), kCursorTip.y())), 0xFFFFFFFFu) << "the cursor's tip";
    // Row y of the arrow has y / 2 + 1 white pixels, so row 7 reaches x offset 3, its last one.
    // Row 0 is the tip alone, which is why the next check, one pixel to the right of it, expects
    // the desktop's pattern.
    EXPECT_EQ(layer.GetPixelAt(CPoint(kCursorTip.x() + 3, kCursorTip.y() + 7)), 0xFFFFFFFFu);
    EXPECT_EQ(layer.GetPixelAt(CPoint(kCursorTip.x() + 1, kCursorTip.y())),
              LayerColour(PatternAt(screens.topLeft() + kCursorTip + QPoint(1, 0))));
    EXPECT_EQ(portal->ScreenCast()->selected.value(QStringLiteral("cursor_mode")).toUInt(), 2u);
    EXPECT_TRUE(portal->interactiveCalls.empty()) << "no screenshot";
}

namespace {

// As a QRgb this is red 0xE0, green 0x30, blue 0x10; in a layer it is expected as 0xFF1030E0.
constexpr QRgb kX11WindowColour = 0xFFE03010;
const QRect kX11Window(50, 40, 30, 20);

// Built on RunningProgram directly, as nothing here is scripted: the screen is a real X server's
// and the other program's window is a real client. Only the static helpers of
// ScreenCaptureEndToEnd are borrowed.
struct X11CaptureEndToEnd : RunningProgram {
    // Declared before the client window, which connects to it, so the window is destroyed while
    // the server still runs.
    PrivateXServer server;
    std::unique_ptr<XClientWindow> other;
    // A member and not a local, so it outlives the program, which keeps using it until TearDown
    // ends it.
    ShownMessages messages;

    void SetUp() override
    {
        if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
        other = std::make_unique<XClientWindow>(server.Display(), kX11Window, kX11WindowColour);
        auto source = std::make_shared<XcbSnapgrabSource>(server.Display());
        ASSERT_TRUE(source->IsConnected());
        SnapgrabSetSource(source);
        Start(QSize(6, 4), qRgb(0, 0, 255));
        // Possible only after Start, once the program has its document template. From then on
        // messages are recorded.
        app.GetDocTemplate()->SetPrompts(&messages);
    }
    void TearDown() override
    {
        RunningProgram::TearDown();
        SnapgrabSetSource(nullptr);
    }
    int DocumentCount() const { return app.GetDocTemplate()->GetDocumentCount(); }
    // File > Screen Capture > Options, the mode chosen and Capture Now pressed.
    void CaptureNowInMode(int mode)
    {
        CDialog::SetRunHook([mode](CDialog& dialog) {
            ScreenCaptureEndToEnd::Click(dialog, CSnapgrabOptionsDlg::IDC_MODES[std::size_t(mode)]);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CSnapgrabOptionsDlg::IDC_CAPTURE_NOW), BN_CLICKED), 0);
        });
        Command(ID_SNAPGRAB_OPTIONS);
        CDialog::SetRunHook({});
    }
    // The hot key pressed while the other program has the keyboard; true when a document opened.
    bool PressHotKey()
    {
        const int before = DocumentCount();
        // No test in this fixture chooses a hot key, so F11 has to be the preferences' default;
        // the empty settings folders ensure that no stored choice replaces it.
        other->PressKeysym(0xFFC8); // F11
        // The key press travels through the X server, so the result comes later; false means that
        // five seconds passed without a new document.
        return QTest::qWaitFor([&] { return DocumentCount() > before; }, 5000);
    }
};

} // namespace

TEST_F(X11CaptureEndToEnd, CaptureNowAndTheHotKeyOpenEveryScreenOrTheActiveWindow)
{
    // 320 by 240 is the whole screen of the test's X server.
    const struct {
        int mode;
        QRect grabbed;
    } cases[] = {{2, QRect(0, 0, 320, 240)}, {0, kX11Window}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CaptureNowInMode(c.mode);
        ASSERT_TRUE(PressHotKey());
        const CTavrinDoc& document = *Active();
        ASSERT_EQ(document.GetWidth(), c.grabbed.width());
        ASSERT_EQ(document.GetHeight(), c.grabbed.height());
        // A point 3 pixels inside the other program's window, in the document's coordinates:
        // (53,43) in the capture of the whole screen and (3,3) in that of the window alone.
        const CPoint inWindow(kX11Window.x() + 3 - c.grabbed.x(), kX11Window.y() + 3 - c.grabbed.y());
        EXPECT_EQ(document.GetLayer(0)->GetPixelAt(inWindow), ScreenCaptureEndToEnd::LayerColour(kX11WindowColour));
    }
    EXPECT_TRUE(messages.texts.empty());
}

// A desktop that keeps the hot key for itself: the user is told which key and why.
TEST_F(X11CaptureEndToEnd, AHotKeyAnotherProgramHoldsIsReported)
{
    // Has to come before Capture Now: X gives a key grab to one client at a time, so the program's
    // own attempt then fails.
    ASSERT_TRUE(other->HoldKeysym(0xFFC8)); // F11
    CaptureNowInMode(2);
    // No wait is needed, as the failure is reported while the options command is still running.
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("hot key F11"), std::string::npos) << messages.texts[0];
}
