/*
 * Makes an asynchronous portal call look synchronous. The constructor subscribes to the Response
 * signal, Call sends the message and runs a local event loop, and OnResponse stores the outcome
 * and ends that loop. The answered flag is never reset, so each call needs an object of its own.
 */
#include "platform/snapgrab/PortalRequest.h"

#include "platform/snapgrab/PortalSession.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

PortalRequest::PortalRequest(const QDBusConnection& bus, const QString& handleToken) : m_bus(bus)
{
    // The request's path is known before the call, so that no early response is missed.
    QString sender = m_bus.baseService().mid(1);
    // A bus name of :1.42 becomes 1_42, the form the portal uses in request paths.
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    Listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handleToken));
}

void PortalRequest::Listen(const QString& path)
{
    // Connecting the same path twice could deliver the response twice.
    if (path == m_path) return;
    if (!m_path.isEmpty())
        m_bus.disconnect(kPortalService, m_path, kRequestInterface, QStringLiteral("Response"), this,
                         SLOT(OnResponse(uint, QVariantMap)));
    m_path = path;
    m_bus.connect(kPortalService, m_path, kRequestInterface, QStringLiteral("Response"), this,
                  SLOT(OnResponse(uint, QVariantMap)));
}

bool PortalRequest::Call(const QDBusMessage& call, int timeoutMs)
{
    // This reply only names the request object or reports an error; the results come later through
    // OnResponse.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            m_callError = reply.error().message();
            m_loop.quit();
        } else {
            Listen(reply.value().path()); // an older portal may choose another path
        }
        watcher->deleteLater();
    });
    // The loop is the timer's context, so a timer still pending when the request is destroyed does
    // not fire.
    QTimer::singleShot(timeoutMs, &m_loop, &QEventLoop::quit);
    // Events of the whole thread are handled while this waits, so other slots may run before Call
    // returns.
    if (!m_answered) m_loop.exec();
    return m_answered && m_response == 0;
}

void PortalRequest::OnResponse(uint response, const QVariantMap& results)
{
    m_answered = true;
    m_response = response;
    m_results = results;
    m_loop.quit();
}

QString PortalRequest::FailureReason() const
{
    // Meaningful only after Call answered false: response 0 would also fall through to the refusal
    // text.
    if (!m_callError.isEmpty()) return QStringLiteral("the call failed (%1)").arg(m_callError);
    if (!m_answered) return QStringLiteral("no answer came in time");
    return m_response == 1 ? QStringLiteral("the user cancelled") : QStringLiteral("the portal refused");
}
