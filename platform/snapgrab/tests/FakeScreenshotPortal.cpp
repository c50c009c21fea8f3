/*
 * Answers Screenshot calls over D-Bus in two steps: the slot returns a request path at once, and a
 * zero-delay timer sends the Response signal from that path when the event loop next runs. The
 * thread that owns the portal therefore has to run its event loop.
 */
#include "platform/snapgrab/tests/FakeScreenshotPortal.h"

#include <QTimer>

FakeScreenshotPortal::FakeScreenshotPortal(const QString& address)
    : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("fake-portal")))
{
    m_serving = m_bus.isConnected() && m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
                m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this, QDBusConnection::ExportAllSlots);
}

FakeScreenshotPortal::~FakeScreenshotPortal()
{
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    // Connections are kept by name, so without this a later portal would get the old connection
    // instead of its own bus.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
}

QDBusObjectPath FakeScreenshotPortal::Screenshot(const QString&, const QVariantMap& options, const QDBusMessage& message)
{
    interactiveCalls.push_back(options.value(QStringLiteral("interactive")).toBool());
    // The path is built from the caller's unique name and token, so the caller can work it out
    // beforehand: ":1.42" with token "t" gives ".../request/1_42/t".
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    // The response follows the call's reply, as the portal's does.
    QTimer::singleShot(0, this, [this, path] {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        // response and uri are read when the timer fires, not when the call came in.
        signal << response << QVariantMap{{QStringLiteral("uri"), uri}};
        m_bus.send(signal);
    });
    return QDBusObjectPath(path);
}
