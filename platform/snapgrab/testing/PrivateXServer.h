#pragma once
// An X server of a test's own and another program on it, for the capture tests that run over a
// real X server: Xvfb on the first free display (ended with the object; none where Xvfb is
// missing), and a client with one window of a colour, mapped and focused, that presses keys
// and moves and clicks the pointer through XTest as a device would, or holds a key for itself.
#include <QProcess>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <string>

struct xcb_connection_t;

class PrivateXServer {
public:
    // A screen of the size at 24 bits.
    explicit PrivateXServer(QSize screen = QSize(320, 240));
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    // The display's name (":5"); empty when the server did not start.
    const std::string& Display() const { return m_display; }

private:
    QProcess m_server;
    std::string m_display;
};

class XClientWindow {
public:
    XClientWindow(const std::string& display, QRect rect, QRgb colour);
    ~XClientWindow();
    XClientWindow(const XClientWindow&) = delete;
    XClientWindow& operator=(const XClientWindow&) = delete;
    // Waits until the server has handled every request made so far.
    void Sync();
    void PressKeysym(std::uint32_t keysym);
    // Takes the key on the root window, as a desktop's own shortcut does; false when refused.
    bool HoldKeysym(std::uint32_t keysym);
    void MovePointer(QPoint to);
    void ClickLeft();

    std::uint32_t root = 0;
    std::uint32_t window = 0;

private:
    xcb_connection_t* m_connection;
};
