#pragma once
// PortalScreenCast: a picture with the desktop's own cursor drawn into it, through the desktop
// portal's ScreenCast interface (its Screenshot call has no cursor option). One picture is one
// session: the sources chosen with the cursor embedded (every monitor, or a window the user
// picks in the portal's dialog), the cast started, one frame taken from each stream over the
// PipeWire remote the portal opens (PipeWireFrame.h), and the session closed. Replies are taken
// only from the portal's owner (PortalRequest).
#include <QDBusConnection>
#include <QImage>
#include <QString>

class PortalScreenCast {
public:
    enum class Sources { Monitors, Window };

    explicit PortalScreenCast(const QDBusConnection& bus);
    // Whether the portal casts with the cursor drawn into the frames.
    bool OffersEmbeddedCursor();
    // Monitors lie at the positions the portal gives them; a window is its frame. Null with the
    // reason in error when the user cancelled, the portal refused or a stream failed.
    QImage Take(Sources sources, QString& error);

private:
    QImage TakeInSession(const QString& session, Sources sources, QString& error);
    // A new fd connected to the session's PipeWire remote; -1 when the portal opened none.
    int OpenPipeWireRemote(const QString& session);
    QString NextToken();

    QDBusConnection m_bus;
    int m_requests = 0;
};
