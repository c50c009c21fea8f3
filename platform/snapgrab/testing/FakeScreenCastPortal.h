#pragma once
// The screen-cast portal of FakeScreenshotPortal: CreateSession makes a session object (whose
// Close the test can see), SelectSources keeps what it was asked, Start answers startResponse
// and, on success, the streams it is given (node id and desktop position), and
// OpenPipeWireRemote hands out the connection that openRemote makes (an error reply without one).
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QPoint>
#include <QVariantMap>

#include <functional>
#include <set>

class FakeScreenshotPortal;

// One stream of Start's results.
struct FakeCastStream {
    uint node = 0;
    QPoint position;
};

class FakeScreenCastPortal : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.ScreenCast")
    Q_PROPERTY(uint AvailableSourceTypes READ AvailableSourceTypes)
    Q_PROPERTY(uint AvailableCursorModes READ AvailableCursorModes)
    Q_PROPERTY(uint version READ Version)
public:
    explicit FakeScreenCastPortal(FakeScreenshotPortal* portal);
    uint AvailableSourceTypes() const { return sourceTypes; }
    uint AvailableCursorModes() const { return cursorModes; }
    uint Version() const { return 4; }
    void EndSession(const QString& session);

    uint sourceTypes = 1 | 2;      // monitors and windows
    uint cursorModes = 1 | 2 | 4;  // hidden, embedded and as metadata
    uint startResponse = 0;
    QList<FakeCastStream> streams;
    std::function<int()> openRemote; // a new fd, -1 for none
    QVariantMap selected;            // the last SelectSources options
    std::set<QString> openSessions;
    int sessionsMade = 0;

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message);
    QDBusObjectPath SelectSources(const QDBusObjectPath& session, const QVariantMap& options, const QDBusMessage& message);
    QDBusObjectPath Start(const QDBusObjectPath& session, const QString& parentWindow, const QVariantMap& options,
                          const QDBusMessage& message);
    QDBusUnixFileDescriptor OpenPipeWireRemote(const QDBusObjectPath& session, const QVariantMap& options,
                                               const QDBusMessage& message);

private:
    FakeScreenshotPortal* m_portal;
};

// A session object of the fake portal; Close ends it.
class FakePortalSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    FakePortalSession(FakeScreenCastPortal* portal, const QString& path);

public Q_SLOTS:
    void Close();

private:
    FakeScreenCastPortal* m_portal;
    QString m_path;
};
