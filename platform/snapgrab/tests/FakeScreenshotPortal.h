#pragma once
// A screenshot portal of the test's own, served on a private bus: it answers every Screenshot
// call with a Request object path and then that object's Response signal carrying the
// response code and the "uri" it is set to, and notes whether the call asked for interaction.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

class FakeScreenshotPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // Serves on the bus at address; IsServing() is false when that failed.
    explicit FakeScreenshotPortal(const QString& address);
    ~FakeScreenshotPortal() override;
    bool IsServing() const { return m_serving; }

    uint response = 0;
    QString uri;
    std::vector<bool> interactiveCalls;

public slots:
    QDBusObjectPath Screenshot(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message);

private:
    QDBusConnection m_bus;
    bool m_serving = false;
};
