#include "src/app/shell/ScreenCapture.h"

#include "src/app/shell/CapturePointer.h"
#include "src/dialogs/screencapture/CaptureWnd.h"
#include "src/settings/Preferences.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kCaptureFirstKeyCode = 112; // the virtual-key code of F1
constexpr int kFullScreen = 2;
constexpr int kSelectedArea = 4;

// The whole of the screen the widget is on (the primary one without a widget).
ScreenGrab GrabScreenOf(const QWidget* widget)
{
    QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->grabWindow(0).toImage(), screen->geometry().topLeft()};
}

ScreenGrab GrabWidget(QWidget* widget)
{
    if (!widget) return {};
    return {widget->grab().toImage(), widget->mapToGlobal(QPoint(0, 0))};
}

ScreenGrab GrabDefault(int mode, QWidget* mainWindow)
{
    QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow;
    switch (mode) {
    case 1:
        if (auto* frame = qobject_cast<QMainWindow*>(active); frame && frame->centralWidget())
            return GrabWidget(frame->centralWidget());
        [[fallthrough]];
    case 0: return GrabWidget(active);
    case 3: {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        return GrabWidget(under ? under->window() : nullptr);
    }
    default: return GrabScreenOf(mainWindow);
    }
}

} // namespace

CScreenCapture::Grabber& CScreenCapture::GetGrabber()
{
    static Grabber grabber = GrabDefault;
    return grabber;
}

CScreenCapture::CScreenCapture(QWidget* mainWindow, std::function<void(const QImage&)> open)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_open(std::move(open))
{
}

// A region capture still showing ends without a picture.
CScreenCapture::~CScreenCapture() { delete m_captureWindow.data(); }

void CScreenCapture::Arm()
{
    if (m_armed) return;
    m_armed = true;
    qApp->installEventFilter(this);
}

bool CScreenCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (m_armed && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F1 + (GetPreferences().GetCaptureHotKey() - kCaptureFirstKeyCode)) {
            m_armed = false;
            qApp->removeEventFilter(this);
            const CPreferences& preferences = GetPreferences();
            if (preferences.GetCaptureDelayOn())
                QTimer::singleShot(preferences.GetCaptureDelay() * 1000, this, [this] { Capture(); });
            else
                Capture();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CScreenCapture::Capture()
{
    const CPreferences& preferences = GetPreferences();
    const int mode = preferences.GetCaptureMode();
    if (mode == kSelectedArea) {
        StartAreaCapture();
        return;
    }
    ScreenGrab grab = GetGrabber()(mode, m_mainWindow);
    if (grab.picture.isNull()) return;
    if (preferences.GetCaptureIncludesCursor()) DrawPointer(grab.picture, QCursor::pos() - grab.origin);
    if (m_open) m_open(grab.picture);
}

// The full screen, without the pointer, frozen in a window over everything for the user to
// drag the area over.
void CScreenCapture::StartAreaCapture()
{
    const ScreenGrab grab = GetGrabber()(kFullScreen, m_mainWindow);
    if (grab.picture.isNull()) return;
    delete m_captureWindow.data();
    m_captureWindow = new CaptureWnd(grab.picture, grab.origin, [this](const QImage& area) {
        if (!area.isNull() && m_open) m_open(area);
    });
    m_captureWindow->Start();
}
