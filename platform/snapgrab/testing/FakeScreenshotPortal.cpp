/*
 * Puts the fake desktop portal on a bus and records screenshot requests. Respond is the shared
 * answer path: it returns a request path immediately and sends the Response signal there
 * afterwards, also for the adaptors that hold a pointer to this object.
 */
#include "platform/snapgrab/testing/FakeScreenshotPortal.h"

#include "platform/snapgrab/testing/FakeGlobalShortcutsPortal.h"

#include <QTimer>

FakeScreenshotPortal::FakeScreenshotPortal(const QString& address, bool globalShortcuts)
    : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("fake-portal")))
{
    // Adaptors are made before the object is served.
    if (globalShortcuts) m_shortcuts = new FakeGlobalShortcutsPortal(this);
    // Serving needs all three steps to succeed; the first failure skips the rest.
    m_serving = m_bus.isConnected() && m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
                m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors);
}

FakeScreenshotPortal::~FakeScreenshotPortal()
{
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
}

QDBusObjectPath FakeScreenshotPortal::Respond(const QDBusMessage& call, const QString& handleToken, uint code,
                                              const QVariantMap& results)
{
    // Builds the path a client can work out in advance: sender ":1.42" with token "t1" gives a
    // path ending in "request/1_42/t1".
    QString sender = call.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handleToken);
    // Waiting for the event loop lets the method's reply leave before the signal. With this object
    // as context, the pending signal is dropped if the portal is destroyed first.
    QTimer::singleShot(0, this, [this, path, code, results] {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << code << results;
        m_bus.send(signal);
    });
    return QDBusObjectPath(path);
}

QDBusObjectPath FakeScreenshotPortal::Screenshot(const QString&, const QVariantMap& options, const QDBusMessage& message)
{
    interactiveCalls.push_back(options.value(QStringLiteral("interactive")).toBool());
    return Respond(message, options.value(QStringLiteral("handle_token")).toString(), response,
                   QVariantMap{{QStringLiteral("uri"), uri}});
}
