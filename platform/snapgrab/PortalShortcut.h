#pragma once
// One shortcut of the global shortcuts portal's lists (D-Bus type a(sa{sv})): its id and its
// properties ("description", "preferred_trigger", "trigger_description").
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);
// Makes the shortcut and its list known to QtDBus; calling it again does nothing.
void RegisterPortalShortcutTypes();
