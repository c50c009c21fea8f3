/*
 * Composes a picture from the frames of a portal screen cast. Take opens a session and closes it
 * again around TakeInSession, which selects the sources, starts the cast and fetches one frame for
 * each stream through TakePipeWireFrame. These steps must run in that order within one session,
 * and the stream list exists only in the results of Start. Several frames are painted together by
 * their desktop positions.
 */
#include "platform/snapgrab/PortalScreenCast.h"

#include "platform/snapgrab/PipeWireFrame.h"
#include "platform/snapgrab/PortalRequest.h"
#include "platform/snapgrab/PortalSession.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QPainter>
#include <QPoint>

#include <fcntl.h>

#include <vector>

namespace {

const QString kScreenCastInterface = QStringLiteral("org.freedesktop.portal.ScreenCast");
// The source types and cursor modes are bits, tested against the masks that the portal publishes
// as properties.
constexpr uint kMonitorSource = 1;
constexpr uint kWindowSource = 2;
constexpr uint kEmbeddedCursor = 2;
// Making the session and choosing sources come at once; the user may take a while to choose
// what to share when the cast starts.
constexpr int kQuickTimeoutMs = 30'000;
constexpr int kChoiceTimeoutMs = 10 * 60'000;
// Counts for each stream separately, so three monitors may take up to 30 seconds.
constexpr int kFrameTimeoutMs = 10'000;

struct CastStream {
    uint node = 0;
    QPoint position; // on the desktop, for a monitor
};

QPoint PositionOf(const QVariant& value)
{
    // A stream without a position, or with one of another type, is placed at the desktop's origin.
    if (!value.canConvert<QDBusArgument>()) return {};
    // The const matters: on a const QDBusArgument beginStructure reads, on a non-const one it
    // starts writing.
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ii)")) return {};
    int x = 0;
    int y = 0;
    argument.beginStructure();
    argument >> x >> y;
    argument.endStructure();
    return {x, y};
}

// The "streams" of Start's results (a(ua{sv})); empty for anything else.
std::vector<CastStream> StreamsOf(const QVariant& value)
{
    std::vector<CastStream> streams;
    if (!value.canConvert<QDBusArgument>()) return streams;
    const QDBusArgument argument = value.value<QDBusArgument>();
    // The signature is checked first because the extraction below relies on exactly this layout.
    if (argument.currentSignature() != QLatin1String("a(ua{sv})")) return streams;
    argument.beginArray();
    while (!argument.atEnd()) {
        CastStream stream;
        QVariantMap properties;
        argument.beginStructure();
        argument >> stream.node >> properties;
        argument.endStructure();
        // Extracting the map leaves a nested structure such as the position as a QDBusArgument,
        // which PositionOf unpacks.
        stream.position = PositionOf(properties.value(QStringLiteral("position")));
        streams.push_back(stream);
    }
    argument.endArray();
    return streams;
}

QDBusMessage ScreenCastCall(const QString& method, const QString& session)
{
    // The session handle is the first argument of the methods called this way; callers append the
    // others in the order the method expects.
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenCastInterface, method);
    call << QVariant::fromValue(QDBusObjectPath(session));
    return call;
}

} // namespace

PortalScreenCast::PortalScreenCast(const QDBusConnection& bus) : m_bus(bus) {}

// A Take that gets as far as starting the cast uses three tokens: lumvex_cast1 for the session, 2
// for SelectSources and 3 for Start on a new object.
QString PortalScreenCast::NextToken() { return QStringLiteral("lumvex_cast%1").arg(++m_requests); }

bool PortalScreenCast::OffersEmbeddedCursor()
{
    // A failed read gives an invalid variant, which converts to 0 and so answers false. Take
    // requests the embedded cursor without testing this itself.
    return ReadPortalProperty(m_bus, kScreenCastInterface, QStringLiteral("AvailableCursorModes")).toUInt() & kEmbeddedCursor;
}

QImage PortalScreenCast::Take(Sources sources, QString& error)
{
    const QString session = CreatePortalSession(m_bus, kScreenCastInterface, NextToken(), kQuickTimeoutMs);
    if (session.isEmpty()) {
        error = QStringLiteral("the desktop portal made no screen-cast session");
        return {};
    }
    QImage picture = TakeInSession(session, sources, error);
    // Reached on every way out of TakeInSession, so its early returns need no closing of their
    // own.
    ClosePortalSession(m_bus, session);
    return picture;
}

QImage PortalScreenCast::TakeInSession(const QString& session, Sources sources, QString& error)
{
    const uint available = ReadPortalProperty(m_bus, kScreenCastInterface, QStringLiteral("AvailableSourceTypes")).toUInt();
    // Where the portal offers no windows, with a mask of 1 for example, a request for a window
    // becomes one for a monitor. As multiple stays false then, the user picks a single one.
    const bool window = sources == Sources::Window && (available & kWindowSource);
    QString token = NextToken();
    PortalRequest select(m_bus, token);
    QDBusMessage call = ScreenCastCall(QStringLiteral("SelectSources"), session);
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("types"), window ? kWindowSource : kMonitorSource},
                        {QStringLiteral("multiple"), sources == Sources::Monitors},
                        {QStringLiteral("cursor_mode"), kEmbeddedCursor}};
    if (!select.Call(call, kQuickTimeoutMs)) {
        error = QStringLiteral("choosing the screen cast's sources failed: %1").arg(select.FailureReason());
        return {};
    }
    token = NextToken();
    PortalRequest start(m_bus, token);
    call = ScreenCastCall(QStringLiteral("Start"), session);
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    if (!start.Call(call, kChoiceTimeoutMs)) {
        error = QStringLiteral("the screen cast did not start: %1").arg(start.FailureReason());
        return {};
    }
    const std::vector<CastStream> streams = StreamsOf(start.Results().value(QStringLiteral("streams")));
    if (streams.empty()) {
        error = QStringLiteral("the screen cast has no stream");
        return {};
    }
    std::vector<QImage> frames;
    QRect bounds;
    for (const CastStream& stream : streams) {
        // A new remote for each stream, because TakePipeWireFrame closes the fd it is given.
        const int remote = OpenPipeWireRemote(session);
        if (remote < 0) {
            error = QStringLiteral("the desktop portal opened no PipeWire connection");
            return {};
        }
        QString streamError;
        frames.push_back(TakePipeWireFrame(remote, stream.node, kFrameTimeoutMs, streamError));
        // One failed stream gives up the whole picture rather than leaving a monitor blank.
        if (frames.back().isNull()) {
            error = QStringLiteral("the screen cast's stream gave no frame: %1").arg(streamError);
            return {};
        }
        bounds |= QRect(stream.position, frames.back().size());
    }
    // A lone frame, such as a window's, is returned as it is and its position plays no part.
    if (frames.size() == 1) return frames.front();
    QImage picture(bounds.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Positions may be negative, so they are shifted by the corner of the bounds. With 1920 x 1080
    // at (0, 0) and 1280 x 1024 at (-1280, 0), the picture is 3200 x 1080 and the frames go to
    // (1280, 0) and (0, 0). Areas that no monitor covers stay black.
    for (size_t i = 0; i < frames.size(); ++i) painter.drawImage(streams[i].position - bounds.topLeft(), frames[i]);
    return picture;
}

int PortalScreenCast::OpenPipeWireRemote(const QString& session)
{
    QDBusMessage call = ScreenCastCall(QStringLiteral("OpenPipeWireRemote"), session);
    call << QVariantMap();
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::BlockWithGui, kQuickTimeoutMs);
    // The error reply and an invalid descriptor both become -1, which the caller tests before
    // handing the fd on.
    if (!reply.isValid() || !reply.value().isValid()) return -1;
    // The reply keeps its own descriptor; the stream takes a copy.
    return fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
}
