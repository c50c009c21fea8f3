/*
 * Plays the portal side of a screen cast, from the session to the PipeWire descriptor. The first
 * three calls answer through the owning portal's Respond, while OpenPipeWireRemote replies
 * directly. The set openSessions ties them together: CreateSession adds a path, EndSession removes
 * it, and the later calls fail for a path that is not in it.
 */
#include "platform/snapgrab/testing/FakeScreenCastPortal.h"

#include "platform/snapgrab/testing/FakeScreenshotPortal.h"

#include <QDBusArgument>
#include <QDBusMetaType>

#include <unistd.h>

Q_DECLARE_METATYPE(FakeCastStream)

// As the portal writes a stream: its node and its properties (the position).
static QDBusArgument& operator<<(QDBusArgument& argument, const FakeCastStream& stream)
{
    argument.beginStructure();
    argument << stream.node << QVariantMap{{QStringLiteral("position"), stream.position}};
    argument.endStructure();
    return argument;
}

static const QDBusArgument& operator>>(const QDBusArgument& argument, FakeCastStream& stream)
{
    QVariantMap properties;
    argument.beginStructure();
    argument >> stream.node >> properties;
    argument.endStructure();
    stream.position = properties.value(QStringLiteral("position")).toPoint();
    return argument;
}

FakeScreenCastPortal::FakeScreenCastPortal(FakeScreenshotPortal* portal) : QDBusAbstractAdaptor(portal), m_portal(portal)
{
    // QtDBus can marshal the streams inside a QVariant once both the element type and its list are
    // registered, so this comes before any Start.
    qDBusRegisterMetaType<FakeCastStream>();
    qDBusRegisterMetaType<QList<FakeCastStream>>();
}

QDBusObjectPath FakeScreenCastPortal::CreateSession(const QVariantMap& options, const QDBusMessage& message)
{
    const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/fake/cast%1").arg(++sessionsMade);
    // Exporting the slots makes Close callable over the bus at the session's path. The object is a
    // child of this portal and stays alive after EndSession, which matters because Close runs on
    // that very object.
    m_portal->Bus().registerObject(session, new FakePortalSession(this, session), QDBusConnection::ExportAllSlots);
    openSessions.insert(session);
    return m_portal->Respond(message, options.value(QStringLiteral("handle_token")).toString(), 0,
                             QVariantMap{{QStringLiteral("session_handle"), session}});
}

QDBusObjectPath FakeScreenCastPortal::SelectSources(const QDBusObjectPath& session, const QVariantMap& options,
                                                    const QDBusMessage& message)
{
    // The options are kept even when the session is unknown and the answer is 2.
    selected = options;
    return m_portal->Respond(message, options.value(QStringLiteral("handle_token")).toString(),
                             openSessions.count(session.path()) ? 0 : 2, {});
}

QDBusObjectPath FakeScreenCastPortal::Start(const QDBusObjectPath& session, const QString&, const QVariantMap& options,
                                            const QDBusMessage& message)
{
    const uint response = openSessions.count(session.path()) ? startResponse : 2;
    QVariantMap results;
    if (response == 0) results.insert(QStringLiteral("streams"), QVariant::fromValue(streams));
    return m_portal->Respond(message, options.value(QStringLiteral("handle_token")).toString(), response, results);
}

QDBusUnixFileDescriptor FakeScreenCastPortal::OpenPipeWireRemote(const QDBusObjectPath& session, const QVariantMap&,
                                                                 const QDBusMessage& message)
{
    const int fd = openSessions.count(session.path()) && openRemote ? openRemote() : -1;
    if (fd < 0) {
        // A delayed reply stops QtDBus from sending the returned empty descriptor, so the error is
        // the one answer the caller gets.
        message.setDelayedReply(true);
        m_portal->Bus().send(message.createErrorReply(QDBusError::Failed, QStringLiteral("no remote")));
        return {};
    }
    QDBusUnixFileDescriptor remote(fd); // a copy
    // The wrapper duplicated the descriptor, so the original is closed here or each call would
    // leak one.
    close(fd);
    return remote;
}

FakePortalSession::FakePortalSession(FakeScreenCastPortal* portal, const QString& path)
    : QObject(portal), m_portal(portal), m_path(path)
{
}

void FakePortalSession::Close() { m_portal->EndSession(m_path); }

void FakeScreenCastPortal::EndSession(const QString& session)
{
    openSessions.erase(session);
    m_portal->Bus().unregisterObject(session);
}
