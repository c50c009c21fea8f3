#pragma once
// The global shortcuts portal of FakeScreenshotPortal: CreateSession answers a new session
// handle, BindShortcuts keeps the session's shortcuts (answering bindResponse), and Press sends
// the Activated signal of a bound shortcut as the desktop does when its key is pressed.
#include "platform/snapgrab/PortalShortcut.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>
#include <QVariantMap>

#include <map>

class FakeScreenshotPortal;

class FakeGlobalShortcutsPortal : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ Version)
public:
    explicit FakeGlobalShortcutsPortal(FakeScreenshotPortal* portal);
    uint Version() const { return 1; }
    // Sends Activated for the shortcut id of the session that bound it; false when none did.
    bool Press(const QString& shortcutId);

    uint bindResponse = 0;
    // The bound shortcuts by session handle.
    std::map<QString, QList<PortalShortcut>> bound;
    int sessionsMade = 0;

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message);
    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session, const QList<PortalShortcut>& shortcuts,
                                  const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message);

private:
    FakeScreenshotPortal* m_portal;
};
