/*
 * Runs Xvfb as a child process and acts as a separate X client on it. The server picks its display
 * number and reports it on standard output; that name is what an XClientWindow connects with, so
 * the server must outlive its clients. The client's input goes through XTest on the root window,
 * and its methods end with a round trip, so their requests have been handled by the server when
 * they return.
 */
#include "platform/snapgrab/testing/PrivateXServer.h"

#include <QStandardPaths>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

PrivateXServer::PrivateXServer(QSize screen)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) return;
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                             size, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted()) return;
    // -displayfd 1 makes Xvfb write its number as a line once it is ready, so "5" and a newline
    // become ":5". The loop waits for the whole line; a wait that fails or passes ten seconds ends
    // it, and an empty line leaves the name empty.
    while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
    }
    const QByteArray number = m_server.readLine().trimmed();
    if (!number.isEmpty()) m_display = ":" + number.toStdString();
}

PrivateXServer::~PrivateXServer()
{
    if (m_server.state() == QProcess::NotRunning) return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) m_server.kill();
    m_server.waitForFinished();
}

XClientWindow::XClientWindow(const std::string& display, QRect rect, QRgb colour)
    : m_connection(xcb_connect(display.c_str(), nullptr))
{
    // root and window stay 0 when the connection failed.
    if (xcb_connection_has_error(m_connection)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    root = screen->root;
    window = xcb_generate_id(m_connection);
    // The values must stand in the order of their mask bits, back pixel before event mask. The
    // alpha byte is dropped: 0xFFE03010 becomes 0xE03010.
    const std::uint32_t values[] = {colour & 0xFFFFFF, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, root, std::int16_t(rect.x()), std::int16_t(rect.y()),
                      std::uint16_t(rect.width()), std::uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_map_window(m_connection, window);
    // Only a viewable window can take the focus, so this comes after mapping.
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    Sync();
}

XClientWindow::~XClientWindow() { xcb_disconnect(m_connection); }

// The server handles a connection's requests in order, so the reply to this cheap query shows that
// the earlier ones are done. The reply itself is thrown away.
void XClientWindow::Sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

namespace {

// The first key code of the keysym on the connection's server; 0 when none.
xcb_keycode_t KeyCodeOf(xcb_connection_t* connection, std::uint32_t keysym)
{
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    const std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
    xcb_key_symbols_free(symbols);
    return codes && codes.get()[0] != XCB_NO_SYMBOL ? codes.get()[0] : 0;
}

} // namespace

// Press and release go together so that the key is not left down; a keysym without a key code
// sends nothing.
void XClientWindow::PressKeysym(std::uint32_t keysym)
{
    const xcb_keycode_t code = KeyCodeOf(m_connection, keysym);
    if (!code) return;
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    Sync();
}

bool XClientWindow::HoldKeysym(std::uint32_t keysym)
{
    const xcb_keycode_t code = KeyCodeOf(m_connection, keysym);
    if (!code) return false;
    // The checked request waits for the server's verdict, which is an error when another client
    // already holds the key. Any modifier state is covered.
    xcb_generic_error_t* error = xcb_request_check(
        m_connection, xcb_grab_key_checked(m_connection, 1, root, XCB_MOD_MASK_ANY, code, XCB_GRAB_MODE_ASYNC,
                                           XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
}

void XClientWindow::MovePointer(QPoint to)
{
    // Detail 0 makes the position absolute, in root coordinates.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, std::int16_t(to.x()), std::int16_t(to.y()), 0);
    Sync();
}

void XClientWindow::ClickLeft()
{
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    Sync();
}
