#pragma once
// A PipeWire daemon of the test's own: `pipewire` started with a small configuration (the
// native protocol, client nodes, adapters, links) in a scratch folder that is also its runtime
// folder, ended with the object. It runs no session manager: FakeScreenCastStream links the
// streams itself.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PrivatePipeWire {
public:
    PrivatePipeWire();
    ~PrivatePipeWire();
    PrivatePipeWire(const PrivatePipeWire&) = delete;
    PrivatePipeWire& operator=(const PrivatePipeWire&) = delete;

    // The daemon's socket; empty when it did not start (no `pipewire` installed).
    const QString& SocketPath() const { return m_socket; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_socket;
};

// A new connection to the daemon listening on the socket; -1 when none could be made.
int ConnectToPipeWire(const QString& socketPath);
