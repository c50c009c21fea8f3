/*
 * Answers hot key and screenshot requests through the desktop portal. A key press reaches the
 * hooked window by one of two paths, the bound global shortcut or an application event filter, and
 * both end in m_targets. Desktop copies and interactive picks share Screenshot, which sends one
 * request, waits for it within a time limit and reads the file it names.
 */
#include "platform/snapgrab/PortalSnapgrabSource.h"

#include "platform/snapgrab/CapturePicture.h"
#include "platform/snapgrab/PortalRequest.h"
#include "platform/snapgrab/VirtualKeys.h"

#include <QDBusMessage>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

#include <cmath>

namespace {
// A screenshot without interaction comes at once; the user may take a while to choose.
constexpr int kQuietTimeoutMs = 30'000;
constexpr int kInteractiveTimeoutMs = 10 * 60'000;
} // namespace

PortalSnapgrabSource::PortalSnapgrabSource(const QDBusConnection& bus) : m_bus(bus), m_shortcut(bus)
{
    // UnhookKeyboardHook clears the target but does not unbind the shortcut, so an activation may
    // come with no window hooked.
    connect(&m_shortcut, &PortalGlobalShortcut::Activated, this, [this] {
        if (m_targets.KeyboardHooked()) m_targets.PostStartCapture();
    });
}

PortalSnapgrabSource::~PortalSnapgrabSource()
{
    // The installed source is held in a static and can outlive the application object; qApp is
    // null by then.
    if (qApp) qApp->removeEventFilter(this);
}

bool PortalSnapgrabSource::SetKeyboardHook(CWnd* window, int virtualKey)
{
    if (!window || !VirtualKeyToQtKey(virtualKey) || !qApp) return false;
    m_targets.SetKeyboard(window, virtualKey);
    // The filter of an earlier call goes first: if it stayed while Bind succeeds, one press could
    // be posted twice.
    qApp->removeEventFilter(this);
    // Without the portal's global shortcut the key is seen while the program has the keyboard.
    if (!m_shortcut.Bind(virtualKey)) qApp->installEventFilter(this);
    return true;
}

bool PortalSnapgrabSource::UnhookKeyboardHook(CWnd* window)
{
    if (!m_targets.ClearKeyboard(window)) return false;
    if (qApp) qApp->removeEventFilter(this);
    return true;
}

bool PortalSnapgrabSource::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_targets.KeyboardHooked() &&
        static_cast<QKeyEvent*>(event)->key() == VirtualKeyToQtKey(m_targets.HotKey())) {
        // A held key repeats its press; the repeats are swallowed too but start no further
        // capture.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) m_targets.PostStartCapture();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QRect PortalSnapgrabSource::GetDesktopRect()
{
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        // Each screen is scaled by its own ratio before joining: (1280, 0) 1280x720 at 1.5 becomes
        // (1920, 0) 1920x1080.
        desktop |= QRect(int(std::lround(area.x() * ratio)), int(std::lround(area.y() * ratio)),
                         int(std::lround(area.width() * ratio)), int(std::lround(area.height() * ratio)));
    }
    return desktop;
}

bool PortalSnapgrabSource::CopyScreen(const QRect& screenRect, QImage& target)
{
    QImage desktop = Screenshot(false);
    if (desktop.isNull()) return false;
    // The portal's picture covers the whole desktop; it is fitted to the desktop's pixels.
    const QRect area = GetDesktopRect();
    if (!area.isEmpty() && desktop.size() != area.size())
        desktop = desktop.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The offset brings screenRect's corner to target's (0, 0): with the desktop at (0, 0) and a
    // rectangle at (100, 50), the picture is drawn at (-100, -50) and the painter clips the rest.
    painter.drawImage(area.topLeft() - screenRect.topLeft(), desktop);
    return true;
}

QImage PortalSnapgrabSource::Screenshot(bool interactive)
{
    const QString token = QStringLiteral("lumvex%1").arg(++m_requests);
    PortalRequest request(m_bus, token);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token},
                                     {QStringLiteral("interactive"), interactive},
                                     {QStringLiteral("modal"), true}};
    if (!request.Call(call, interactive ? kInteractiveTimeoutMs : kQuietTimeoutMs)) return {};
    // Only a file of this machine is read; any other address opens nothing.
    const QUrl uri(request.Results().value(QStringLiteral("uri")).toString());
    // A missing uri has no scheme and ends here. The host is tested as well because isLocalFile
    // also accepts a file address that names another host.
    if (uri.scheme() != QLatin1String("file") || !uri.isLocalFile() || !uri.host().isEmpty()) return {};
    QFile file(uri.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ReadCapturePicture(file);
}
