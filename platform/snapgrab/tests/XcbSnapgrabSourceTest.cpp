// The X11 source against an X server of the test's own (Xvfb on a free display; skipped where
// Xvfb is missing), with a window of a known colour made by another client: the desktop grab
// shows the colour at the window's place, the window is the foreground window and the one
// under a point, the pick outline shows and goes, the cursor is read, the hot key pressed
// through XTest while that window has the focus fires, and the pointer grab reports moves
// and the left click.
#include "platform/snapgrab/XcbSnapgrabSource.h"
#include "platform/snapgrab/tests/HookMessages.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kWindowColour = 0xFFE03010;
const QRect kWindowRect(50, 40, 30, 20);

// Xvfb on the first free display, ended with the object.
class Xvfb {
public:
    Xvfb()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) return;
        m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("320x240x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")});
        if (!m_server.waitForStarted()) return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty()) m_display = ":" + number.toStdString();
    }
    ~Xvfb()
    {
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) m_server.kill();
        m_server.waitForFinished();
    }
    // Empty when the server did not start.
    const std::string& Display() const { return m_display; }

private:
    QProcess m_server;
    std::string m_display;
};

// Another program: its own connection with one window of the colour, mapped and focused.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        root = screen->root;
        window = xcb_generate_id(m_connection);
        const std::uint32_t values[] = {kWindowColour & 0xFFFFFF, XCB_EVENT_MASK_KEY_PRESS};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, root, std::int16_t(kWindowRect.x()),
                          std::int16_t(kWindowRect.y()), std::uint16_t(kWindowRect.width()),
                          std::uint16_t(kWindowRect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_connection, window);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        Sync();
    }
    ~OtherProgram() { xcb_disconnect(m_connection); }
    void Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }
    // A key pressed and released, or the pointer moved or clicked, as a device would.
    void PressKeysym(std::uint32_t keysym)
    {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
        const std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
        xcb_key_symbols_free(symbols);
        ASSERT_TRUE(codes && codes.get()[0] != XCB_NO_SYMBOL);
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, codes.get()[0], XCB_CURRENT_TIME, root, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, codes.get()[0], XCB_CURRENT_TIME, root, 0, 0, 0);
        Sync();
    }
    void MovePointer(QPoint to)
    {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(to.x()),
                            std::int16_t(to.y()), 0);
        Sync();
    }
    void ClickLeft()
    {
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
        Sync();
    }

    xcb_window_t root = 0;
    xcb_window_t window = 0;

private:
    xcb_connection_t* m_connection;
};

struct XcbSource : ::testing::Test {
    void SetUp() override
    {
        if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
        other = std::make_unique<OtherProgram>(server.Display());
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
    Xvfb server;
    std::unique_ptr<OtherProgram> other;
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
