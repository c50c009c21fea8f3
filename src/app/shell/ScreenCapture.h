#pragma once
// CScreenCapture: the screen capture of the main window. Armed by Start Screen Capture or the
// options' Capture Now, it waits for the capture hot key (a function key, from the
// preferences) anywhere in the program; then, after the optional delay, it grabs the active
// window, its client area, the full screen or the top-level window under the pointer, with the
// pointer drawn in when the preferences say so, and opens the picture as a new document. For a
// selected area it shows the full screen, frozen, and opens the part the user drags over. Each
// arming takes one capture.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class CaptureWnd;
class QWidget;

// A grabbed picture and the screen point its top-left pixel shows.
struct ScreenGrab {
    QImage picture;
    QPoint origin;
};

class CScreenCapture : public QObject {
public:
    // What a capture mode grabs: 0 the active window, 1 its client area, 2 the full screen,
    // 3 the window under the pointer. Tests replace it.
    using Grabber = std::function<ScreenGrab(int mode, QWidget* mainWindow)>;
    static Grabber& GetGrabber();

    // The picture is handed to open.
    CScreenCapture(QWidget* mainWindow, std::function<void(const QImage&)> open);
    ~CScreenCapture() override;

    void Arm();
    bool IsArmed() const { return m_armed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Capture();
    void StartAreaCapture();

    QWidget* m_mainWindow;
    std::function<void(const QImage&)> m_open;
    bool m_armed = false;
    QPointer<CaptureWnd> m_captureWindow;
};
