#include "platform/snapgrab/PortalGlobalShortcut.h"

#include "platform/snapgrab/PortalRequest.h"
#include "platform/snapgrab/PortalSession.h"
#include "platform/snapgrab/PortalShortcut.h"
#include "platform/snapgrab/VirtualKeys.h"

#include <QDBusMessage>

namespace {
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kShortcutId = QStringLiteral("screen-capture");
// The portal may ask the user to approve a binding.
constexpr int kBindTimeoutMs = 10 * 60'000;
} // namespace

PortalGlobalShortcut::PortalGlobalShortcut(const QDBusConnection& bus) : m_bus(bus)
{
    RegisterPortalShortcutTypes();
    // QtDBus finds the slot's parameter types by name: without this the first connection of
    // the process fails.
    qRegisterMetaType<QDBusObjectPath>();
    m_bus.connect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalGlobalShortcut::~PortalGlobalShortcut()
{
    CloseSession();
}

bool PortalGlobalShortcut::Offered() { return ReadPortalProperty(m_bus, kShortcutsInterface, QStringLiteral("version")).toUInt() >= 1; }

bool PortalGlobalShortcut::CreateSession()
{
    m_session = CreatePortalSession(m_bus, kShortcutsInterface, QStringLiteral("lumvex_shortcut%1").arg(++m_requests), kBindTimeoutMs);
    return !m_session.isEmpty();
}

void PortalGlobalShortcut::CloseSession()
{
    if (m_session.isEmpty()) return;
    ClosePortalSession(m_bus, m_session);
    m_session.clear();
    m_boundKey = 0;
}

bool PortalGlobalShortcut::Bind(int virtualKey)
{
    const QString trigger = QString::fromStdString(VirtualKeyToTrigger(virtualKey));
    if (trigger.isEmpty()) return false;
    if (!m_session.isEmpty() && virtualKey == m_boundKey) return true;
    CloseSession();
    if (!Offered() || !CreateSession()) return false;
    const QString token = QStringLiteral("lumvex_shortcut%1").arg(++m_requests);
    PortalRequest request(m_bus, token);
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("BindShortcuts"));
    const QList<PortalShortcut> shortcuts{{kShortcutId,
                                     {{QStringLiteral("description"), QStringLiteral("Screen capture")},
                                      {QStringLiteral("preferred_trigger"), trigger}}}};
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    if (!request.Call(call, kBindTimeoutMs)) {
        CloseSession();
        return false;
    }
    m_boundKey = virtualKey;
    return true;
}

void PortalGlobalShortcut::OnActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong,
                                       const QVariantMap&)
{
    if (!m_session.isEmpty() && session.path() == m_session && shortcutId == kShortcutId) Q_EMIT Activated();
}
