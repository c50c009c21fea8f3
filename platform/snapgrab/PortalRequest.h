#pragma once
// PortalRequest: one call of the desktop portal that answers through a Request object's
// "Response" signal. Wait runs the event loop until the response arrives, the call fails or
// the time is up.
#include <QDBusConnection>
#include <QEventLoop>
#include <QObject>
#include <QVariantMap>

class PortalRequest : public QObject {
    Q_OBJECT
public:
    // Listens on the request object the handle token names for the bus's own name.
    PortalRequest(const QDBusConnection& bus, const QString& handleToken);
    // Sends the call (which carries the token in its options) and waits; false unless the
    // portal answered with response 0 (success) within the time.
    bool Call(const QDBusMessage& call, int timeoutMs);
    const QVariantMap& Results() const { return m_results; }
    // Why Call answered false, in words for diagnostics.
    QString FailureReason() const;

private slots:
    void OnResponse(uint response, const QVariantMap& results);

private:
    void Listen(const QString& path);

    QDBusConnection m_bus;
    QString m_path;
    QEventLoop m_loop;
    QString m_callError; // the call itself failed
    bool m_answered = false;
    uint m_response = 2; // ended otherwise
    QVariantMap m_results;
};
