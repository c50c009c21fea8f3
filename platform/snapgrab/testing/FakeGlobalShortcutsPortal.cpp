/*
 * Serves session and shortcut calls made over D-Bus. Both calls return a request path at once
 * through the owning portal's Respond, which sends the result as a later signal under the caller's
 * handle_token. BindShortcuts files shortcuts by session path and Press searches that map, so a
 * press finds nothing until a bind has succeeded.
 */
#include "platform/snapgrab/testing/FakeGlobalShortcutsPortal.h"

#include "platform/snapgrab/testing/FakeScreenshotPortal.h"

FakeGlobalShortcutsPortal::FakeGlobalShortcutsPortal(FakeScreenshotPortal* portal)
    : QDBusAbstractAdaptor(portal), m_portal(portal)
{
    RegisterPortalShortcutTypes();
}

QDBusObjectPath FakeGlobalShortcutsPortal::CreateSession(const QVariantMap& options, const QDBusMessage& message)
{
    const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/fake/s%1").arg(++sessionsMade);
    return m_portal->Respond(message, options.value(QStringLiteral("handle_token")).toString(), 0,
                             QVariantMap{{QStringLiteral("session_handle"), session}});
}

QDBusObjectPath FakeGlobalShortcutsPortal::BindShortcuts(const QDBusObjectPath& session, const QList<PortalShortcut>& shortcuts,
                                                         const QString&, const QVariantMap& options, const QDBusMessage& message)
{
    // A refused bind leaves the earlier list in place; a second successful one replaces it.
    if (bindResponse == 0) bound[session.path()] = shortcuts;
    return m_portal->Respond(message, options.value(QStringLiteral("handle_token")).toString(), bindResponse, {});
}

bool FakeGlobalShortcutsPortal::Press(const QString& shortcutId)
{
    for (const auto& [session, shortcuts] : bound)
        for (const PortalShortcut& shortcut : shortcuts) {
            // The first match in session path order ends the search, so an id bound by two
            // sessions is signalled once.
            if (shortcut.id != shortcutId) continue;
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                             QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                             QStringLiteral("Activated"));
            signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcutId << qulonglong(0) << QVariantMap();
            return m_portal->Bus().send(signal);
        }
    return false;
}
