/*
 * Binds one hot key through the desktop portal and turns the portal's activation signal into the
 * object's own Activated. Bind drives the work: it drops the old session, checks that the
 * interface is there, makes a session and binds the key in it, each request waiting in an event
 * loop. The signal is connected once, in the constructor, and OnActivated compares the session
 * path, so replacing a session needs no new connection. An empty m_session means that nothing is
 * bound.
 */
#include "platform/snapgrab/PortalGlobalShortcut.h"

#include "platform/snapgrab/PortalRequest.h"
#include "platform/snapgrab/PortalShortcut.h"
#include "platform/snapgrab/VirtualKeys.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// Sent with the binding and compared again in OnActivated, so both must use the same id.
const QString kShortcutId = QStringLiteral("screen-capture");
// The portal may ask the user to approve a binding.
constexpr int kTimeoutMs = 10 * 60'000;
constexpr int kQueryTimeoutMs = 5'000;
} // namespace

PortalGlobalShortcut::PortalGlobalShortcut(const QDBusConnection& bus) : m_bus(bus)
{
    RegisterPortalShortcutTypes();
    // QtDBus finds the slot's parameter types by name: without this the first connection of
    // the process fails.
    qRegisterMetaType<QDBusObjectPath>();
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                  SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalGlobalShortcut::~PortalGlobalShortcut()
{
    CloseSession();
}

bool PortalGlobalShortcut::Offered()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    // Events are handled while waiting, as the portal's other calls wait.
    const QDBusReply<QDBusVariant> reply = m_bus.call(get, QDBus::BlockWithGui, kQueryTimeoutMs);
    // An error reply, as when the portal lacks the interface, counts as not offered.
    return reply.isValid() && reply.value().variant().toUInt() >= 1;
}

bool PortalGlobalShortcut::CreateSession()
{
    // The counter gives each request its own token, and so its own request path: the first Bind
    // uses lumvex_shortcut1 for the session and lumvex_shortcut2 for the binding.
    const QString token = QStringLiteral("lumvex_shortcut%1").arg(++m_requests);
    PortalRequest request(m_bus, token);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), token}};
    if (!request.Call(call, kTimeoutMs)) return false;
    // The handle comes as a string (an object path in some portals).
    const QVariant handle = request.Results().value(QStringLiteral("session_handle"));
    m_session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    return !m_session.isEmpty();
}

void PortalGlobalShortcut::CloseSession()
{
    if (m_session.isEmpty()) return;
    // The reply is not awaited, so neither the destructor nor a new binding is held up by the
    // portal.
    m_bus.asyncCall(QDBusMessage::createMethodCall(kService, m_session, QStringLiteral("org.freedesktop.portal.Session"),
                                                   QStringLiteral("Close")));
    m_session.clear();
    m_boundKey = 0;
}

bool PortalGlobalShortcut::Bind(int virtualKey)
{
    const QString trigger = QString::fromStdString(VirtualKeyToTrigger(virtualKey));
    // Tested before anything is closed, so a key that has no trigger leaves the present binding
    // working.
    if (trigger.isEmpty()) return false;
    // Binding the same key again keeps the session and spares the user another approval.
    if (!m_session.isEmpty() && virtualKey == m_boundKey) return true;
    // From here the old binding is gone, whether or not the new one succeeds.
    CloseSession();
    if (!Offered() || !CreateSession()) return false;
    const QString token = QStringLiteral("lumvex_shortcut%1").arg(++m_requests);
    PortalRequest request(m_bus, token);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("BindShortcuts"));
    const QList<PortalShortcut> shortcuts{{kShortcutId,
                                     {{QStringLiteral("description"), QStringLiteral("Screen capture")},
                                      {QStringLiteral("preferred_trigger"), trigger}}}};
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    if (!request.Call(call, kTimeoutMs)) {
        // A session without a bound shortcut is not kept, so the next Bind starts afresh.
        CloseSession();
        return false;
    }
    m_boundKey = virtualKey;
    return true;
}

void PortalGlobalShortcut::OnActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong,
                                       const QVariantMap&)
{
    // The signal is connected for the portal's whole path, so activations of other sessions are
    // filtered out here.
    if (!m_session.isEmpty() && session.path() == m_session && shortcutId == kShortcutId) Q_EMIT Activated();
}
