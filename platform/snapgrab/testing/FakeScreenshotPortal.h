#pragma once
// A desktop portal of the test's own, served on a private bus. Its Screenshot call answers with
// a Request object path and then that object's Response signal carrying the response code and
// the "uri" it is set to, and notes whether the call asked for interaction. Made with global
// shortcuts, it serves the GlobalShortcuts portal beside it (FakeGlobalShortcutsPortal).
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <vector>

class FakeGlobalShortcutsPortal;

class FakeScreenshotPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // Serves on the bus at address; IsServing() is false when that failed.
    explicit FakeScreenshotPortal(const QString& address, bool globalShortcuts = false);
    ~FakeScreenshotPortal() override;
    bool IsServing() const { return m_serving; }
    // Null unless made with global shortcuts.
    FakeGlobalShortcutsPortal* GlobalShortcuts() const { return m_shortcuts; }

    // The Request object path of a call with the handle token, whose Response signal (the
    // response code and results) follows the call's reply, as the portal's does.
    QDBusObjectPath Respond(const QDBusMessage& call, const QString& handleToken, uint code, const QVariantMap& results);
    QDBusConnection& Bus() { return m_bus; }

    uint response = 0;
    QString uri;
    std::vector<bool> interactiveCalls;

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message);

private:
    QDBusConnection m_bus;
    FakeGlobalShortcutsPortal* m_shortcuts = nullptr;
    bool m_serving = false;
};
