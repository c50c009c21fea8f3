#pragma once
// The desktop portal's session calls that its session-based interfaces (global shortcuts,
// screen casts) share: reading one of an interface's properties, making a session and closing it.
#include <QDBusConnection>
#include <QString>
#include <QVariant>

// The portal's bus name and object.
inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The property of the portal's interface; invalid where the portal does not offer the interface.
QVariant ReadPortalProperty(QDBusConnection& bus, const QString& interface, const QString& name);
// A new session of the interface, its object path; empty when the portal failed or refused.
// The token names the request and the session.
QString CreatePortalSession(QDBusConnection& bus, const QString& interface, const QString& token, int timeoutMs);
// Ends the session without waiting for the portal.
void ClosePortalSession(QDBusConnection& bus, const QString& session);
