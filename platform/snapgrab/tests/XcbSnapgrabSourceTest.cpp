// The X11 source against an X server of the test's own (Xvfb on a free display; skipped where
// Xvfb is missing), with a window of a known colour made by another client: the desktop grab
// shows the colour at the window's place, the window is the foreground window and the one
// under a point, the pick outline shows and goes, the cursor is read, the hot key pressed
// through XTest while that window has the focus fires, and the pointer grab reports moves
// and the left click.
#include "platform/snapgrab/XcbSnapgrabSource.h"
#include "platform/snapgrab/testing/PrivateXServer.h"
#include "platform/snapgrab/tests/HookMessages.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kWindowColour = 0xFFE03010;
const QRect kWindowRect(50, 40, 30, 20);

struct XcbSource : ::testing::Test {
    void SetUp() override
    {
        if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
        other = std::make_unique<XClientWindow>(server.Display(), kWindowRect, kWindowColour);
        source = std::make_unique<XcbSnapgrabSource>(server.Display());
        ASSERT_TRUE(source->IsConnected());
    }
    QImage Grab(const QRect& rect)
    {
        QImage picture(rect.size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        EXPECT_TRUE(source->CopyScreen(rect, picture));
        return picture;
    }
    PrivateXServer server;
    std::unique_ptr<XClientWindow> other;
    std::unique_ptr<XcbSnapgrabSource> source;
};

} // namespace

TEST_F(XcbSource, TheDesktopGrabShowsTheOtherProgramsWindowAtItsPlace)
{
    const QRect desktop = source->GetDesktopRect();
    EXPECT_EQ(desktop, QRect(0, 0, 320, 240));
    const QImage whole = Grab(desktop);
    EXPECT_EQ(whole.pixel(kWindowRect.topLeft()), kWindowColour);
    EXPECT_EQ(whole.pixel(kWindowRect.bottomRight()), kWindowColour);
    EXPECT_NE(whole.pixel(kWindowRect.topLeft() - QPoint(1, 1)), kWindowColour);
    // A rectangle reaching off the desktop keeps its own pixels there.
    const QImage corner = Grab(QRect(300, 220, 40, 40));
    EXPECT_EQ(corner.pixel(35, 35), qRgb(255, 255, 255));

    EXPECT_EQ(source->GetForegroundWindow(), other->window) << "the input focus, without a window manager";
    QRect frame, client;
    ASSERT_TRUE(source->GetWindowRect(other->window, frame));
    ASSERT_TRUE(source->GetClientRect(other->window, client));
    EXPECT_EQ(frame, kWindowRect);
    EXPECT_EQ(client, kWindowRect);
    EXPECT_EQ(source->WindowFromPoint(kWindowRect.center()), other->window);
    EXPECT_EQ(source->WindowFromPoint({5, 5}), 0u);

    SnapCursor cursor;
    ASSERT_TRUE(source->GetCursorInfo(cursor));
    EXPECT_FALSE(cursor.image.isNull());
}

TEST_F(XcbSource, ThePickOutlineIsABlackFrameInsideTheWindowThatGoesAgain)
{
    source->OutlineWindow(other->window);
    QImage shown = Grab(kWindowRect);
    for (const QPoint edge : {QPoint(1, 1), QPoint(2, 10), QPoint(28, 18), QPoint(15, 17)})
        EXPECT_EQ(shown.pixel(edge), qRgb(0, 0, 0)) << edge.x() << "," << edge.y();
    EXPECT_EQ(shown.pixel(0, 0), kWindowColour) << "1 pixel inside the frame";
    EXPECT_EQ(shown.pixel(15, 10), kWindowColour);
    EXPECT_EQ(source->WindowFromPoint(kWindowRect.topLeft() + QPoint(1, 1)), other->window)
        << "the outline is not a window to pick";
    source->RedrawWindow(other->window);
    shown = Grab(kWindowRect);
    EXPECT_EQ(shown.pixel(1, 1), kWindowColour);
}

TEST_F(XcbSource, TheHotKeyFiresWhileAnotherProgramHasTheKeyboard)
{
    HookMessageWindow window;
    ASSERT_TRUE(source->SetKeyboardHook(&window, 122)); // F11
    other->PressKeysym(0xFFC8);                          // F11
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.received.empty(); }, 5000));
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].message, SnapgrabStartCaptureMessage());

    EXPECT_TRUE(source->UnhookKeyboardHook(&window));
    EXPECT_FALSE(source->UnhookKeyboardHook(&window));
}

TEST_F(XcbSource, ThePointerGrabReportsMovesAndTheLeftClickAnywhere)
{
    HookMessageWindow window;
    ASSERT_TRUE(source->SetMouseHook(&window));
    other->MovePointer(kWindowRect.center());
    other->ClickLeft();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.received.size() >= 2; }, 5000));
    EXPECT_EQ(window.received.front().message, SnapgrabMouseMoveMessage());
    EXPECT_EQ(window.received.front().point, kWindowRect.center());
    EXPECT_EQ(window.received.back().message, SnapgrabButtonDownMessage());
    EXPECT_EQ(window.received.back().point, kWindowRect.center());
    EXPECT_TRUE(source->UnhookMouseHook(&window));
}
