/*
 * Starts a private `pipewire` process in a temporary folder and hands out its socket path once a
 * client can connect. The constructor writes the configuration, points the daemon's runtime folder
 * at the scratch folder and then polls with ConnectToPipeWire. Any step that fails leaves m_socket
 * empty, which callers read as not running. The destructor ends the process before the members,
 * and with them the folder, go.
 */
#include "platform/snapgrab/testing/PrivatePipeWire.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {
// core.name also names the socket file, so it has to match the "pipewire-0" the constructor
// probes.
constexpr char kConfiguration[] = R"(context.properties = {
    core.daemon = true
    core.name = pipewire-0
    support.dbus = false
    log.level = 1
}
context.spa-libs = {
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-access }
]
)";
} // namespace

PrivatePipeWire::PrivatePipeWire()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pipewire"));
    if (program.isEmpty() || !m_folder.isValid()) return;
    const QString configuration = m_folder.filePath(QStringLiteral("pipewire.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfiguration) < 0) return;
    // Closing flushes the text to disk before the daemon reads it.
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    environment.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), m_folder.path());
    environment.remove(QStringLiteral("PIPEWIRE_DEBUG"));
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start(program, {QStringLiteral("-c"), configuration});
    if (!m_daemon.waitForStarted()) return;
    // Ready once a connection succeeds.
    const QString socket = m_folder.filePath(QStringLiteral("pipewire-0"));
    // The socket appears some time after the process starts, so connecting is tried about every 10
    // ms for up to ten seconds. The probe is closed at once; it only shows that the daemon
    // listens.
    const QDeadlineTimer deadline(10'000);
    while (m_daemon.state() == QProcess::Running && !deadline.hasExpired()) {
        if (const int probe = ConnectToPipeWire(socket); probe >= 0) {
            close(probe);
            m_socket = socket;
            return;
        }
        QThread::msleep(10);
    }
}

PrivatePipeWire::~PrivatePipeWire()
{
    if (m_daemon.state() == QProcess::NotRunning) return;
    m_daemon.terminate();
    // Five seconds to end by itself, then it is killed; the last wait collects the process.
    if (!m_daemon.waitForFinished(5000)) m_daemon.kill();
    m_daemon.waitForFinished();
}

// The caller owns the returned descriptor and closes it.
int ConnectToPipeWire(const QString& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    // The address is zeroed and a path must leave one byte free, so it stays null-terminated: with
    // a 108-byte sun_path, 107 bytes fit and 108 are refused.
    if (path.size() >= int(sizeof address.sun_path)) return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
}
