#include "src/app/shell/ScreenCapture.h"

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

// The whole of the screen the widget is on (the primary one without a widget).
QImage GrabScreenOf(const QWidget* widget)
{
    QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

QImage GrabDefault(int mode, QWidget* mainWindow)
{
    QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow;
    switch (mode) {
    case 1:
        if (auto* frame = qobject_cast<QMainWindow*>(active); frame && frame->centralWidget())
            return frame->centralWidget()->grab().toImage();
        [[fallthrough]];
    case 0: return active ? active->grab().toImage() : QImage();
    case 3: {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        return under ? under->window()->grab().toImage() : QImage();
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
    const QImage picture = GetGrabber()(GetPreferences().GetCaptureMode(), m_mainWindow);
    if (!picture.isNull() && m_open) m_open(picture);
}
