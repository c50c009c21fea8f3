/*
 * Provides the portal steps that do not depend on one interface: reading a property, and making
 * and closing a session. CreatePortalSession waits through a PortalRequest and returns the
 * session's object path, which the caller passes to later calls and finally to ClosePortalSession.
 */
#include "platform/snapgrab/PortalSession.h"

#include "platform/snapgrab/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace {
constexpr int kPropertyTimeoutMs = 5'000;
} // namespace

QVariant ReadPortalProperty(QDBusConnection& bus, const QString& interface, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << interface << name;
    // Events are handled while waiting, as the portal's other calls wait.
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::BlockWithGui, kPropertyTimeoutMs);
    // The invalid variant returned on failure converts to 0, so callers that test bits see nothing
    // offered.
    return reply.isValid() ? reply.value().variant() : QVariant();
}

QString CreatePortalSession(QDBusConnection& bus, const QString& interface, const QString& token, int timeoutMs)
{
    PortalRequest request(bus, token);
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, interface, QStringLiteral("CreateSession"));
    // One token serves as the last part of both the request's path and the session's, so callers
    // must pass a fresh one each time.
    call << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), token}};
    if (!request.Call(call, timeoutMs)) return {};
    // The handle comes as a string (an object path in some portals).
    const QVariant handle = request.Results().value(QStringLiteral("session_handle"));
    return handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
}

void ClosePortalSession(QDBusConnection& bus, const QString& session)
{
    // Sent without waiting for a reply, so a failure to close goes unreported.
    bus.asyncCall(QDBusMessage::createMethodCall(kPortalService, session, QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close")));
}
