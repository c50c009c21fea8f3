#pragma once
// PortalGlobalShortcut: the capture hot key as the desktop portal's global shortcut
// (org.freedesktop.portal.GlobalShortcuts), so that it fires while another program has the
// keyboard. The portal's session is made at the first binding and closed with the object; a
// binding of another key makes a new session, since a session's shortcuts stay as bound.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

class PortalGlobalShortcut : public QObject {
    Q_OBJECT
public:
    explicit PortalGlobalShortcut(const QDBusConnection& bus);
    ~PortalGlobalShortcut() override;

    // Binds the key (a virtual-key code of VirtualKeys.h); false where the portal offers no
    // global shortcuts, or the session or the binding failed or was refused.
    bool Bind(int virtualKey);

Q_SIGNALS:
    // The bound shortcut was pressed.
    void Activated();

private Q_SLOTS:
    void OnActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong timestamp,
                     const QVariantMap& options);

private:
    bool Offered();
    bool CreateSession();
    void CloseSession();

    QDBusConnection m_bus;
    QString m_session; // the session's object path; empty without one
    int m_boundKey = 0;
    int m_requests = 0;
};
